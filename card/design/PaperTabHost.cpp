/*
 * Runs the paper tabs: one page for each paper family, a summary page for the user's own paper,
 * and a samples panel that can take a page's place. Pages are made when first needed. A choice on
 * a page or tab goes to the card first, and then ShowPaper reads the card again and sets tab, page
 * and values from it, so the screen shows what the card has even when the change failed. Only
 * after that are errors reported and choices remembered, because remembering relies on m_current,
 * which ShowPage sets. m_sampleMode decides whether a family page or the samples are visible.
 */
#include "card/design/PaperTabHost.h"
#include "uilib/dialog/QxMessageBox.h"

#include <commctrl.h>

#include <utility>
#include <vector>

#include "services/content/PartsLibraryManager.h"
#include "card/PaperClass.h"
#include "card/design/CardPaperPanel.h"
#include "card/design/EnvelopePaperPanel.h"
#include "card/design/LabelPaperPanel.h"
#include "card/design/NewCardPaper.h"
#include "card/design/PaperChoice.h"
#include "card/design/PaperSettingCode.h"

namespace {

const wchar_t* const kTabTitles[] = {L"はがき ", L"往復はがき", L"封  筒 ", L"タック ", L"ユーザー"};

void InsertTab(HWND tabs, int index) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // The cast only satisfies the structure's type; inserting a tab reads the text and does not
    // write to it.
    item.pszText = const_cast<wchar_t*>(kTabTitles[index]);
    ::SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

int TabCount(HWND tabs) { return static_cast<int>(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)); }

}  // namespace

CPaperTabHost::~CPaperTabHost() {
    // The samples hold callbacks into this host, so they go first, while the host's members are
    // still there.
    m_samples.reset();
    for (std::unique_ptr<CPaperPanel>& page : m_families)
        if (page)
            page->Destroy();
}

bool CPaperTabHost::Create(HWND parent) {
    m_parent = parent;
    m_tabs = ::CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, 0,
                               0, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTab)),
                               ::GetModuleHandleW(nullptr), nullptr);
    if (!m_tabs)
        return false;
    ::SendMessageW(m_tabs, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // The user tab is left out; ShowPaper adds it while the card has such a paper and removes it
    // afterwards.
    for (int i = 0; i < kUserTab; ++i)
        InsertTab(m_tabs, i);
    return true;
}

CPaperSummaryPanel& CPaperTabHost::Summary() {
    // Without a parent, or when making the window fails, the caller still gets the panel, but its
    // Window() is null.
    if (!m_summary.Window() && m_parent)
        MakeSummary();
    return m_summary;
}

void CPaperTabHost::MakeSummary() {
    if (!m_summary.Create(m_parent))
        return;
    ::SetWindowPos(m_summary.Window(), HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | (m_current == kUserTab ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    PlacePage(m_summary.Window());
    // Filled here because ShowPaper loads only a summary that already has its window.
    if (PCXDOC document = Document())
        m_summary.Load(document);
}

// Makes the page on first use, so a caller that must not create pages has to look at m_families
// instead. The tab has to be a valid family index, as it is not checked here.
CPaperPanel& CPaperTabHost::Family(int tab) {
    std::unique_ptr<CPaperPanel>& page = m_families[static_cast<std::size_t>(tab)];
    if (!page)
        MakeFamily(tab);
    return *page;
}

// Makes a page ahead of its first visit. True means that a page was made by this call; a bad
// index, a page already there or a missing parent gives false.
bool CPaperTabHost::PrepareFamily(int tab) {
    if (tab < 0 || tab >= kFamilyCount || m_families[static_cast<std::size_t>(tab)] || !m_parent)
        return false;
    MakeFamily(tab);
    return true;
}

void CPaperTabHost::MakeFamily(int tab) {
    // The slot is a reference and is filled before Create runs. UpdateSampleButton calls Family
    // for the same tab and would otherwise start making the page again.
    std::unique_ptr<CPaperPanel>& page = m_families[static_cast<std::size_t>(tab)];
    switch (tab) {
    case 0: page = std::make_unique<CCardPaperPanel>(); break;
    case 1: page = std::make_unique<CReplyCardPaperPanel>(); break;
    case 2: page = std::make_unique<CEnvelopePaperPanel>(); break;
    default: page = std::make_unique<CLabelPaperPanel>(); break;
    }
    page->SetDocumentSource([this] { return Document(); });
    page->SetSampleHandler([this] { OnSampleSelect(); });
    // An empty family still gets its page; it simply lists nothing.
    page->Create(
        m_parent, [this](int key) { ApplyPaper(key); }, [this](int code, int index) { ApplySetting(code, index); },
        [this](std::uint32_t code) { PageChanged(code); });
    if (!page->Window())
        return;
    ::SetWindowPos(page->Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UpdateSampleButton(tab);
    // Before the first Place there is no area yet; PlacePages then positions the page later.
    if (m_area.right > m_area.left)
        page->Place(PageRect());
}

PCXDOC CPaperTabHost::Document() const {
    // The owner's callback decides which card is meant; without one it is the card last given to
    // ShowPaper.
    return m_callbacks.document ? m_callbacks.document() : m_shown;
}

void CPaperTabHost::Report(std::uint32_t code) const {
    if (code && m_callbacks.report)
        m_callbacks.report(code);
}

bool CPaperTabHost::ShowPaper(PCXDOC document) {
    // A paper without a tab leaves the whole screen as it was, including m_shown.
    const int tab = GetPaperTab(GetPaperKind(document));
    if (tab < 0 || !m_tabs)
        return false;
    m_shown = document;
    const int count = TabCount(m_tabs);
    // The count tells whether the user tab is there, so showing the same kind of card twice
    // neither adds a second tab nor deletes a missing one. TCM_SETCURSEL sends no selection
    // notice, so none of this leads back into OnSelChange.
    if (tab == kUserTab && count <= kUserTab)
        InsertTab(m_tabs, kUserTab);
    else if (tab != kUserTab && count > kUserTab)
        ::SendMessageW(m_tabs, TCM_DELETEITEM, kUserTab, 0);
    ::SendMessageW(m_tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    if (tab < kFamilyCount) {
        Family(tab).SelectPaper(PCX_GetDocumentData(document)->paperId);
        Family(tab).ShowValues(document);
    }
    ShowPage(tab);
    // A hidden summary not made yet is filled when it is made.
    if (m_summary.Window())
        m_summary.Load(document);
    return CPaperSummaryPanel::Describes(document);
}

void CPaperTabHost::ShowPage(int tab) {
    // Set before anything else, since PaperKindValue and a summary made further down both read it.
    m_current = tab;
    // The samples stay in the page's place while the new family has some.
    if (m_sampleMode && m_samples) {
        // The samples are left when the new tab has no parts kind. Otherwise they stay, and the
        // library is loaded again only if SelectPartsKind returns true.
        if (CReplyCardSamplePanel::PartsKindOfPaper(PaperKindValue()) < 0) {
            m_sampleMode = false;
            m_samples->ShowWindow(SW_HIDE);
        } else if (m_samples->SelectPartsKind()) {
            m_samples->InitLibrary();
        }
    }
    if (tab < kFamilyCount && !m_sampleMode)
        Family(tab);
    // Only pages already made are touched, so switching tabs does not build the others.
    for (int i = 0; i < kFamilyCount; ++i)
        if (const std::unique_ptr<CPaperPanel>& page = m_families[static_cast<std::size_t>(i)])
            ::ShowWindow(page->Window(), i == tab && !m_sampleMode ? SW_SHOW : SW_HIDE);
    if (tab == kUserTab)
        Summary();
    if (m_summary.Window())
        ::ShowWindow(m_summary.Window(), tab == kUserTab ? SW_SHOW : SW_HIDE);
    PlacePages();
}

void CPaperTabHost::Place(const RECT& area) {
    if (!m_tabs)
        return;
    // Kept so that pages made later can be placed without a new call from the owner.
    m_area = area;
    ::MoveWindow(m_tabs, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    PlacePages();
}

RECT CPaperTabHost::PageRect() const {
    RECT page = m_area;
    // TCM_ADJUSTRECT with FALSE shrinks the control's rectangle to the part below its tabs. The
    // result is in the parent's coordinates, which suits the pages because they are children of
    // the parent and not of the tab control.
    if (m_tabs && m_area.right > m_area.left)
        ::SendMessageW(m_tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    return page;
}

void CPaperTabHost::PlacePage(HWND page) const {
    const RECT area = PageRect();
    if (page && area.right > area.left)
        ::MoveWindow(page, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

void CPaperTabHost::PlacePages() {
    if (!m_tabs || m_area.right <= m_area.left)
        return;
    const RECT page = PageRect();
    for (const std::unique_ptr<CPaperPanel>& family : m_families)
        if (family)
            family->Place(page);
    PlacePage(m_summary.Window());
    if (m_samples)
        PlacePage(m_samples->m_hWnd);
}

// Tabs 0 to 2 are their own paper kind; the label tab, the user tab and no tab at all give -1.
int CPaperTabHost::PaperKindValue() const { return m_current >= 0 && m_current <= 2 ? m_current : -1; }

void CPaperTabHost::UpdateSampleButtons() {
    // Tests the slot first, because UpdateSampleButton would make a missing page through Family.
    for (int tab = 0; tab < kFamilyCount; ++tab)
        if (m_families[static_cast<std::size_t>(tab)])
            UpdateSampleButton(tab);
}

void CPaperTabHost::UpdateSampleButton(int tab) {
    const int kind = CReplyCardSamplePanel::PartsKindOfPaper(tab);
    // The button needs a library manager, a parts kind for this tab and at least one library of
    // that kind.
    Family(tab).EnableSamples(m_libraries && kind >= 0 && m_libraries->GetLibraryCount(kind) > 0);
}

void CPaperTabHost::OnSampleSelect() {
    if (m_current < 0 || m_current >= kFamilyCount)
        return;
    if (!m_samples) {
        CReplyCardSamplePanel::Host host;
        host.paperKind = [this] { return PaperKindValue(); };
        host.back = [this] { OnBackToPaper(); };
        host.load = [this](const std::wstring& file) {
            return m_callbacks.loadSample && m_callbacks.loadSample(file);
        };
        host.cycleTab = [this](bool backwards) { CycleTab(backwards); };
        auto panel = std::make_unique<CReplyCardSamplePanel>(m_libraries, std::move(host));
        // The panel is stored only once its window exists. After a failure the family page is
        // still visible and the next press tries again.
        if (!panel->CreatePanel(CFwWnd::FromHandle(m_parent)))
            return;
        m_samples = std::move(panel);
    } else if (m_samples->SelectPartsKind()) {
        m_samples->InitLibrary();
    }
    ::ShowWindow(Family(m_current).Window(), SW_HIDE);
    // Set only after the panel is known to exist, since ShowPage hides every family page while
    // this is on.
    m_sampleMode = true;
    PlacePages();
    ::SetWindowPos(m_samples->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetFocus(::GetDlgItem(m_samples->m_hWnd, CReplyCardSamplePanel::kBack));
}

void CPaperTabHost::OnBackToPaper() {
    if (!m_samples)
        return;
    const int tab = static_cast<int>(::SendMessageW(m_tabs, TCM_GETCURSEL, 0, 0));
    m_samples->ShowWindow(SW_HIDE);
    // Cleared before ShowPaper, or ShowPage would hide the family page again.
    m_sampleMode = false;
    if (tab >= 0 && tab < kFamilyCount)
        ::ShowWindow(Family(tab).Window(), SW_SHOW);
    // The page shows what the card now has (a sample may have changed it).
    if (PCXDOC document = Document())
        ShowPaper(document);
}

void CPaperTabHost::OnSelChange() {
    const int chosen = static_cast<int>(::SendMessageW(m_tabs, TCM_GETCURSEL, 0, 0));
    // The control has already moved its selection when this runs, while m_current still names the
    // page shown. Every refusal below therefore has to set the selection back.
    if (chosen == m_current || chosen < 0)
        return;
    PCXDOC document = Document();
    if (m_current == kUserTab) {
        // Leaving the user's own paper replaces it, so the owner is asked first. Without an ask
        // callback the answer counts as no, and the tab stays.
        const int answer = m_callbacks.ask ? m_callbacks.ask(kAskLeaveUserPaper) : kAnswerNo;
        if (answer == kAnswerNo || answer == -1) {
            ::SendMessageW(m_tabs, TCM_SETCURSEL, kUserTab, 0);
            if (document)
                m_summary.Load(document);
            return;
        }
    }
    if (chosen >= kFamilyCount || !document) {
        ::SendMessageW(m_tabs, TCM_SETCURSEL, static_cast<WPARAM>(m_current), 0);
        return;
    }
    // The first visit puts on what the page remembers from the last run.
    const bool firstVisit = !Family(chosen).Restored();
    const std::vector<std::pair<int, int>> remembered =
        firstVisit ? Family(chosen).RestoreChoice() : std::vector<std::pair<int, int>>{};
    const int key = Family(chosen).ChosenKey();
    if (key < 0) {
        ::SendMessageW(m_tabs, TCM_SETCURSEL, static_cast<WPARAM>(m_current), 0);
        Report(0x0F800001);
        return;
    }
    // Changing the tab puts that page's paper on the card. ShowPaper then sets m_current from the
    // card, so it equals chosen only if the card really ended up on this tab.
    ApplyPaper(key);
    // Each setting is checked again just before its turn, because the one before may have moved
    // the tab or disabled a group. A group that already shows the remembered button is skipped,
    // which avoids a needless change to the card.
    for (const auto& [code, index] : remembered)
        if (m_current == chosen && Family(chosen).IsGroupEnabled(code) && Family(chosen).CheckedIndex(code) != index)
            ApplySetting(code, index);
    if (firstVisit && m_current == chosen)
        Family(chosen).ApplyRestoredExtras(document);
}

void CPaperTabHost::ApplyPaper(int key) {
    PCXDOC document = Document();
    if (!document)
        return;
    const std::uint32_t code = ApplyPaperChoice(document, key);
    // The screen follows the card, whether the paper went on or not.
    ShowPaper(document);
    Report(code);
    // Comes after ShowPaper, so the tab and page saved are the ones the card now has.
    if (!code)
        RememberChoice();
    if (!code && m_callbacks.paperChanged)
        m_callbacks.paperChanged();
}

void CPaperTabHost::RememberChoice() {
    if (m_current < 0 || m_current >= kFamilyCount)
        return;
    RememberPaperTab(m_current);
    Family(m_current).SaveChoice();
}

void CPaperTabHost::ApplySetting(int code, int index) {
    PCXDOC document = Document();
    if (!document)
        return;
    // The sender's commands follow the choice whatever becomes of it.
    if (code == kPaperPostcardSender && m_callbacks.senderChosen)
        m_callbacks.senderChosen(index == 0);
    const std::uint32_t result = ApplyPaperSetting(document, code, index);
    ShowPaper(document);
    // An unchanged value is no error to report, but being nonzero it also skips remembering and
    // the notice below.
    if (result != kPaperValueUnchanged)
        Report(result);
    if (!result)
        RememberChoice();
    if (!result && m_callbacks.paperChanged)
        m_callbacks.paperChanged();
}

// The page has changed the card itself and passes only the result code; the steps after that are
// those of ApplyPaper.
void CPaperTabHost::PageChanged(std::uint32_t code) {
    if (PCXDOC document = Document())
        ShowPaper(document);
    Report(code);
    if (!code)
        RememberChoice();
    if (!code && m_callbacks.paperChanged)
        m_callbacks.paperChanged();
}

void CPaperTabHost::CycleTab(bool backwards) {
    if (!m_tabs)
        return;
    int next = 0;
    if (m_current == kUserTab || m_current < 0)
        next = backwards ? kFamilyCount - 1 : 0;
    else
        next = (m_current + (backwards ? kFamilyCount - 1 : 1)) % kFamilyCount;
    ::SendMessageW(m_tabs, TCM_SETCURSEL, static_cast<WPARAM>(next), 0);
    // Called by hand, because setting the selection by message sends no notice.
    OnSelChange();
    // Focus on the tab control stays there. Otherwise it moves to the first control of the page
    // now shown, which is the old page if the change was refused.
    if (::GetFocus() != m_tabs && m_current >= 0 && m_current < kFamilyCount)
        if (HWND first = ::GetNextDlgTabItem(Family(m_current).Window(), nullptr, FALSE))
            ::SetFocus(first);
}

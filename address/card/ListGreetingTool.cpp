/*
 * Runs a dialog panel that holds a greeting card and, for display type 2, a list of sample
 * sentences below it. OnInitDialog restores the stored choices, makes the card for them and fits
 * the panel to it. Later changes store the choice and give the card a new layout; the card's size
 * notice comes back through WindowProc to FitToCard, which sets the panel's height and tells the
 * owner through m_resized. The display type and the reference flag together decide the layout, so
 * both are kept as members.
 */
#include "address/card/ListGreetingTool.h"

#include <algorithm>

#include "address/card/CardChoiceProfile.h"
#include "address/card/CardEntryHost.h"
#include "address/card/CardTmplHitokotoGamen.h"
#include "address/card/core/CardPageList.h"
#include "services/content/PartsLibraryManager.h"
#include "services/phrases/SamplePhrasePanel.h"

// The card is placed under the title's line and the lines are stretched: they
// stay windows in every dialog mode.
CListGreetingTool::CListGreetingTool() { m_wDialogOptions |= kDialogNoWindowless; }

CListGreetingTool::~CListGreetingTool()
{
    // The windows go before their objects are deleted, and the sample list goes first because it
    // was given handles of controls on the card's page.
    if (m_samples && m_samples->m_hWnd)
        m_samples->DestroyWindow();
    if (m_card && m_card->m_hWnd)
        m_card->DestroyWindow();
}

bool CListGreetingTool::CreatePanel(CFwWnd* parent, std::function<void()> resized)
{
    // Stored before Create, because OnInitDialog already runs FitToCard, which calls it. The owner
    // must therefore expect the call before CreatePanel returns.
    m_resized = std::move(resized);
    // The dialog window can exist without a card: OnInitDialog drops the card when it cannot be
    // created, so both are checked.
    return Create(kTemplateId, parent) != FALSE && m_card;
}

bool CListGreetingTool::OffersDisplayType(int type) const
{
    // The sample sentences need the program's parts libraries.
    return type == kShowList || type == kShowCard || (type == kShowSamples && ProgramPartsLibraries());
}

int CListGreetingTool::HeightIn(int available) const
{
    // With a panel 300 high, 500 available gives 500 and 200 available gives 300.
    return m_type == kShowSamples && m_samples ? std::max(available, Height()) : Height();
}

bool CListGreetingTool::ApplySelectedSample()
{
    if (!m_samples || m_samples->IsTrailingSelected())
        return false;
    m_samples->ReflectSelected();
    return true;
}

void CListGreetingTool::UpdateSamples()
{
    // Brings the list in line with m_type. A list that is already there is kept, so a second call
    // for type 2 changes nothing.
    if (m_type != kShowSamples) {
        if (m_samples && m_samples->m_hWnd)
            m_samples->DestroyWindow();
        m_samples.reset();
        return;
    }
    if (m_samples)
        return;
    CSamplePhrasePanel::Host host;
    // The page is looked up at each call rather than captured, since it is made again with the
    // card and a kept pointer would go stale.
    host.reflect = [this](const std::u16string& text, bool replace) {
        if (CCardTmplHitokotoGamen* shown = Page())
            shown->TakeSampleSentence(text, replace);
    };
    host.rememberSelections = true;
    auto samples = std::make_unique<CSamplePhrasePanel>(ProgramPartsLibraries(), std::move(host));
    // On failure m_samples stays null: the card is still shown, and HeightIn and FitToCard fall
    // back to the card's own height.
    if (!samples->CreatePanel(this)) {
        if (samples->m_hWnd)
            samples->DestroyWindow();
        return;
    }
    m_samples = std::move(samples);
    PlaceSamples();
    FollowPage();
    ::ShowWindow(m_samples->m_hWnd, SW_SHOWNA);
}

// The page's greeting and 反映 button: made again with the card.
void CListGreetingTool::FollowPage()
{
    CCardTmplHitokotoGamen* page = Page();
    if (m_samples && m_samples->m_hWnd)
        m_samples->SetHostControls(page ? ::GetDlgItem(page->m_hWnd, CCardTmplHitokoto::kFirstComment) : nullptr,
                                   page ? ::GetDlgItem(page->m_hWnd, CCardTmplHitokotoGamen::kApplySample) : nullptr);
}

// Under the card, to the panel's foot.
void CListGreetingTool::PlaceSamples()
{
    if (!m_samples || !m_samples->m_hWnd || !m_card || !m_card->m_hWnd)
        return;
    RECT card{};
    ::GetWindowRect(m_card->m_hWnd, &card);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&card), 2);
    RECT own{};
    ::GetClientRect(m_hWnd, &own);
    // A card ending at 120 in a panel 400 high puts the list at 123 with a height of 277. A panel
    // that ends above the list's top gives height 0.
    const int top = card.bottom + 3;
    ::SetWindowPos(m_samples->m_hWnd, nullptr, 0, top, own.right, std::max(0, static_cast<int>(own.bottom) - top),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CListGreetingTool::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    // The stored type may not be on offer now, such as 2 without the parts libraries. The list is
    // shown then, and the stored value is left as it was.
    m_type = StoredCardChoice(kProfile, 1);
    if (!OffersDisplayType(m_type))
        m_type = kShowList;
    m_reference = StoredCardChoice(kProfile, 2) != 0;
    m_card = std::make_unique<CCardEntryHost>(false, GreetingPanelLayout(m_type, m_reference));
    m_card->SetGreetingPanel(this);
    m_card->SetReferenceSwitch([this](bool reference) { ShowReference(reference); });
    if (!m_card->CreateCard(this)) {
        // The empty pointer is what makes CreatePanel report the failure.
        m_card.reset();
        return FALSE;
    }
    FitToCard();
    UpdateSamples();
    return FALSE;
}

CCardTmplHitokotoGamen* CListGreetingTool::Page() const
{
    return m_card ? dynamic_cast<CCardTmplHitokotoGamen*>(m_card->PageOf(CCardTmplHitokotoGamen::kTemplateId))
                  : nullptr;
}

int CListGreetingTool::Height() const
{
    RECT r{};
    ::GetWindowRect(m_hWnd, &r);
    return r.bottom - r.top;
}

void CListGreetingTool::CardChanged()
{
    if (CCardTmplHitokotoGamen* page = Page())
        page->CardChanged();
}

void CListGreetingTool::ChangeDisplayType(int type)
{
    if (!OffersDisplayType(type) || type == m_type)
        return;
    // Set before the layout changes, as the new layout, UpdateSamples and FitToCard all go by it.
    m_type = type;
    StoreCardChoice(kProfile, type, 1);
    if (m_card)
        m_card->ChangeFixedLayout(GreetingPanelLayout(m_type, m_reference));
    UpdateSamples();
    if (m_resized)
        m_resized();
}

void CListGreetingTool::ShowReference(bool reference)
{
    m_reference = reference;
    StoreCardChoice(kProfile, reference ? 1 : 0, 2);
    if (m_card)
        m_card->ChangeFixedLayout(GreetingPanelLayout(m_type, m_reference));
}

// The card sits under the title's line; the panel ends 3 pixels below it,
// with the line to the list at its foot while the list is shown.
void CListGreetingTool::FitToCard()
{
    if (!m_card || !m_card->m_hWnd)
        return;
    RECT line{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, kTitleLine), &line);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&line), 2);
    ::SetWindowPos(m_card->m_hWnd, nullptr, 0, line.bottom + 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT card{};
    ::GetWindowRect(m_card->m_hWnd, &card);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&card), 2);
    int height = card.bottom + 3;
    // The sample sentences fill the view under the card: the panel keeps
    // the height the view gives it (a smaller one would only come back).
    if (m_type == kShowSamples && m_samples) {
        RECT view{};
        ::GetClientRect(::GetParent(m_hWnd), &view);
        // For a card ending at 200, a view 600 high gives 600, while one 150 high gives 203, so
        // the card is not cut off.
        height = std::max(height, static_cast<int>(view.bottom));
    }
    RECT own{};
    ::GetClientRect(m_hWnd, &own);
    HWND listLine = ::GetDlgItem(m_hWnd, kListLine);
    ::SetWindowPos(listLine, nullptr, 0, height - 1, own.right, 1, SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(listLine, m_type == kShowList ? SW_SHOWNA : SW_HIDE);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, own.right, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Resizing the panel places the list through WM_SIZE, but a card that moved while the panel
    // kept its size sends none, so it is placed here as well.
    PlaceSamples();
    // The size notice can mean new pages, so the sample list is given the current controls.
    FollowPage();
    if (m_resized)
        m_resized();
}

LRESULT CListGreetingTool::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case CCardEntryHost::kMsgContentSized:
        FitToCard();
        return 0;
    case WM_SIZE: {
        const LRESULT result = CQxDialog::WindowProc(msg, wParam, lParam);
        // The lines run the panel's width.
        const int width = LOWORD(lParam);
        // WM_SIZE can arrive while the dialog is still being made; PlaceSamples returns when the
        // card or the list is not there yet.
        PlaceSamples();
        for (const int id : {kListLine, kTitleLine}) {
            HWND line = ::GetDlgItem(m_hWnd, id);
            RECT r{};
            ::GetWindowRect(line, &r);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
            ::SetWindowPos(line, nullptr, 0, r.top, width, 1, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return result;
    }
    default:
        return CQxDialog::WindowProc(msg, wParam, lParam);
    }
}

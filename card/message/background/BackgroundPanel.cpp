/*
 * Lets the user choose the card's background by kind and puts the choice on the card. A page is
 * made for a kind when first shown and kept until the panel's window goes. Changes run through
 * ApplyBackground, which copies the card's record, has it filled from a page, hands it to the
 * engine and sets the controls again from the card. Two flags narrow such a change: m_sizeOnly to
 * the size rule, m_patternChanging to the pattern size. A typed pattern size waits under
 * m_patternTyped until a timer, a loss of focus or the next update of the controls takes it.
 */
#include "card/message/background/BackgroundPanel.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "card/BackgroundCopy.h"
#include "card/CardPane.h"
#include "card/PatternSizeField.h"
#include "card/message/background/BackgroundPage.h"
#include "card/message/background/BackgroundRules.h"
#include "card/message/background/BackgroundSampleTreePanel.h"
#include "card/message/background/BackgroundSetter.h"
#include "card/message/background/BackgroundTabsPanel.h"
#include "card/message/background/ColorPanel.h"
#include "card/message/background/GradationPanel.h"
#include "services/commands/CommandHost.h"
#include "services/content/FileHelpers.h"
#include "services/content/OperationSounds.h"
#include "services/panes/PaneHost.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kSoundNewPicture = 8;
constexpr UINT kHelpCommand = 32926;
constexpr UINT kCloseScreenCommand = 32966;

// The size controls under the pages, in the order of m_bottomRects.
constexpr int kBottomControls[] = {CBackgroundPanel::kSizeLabel,    CBackgroundPanel::kSizeRule,
                                   CBackgroundPanel::kPatternLabel, CBackgroundPanel::kPatternSize,
                                   CBackgroundPanel::kPercentLabel, CBackgroundPanel::kLarger,
                                   CBackgroundPanel::kSmaller};

// Takes at most 15 characters of the field; longer text is cut, and an empty field gives an empty
// string.
std::wstring FieldText(HWND field) {
    wchar_t text[16] = {};
    ::GetWindowTextW(field, text, 16);
    return text;
}

// Whether setting record would change nothing the card shows (a double
// click chooses what the click before already set).
bool SameColour(const PcxDocBackground& now, const PcxDocBackground& record) {
    // The size rule is compared too, because the same colour over a different area is a real
    // change and must still reach the card.
    return now.kind == background::kColour && record.kind == background::kColour && now.color == record.color &&
           now.sizeRule == record.sizeRule;
}

}  // namespace

CBackgroundPanel::CBackgroundPanel() : CW2Dialog(kTemplateId) {
    // The panel hides, moves and enables its controls by their windows.
    m_wDialogOptions |= kDialogNoWindowless;
}

CBackgroundPanel::~CBackgroundPanel() = default;

CColorPanel* CBackgroundPanel::ColourPage() const {
    // The cast holds because ShowPage puts only a CColorPanel in this slot; the other two getters
    // rely on the same pairing. All three give null until their page has been made, so callers
    // have to test the result.
    return static_cast<CColorPanel*>(m_pages[background::kColourPage].get());
}

CGradationPanel* CBackgroundPanel::GradationPage() const {
    return static_cast<CGradationPanel*>(m_pages[background::kGradationPage].get());
}

CBackgroundTabsPanel* CBackgroundPanel::PicturePage() const {
    return static_cast<CBackgroundTabsPanel*>(m_pages[background::kPicturePage].get());
}

HWND CBackgroundPanel::PageWindow(int index) const {
    return index >= 0 && index < 4 && m_pages[static_cast<std::size_t>(index)]
               ? m_pages[static_cast<std::size_t>(index)]->m_hWnd
               : nullptr;
}

const PcxDocBackground* CBackgroundPanel::DocumentBackground() const {
    // The result points into the card's own data and is no copy, so it should be fetched anew
    // after a change instead of being kept. It is null when no card is active.
    PCXDOC document = GetActiveCardDoc();
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    return data ? &data->documentBackground : nullptr;
}

int CBackgroundPanel::DocumentPatternSize() const {
    const PcxDocBackground* now = DocumentBackground();
    // The stored size is clamped, so the controls never start from a value outside the range;
    // without a card 100 stands in.
    return now ? background::ClampPatternSize(now->patternSize) : 100;
}

BOOL CBackgroundPanel::OnInitDialog() {
    CW2Dialog::OnInitDialog();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // These sizes and places are the base that OnSized adds to, so they are taken here, before
    // anything has been moved.
    m_initialClient = {client.right, client.bottom};
    m_helpRect = ItemRectIn(m_hWnd, kHelp);
    m_closeRect = ItemRectIn(m_hWnd, kClose);
    m_separatorRect = ItemRectIn(m_hWnd, kSeparator);
    for (std::size_t i = 0; i < m_bottomRects.size(); ++i)
        m_bottomRects[i] = ItemRectIn(m_hWnd, kBottomControls[i]);
    StartAnimation();
    HWND sizeRule = ::GetDlgItem(m_hWnd, kSizeRule);
    ::SendMessageW(sizeRule, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"印刷領域"));
    ::SendMessageW(sizeRule, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"用紙全面"));
    ::SendMessageW(sizeRule, CB_SETCURSEL, 0, 0);
    // A choice from this list is later looked up by its index in PatternSizeList, so the entries
    // have to stand in that same order.
    FillPatternSizeField(::GetDlgItem(m_hWnd, kPatternSize));
    m_currentPage = background::PageOfKind(DocumentBackground() ? DocumentBackground()->kind : 0);
    RefreshFromDocument();
    return TRUE;
}

void CBackgroundPanel::StartAnimation() {
    HWND place = ::GetDlgItem(m_hWnd, kAnimation);
    if (!m_animation.Attach(place) || !m_animation.SetFile(GetInstallFolder() + L"\\" + kAnimationFile))
        return;
    // Centred against the title, not above the panel's top.
    const RECT title = ItemRectIn(m_hWnd, kTitle);
    // The top is half the difference in height, counted from the title's top and raised by 6. With
    // a title from 20 to 40 and a frame of 32 that is -6 + 20 - 6 = 8; with a title from 10 to 30
    // it would be -2, which becomes 0.
    const RECT now = ItemRectIn(m_hWnd, kAnimation);
    const LONG top = std::max<LONG>(0, (title.bottom - title.top - m_animation.FrameSide()) / 2 + title.top - 6);
    ::SetWindowPos(place, nullptr, now.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_animation.Start();
}

void CBackgroundPanel::ShowPage(int index) {
    if (index < 0 || index > 3)
        return;
    auto& page = m_pages[static_cast<std::size_t>(index)];
    // Made only once: later calls find the slot filled and just show the page again, with whatever
    // state it kept.
    if (!page) {
        std::unique_ptr<CBackgroundPage> made;
        switch (index) {
        case background::kNonePage: made = std::make_unique<CBackgroundNonePanel>(); break;
        case background::kPicturePage: made = std::make_unique<CBackgroundTabsPanel>(); break;
        case background::kGradationPage: made = std::make_unique<CGradationPanel>(); break;
        default: made = std::make_unique<CColorPanel>(); break;
        }
        made->SetOwner(this);
        // A page whose window cannot be made is dropped and its slot stays empty, so the next call
        // tries again. The pages already there are left as they are, shown or hidden.
        if (!made->Create(made->TemplateId(), this) || !made->m_hWnd)
            return;
        // Stored only once its window exists. While Create runs, the page getters still give null
        // for this slot.
        page = std::move(made);
    }
    // The pages share one place, 4 pixels below the kind buttons, so all of them are moved there
    // and every one but the chosen is hidden.
    const RECT buttons = ItemRectIn(m_hWnd, kNoneButton);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (!m_pages[i] || !m_pages[i]->m_hWnd)
            continue;
        ::SetWindowPos(m_pages[i]->m_hWnd, nullptr, 4, buttons.bottom + 4, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(m_pages[i]->m_hWnd, static_cast<int>(i) == index ? SW_SHOW : SW_HIDE);
    }
    SizePage(index);
}

void CBackgroundPanel::SizePage(int index) {
    HWND page = PageWindow(index);
    if (!page)
        return;
    RECT client{}, place{};
    ::GetClientRect(m_hWnd, &client);
    ::GetWindowRect(page, &place);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    // The page ends 4 pixels above the size label and leaves 4 pixels on either side. In a client
    // 300 wide, with the page's top at 60 and the label at 400, it becomes 292 by 336. As the
    // label's present place is read, the bottom controls must be moved before this runs. A panel
    // too small for the page gives 0, not a negative size.
    const RECT label = ItemRectIn(m_hWnd, kSizeLabel);
    ::SetWindowPos(page, nullptr, 0, 0, std::max<LONG>(0, client.right - 8), std::max<LONG>(0, label.top - place.top - 4),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBackgroundPanel::UpdateControls() {
    if (!m_hWnd)
        return;
    // Has to come before the field is written below: the field is filled from the card, which
    // would wipe out a size still being typed.
    TakeTypedPatternSize();
    const PcxDocBackground* now = DocumentBackground();
    m_patternSize = DocumentPatternSize();
    // Larger is enabled up to 399, so one step ends at 400 at most; Smaller goes off once the
    // smallest size is reached. Both also need a background to which a pattern size applies.
    const bool enabled = now && background::PatternSizeApplies(*now);
    for (int id : {kPatternSize, kPercentLabel, kPatternLabel})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), enabled);
    HWND field = ::GetDlgItem(m_hWnd, kPatternSize);
    const std::wstring text = std::to_wstring(m_patternSize);
    // A size that is not in the list gives -1, and selecting -1 clears the field as well. The text
    // is therefore set after the selection, so that any size can be shown.
    const LRESULT entry = ::SendMessageW(field, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(text.c_str()));
    ::SendMessageW(field, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    ::SetWindowTextW(field, text.c_str());
    ::EnableWindow(::GetDlgItem(m_hWnd, kLarger), enabled && m_patternSize <= 399);
    ::EnableWindow(::GetDlgItem(m_hWnd, kSmaller), enabled && m_patternSize > background::kSmallestPattern);
    // With no background there is nothing to size, so the whole bottom row is hidden. The label
    // and the rule are disabled too; the pattern controls already follow the card's background
    // above.
    const bool none = m_currentPage == background::kNonePage;
    for (int id : kBottomControls)
        ::ShowWindow(::GetDlgItem(m_hWnd, id), none ? SW_HIDE : SW_SHOW);
    ::EnableWindow(::GetDlgItem(m_hWnd, kSizeLabel), !none);
    ::EnableWindow(::GetDlgItem(m_hWnd, kSizeRule), !none);
}

void CBackgroundPanel::RefreshFromDocument() {
    if (!m_hWnd)
        return;
    // The four button ids run in the order of the pages, so a page's button is kNoneButton plus
    // its index. OnKindButton counts back the same way.
    for (int id = kNoneButton; id <= kColourButton; ++id)
        ::SendDlgItemMessageW(m_hWnd, id, BM_SETCHECK, id == kNoneButton + m_currentPage ? BST_CHECKED : BST_UNCHECKED, 0);
    ShowPage(m_currentPage);
    if (m_currentPage == background::kPicturePage)
        if (CBackgroundTabsPanel* picture = PicturePage())
            picture->SyncPlacementFromDocument();
    SizePage(m_currentPage);
    // The list order is the reverse of the stored value: entry 0 is rule 1 and entry 1 is rule 0.
    // ApplyBackground converts back, so the two must change together. Without a card entry 1 is
    // shown.
    const PcxDocBackground* now = DocumentBackground();
    ::SendDlgItemMessageW(m_hWnd, kSizeRule, CB_SETCURSEL, now && now->sizeRule == 1 ? 0 : 1, 0);
    UpdateControls();
}

void CBackgroundPanel::OnColourPaletteChanged() {
    // Pages that have not been made yet are passed over, here and in OnGradationListChanged.
    if (CGradationPanel* gradation = GradationPage())
        gradation->OnPaletteChanged();
    if (CColorPanel* colour = ColourPage())
        colour->OnPaletteChanged();
}

void CBackgroundPanel::OnGradationListChanged(const qn::color::CxqnGradationTable& list) {
    if (CGradationPanel* gradation = GradationPage())
        gradation->TakeGradationList(list);
}

// Fills the record for the kinds without a picture; FillPictureRecord serves the others, which end
// in the default here. False means the page had no choice to give or memory ran out, and the
// caller then drops the copy without touching the card.
bool CBackgroundPanel::FillRecord(int kind, PcxDocBackground& record, bool& newPicture) {
    newPicture = false;
    switch (kind) {
    case background::kNone:
        record.kind = background::kNone;
        return true;
    case background::kColour: {
        COLORREF colour = 0;
        CColorPanel* page = ColourPage();
        if (!page || !page->CurrentColor(colour))
            return false;
        record.kind = background::kColour;
        record.color = colour;
        return true;
    }
    case background::kGradation: {
        CGradationPanel* page = GradationPage();
        std::int32_t type = 0, angle = 0, x = 0, y = 0;
        if (!page || !page->SelectedPattern(type, angle, x, y))
            return false;
        std::uint32_t start = 0, end = 0;
        std::vector<std::int32_t> positions;
        std::vector<std::uint32_t> colours;
        // The start and end colours have fields of their own, so the stops between them may number
        // at most two fewer than the largest count of colours; any beyond that are left out.
        const int stops = std::min(page->GetGradationStops(start, end, positions, colours),
                                   background::kMaxGradationColours - 2);
        record.kind = background::kGradation;
        record.gradType = type;
        record.gradAngle = angle;
        record.gradCenterX = x;
        record.gradCenterY = y;
        record.startColor = start;
        record.endColor = end;
        // The record owns its stop arrays (the copy frees them).
        std::free(record.stopPositions);
        std::free(record.stopColors);
        // The pointers are cleared at once, because the copy frees whatever they hold. Left as
        // they were, a failed allocation or a gradation without extra stops would have the old
        // arrays freed twice.
        record.stopPositions = nullptr;
        record.stopColors = nullptr;
        // The count stays 0 until both arrays are filled. If only one allocation succeeds, that
        // array remains in the record and is freed with the copy.
        record.extraStopCount = 0;
        if (stops > 0) {
            record.stopPositions = static_cast<std::int32_t*>(std::malloc(sizeof(std::int32_t) * static_cast<std::size_t>(stops)));
            record.stopColors = static_cast<std::uint32_t*>(std::malloc(sizeof(std::uint32_t) * static_cast<std::size_t>(stops)));
            if (!record.stopPositions || !record.stopColors) {
                ShowMessageCode(kOutOfMemory);
                return false;
            }
            std::copy_n(positions.begin(), stops, record.stopPositions);
            std::copy_n(colours.begin(), stops, record.stopColors);
            record.extraStopCount = stops;
        }
        return true;
    }
    default: return false;
    }
}

// Starts from a copy of the card's background and changes only what is asked: a new file, the
// placement or the pattern size. False leaves the card alone, for instance when the picture page
// has not been made or no file is selected.
bool CBackgroundPanel::FillPictureRecord(PCXDOC document, CBackgroundCopy& copy, bool& newPicture) {
    newPicture = false;
    PcxDocBackground& record = copy.value();
    CBackgroundTabsPanel* page = PicturePage();
    const int source = page ? page->CurrentSource() : -1;
    if (source == CBackgroundTabsPanel::kSamples)
        return FillSampleRecord(page->SamplePage(), copy, newPicture);
    if (source != CBackgroundTabsPanel::kPhotoBoxes && source != CBackgroundTabsPanel::kFolder)
        return false;
    const PcxDocumentData* data = PCX_GetDocumentData(document);
    const std::int32_t kindNow = data ? data->documentBackground.kind : 0;
    // Neither a placement nor a size change asks the page for a file, so the path in the copy
    // stays and newPicture remains false, which keeps the new-picture sound from playing.
    if (page->PlacementChanging()) {
        // Only a picture file already on the card is placed anew.
        if (kindNow != background::kPictureFile)
            return false;
    } else if (!m_patternChanging) {
        std::wstring path;
        if (!page->SelectedFile(path))
            return false;
        if (!copy.SetPicturePath(path)) {
            ShowMessageCode(kOutOfMemory);
            return false;
        }
        record.kind = background::kPictureFile;
        newPicture = true;
    }
    // While only the size changes, the card may hold a sample although another tab is open. Its
    // kind is still the sample's here, so its own singlePicture is not overwritten from this page.
    if (record.kind == background::kPictureFile)
        record.singlePicture = page->SinglePicture();
    record.patternSize = m_patternSize;
    return true;
}

bool CBackgroundPanel::FillSampleRecord(CBackgroundSampleTreePanel* samples, CBackgroundCopy& copy, bool& newPicture) {
    PcxDocBackground& record = copy.value();
    if (!samples)
        return false;
    // When only the size changes, the picture already in the copy is kept, whatever the tree has
    // selected now.
    if (!m_patternChanging) {
        // A sample that cannot be found any more leaves the tab without its
        // library (the tab says so) and the card as it was.
        const std::wstring path = samples->CurrentSampleFile();
        if (path.empty()) {
            samples->UpdateControls();
            return false;
        }
        if (!copy.SetPicturePath(path)) {
            ShowMessageCode(kOutOfMemory);
            return false;
        }
        record.kind = background::kSamplePicture;
        record.singlePicture = samples->IsPlainBackgroundSample() ? 1 : 0;
        newPicture = true;
    }
    // This is the card's own size as last read by UpdateControls, or the new one while
    // SetPatternSize is applying it.
    record.patternSize = m_patternSize;
    return true;
}

bool CBackgroundPanel::SetRecord(PCXDOC document, const PcxDocBackground& record) {
    // A code other than 0 is a refusal. The shown card is refreshed either way, and before the
    // message appears.
    if (const std::uint32_t code = SetCardBackground(document, record)) {
        RefreshShownCard();
        ShowErrorCode(code);
        return false;
    }
    RefreshShownCard();
    return true;
}

bool CBackgroundPanel::ApplyBackground(int kind) {
    PCXDOC document = GetActiveCardDoc();
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return false;
    HCURSOR cursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // All changes are made on this copy. The card's data stays as it was until SetRecord hands the
    // copy over, so a return or failure before that needs nothing undone.
    CBackgroundCopy copy(data->documentBackground);
    PcxDocBackground& record = copy.value();
    record.secondPictureFlag = 1;
    record.sizeRule = ::SendDlgItemMessageW(m_hWnd, kSizeRule, CB_GETCURSEL, 0, 0) == 0 ? 1 : 0;
    bool set = false, newPicture = false, filled = true, refused = false;
    // Only the size rule set above differs from the card here. The page is not asked for anything,
    // so an unfinished choice on it does not reach the card.
    if (m_sizeOnly) {
        set = SetRecord(document, record);
        // Stays false when a page could not fill the record. Only a refusal by the engine may lead
        // to the fallback below; a missing choice must not cost the card its background.
        refused = !set;
    } else if (kind == background::kSamplePicture || kind == background::kPictureFile) {
        filled = FillPictureRecord(document, copy, newPicture);
        if (filled) {
            set = SetRecord(document, copy.value());
            refused = !set;
        }
        // A placement asked of a card without a picture file changes nothing.
        if (!filled && PicturePage() && PicturePage()->PlacementChanging())
            filled = set = true;
    } else {
        filled = FillRecord(kind, record, newPicture);
        // Counts as success without a call to the engine, so a repeated click neither sets nor
        // redraws the card.
        if (filled && SameColour(data->documentBackground, record)) {
            set = true;
        } else if (filled) {
            set = SetRecord(document, record);
            refused = !set;
        }
    }
    if (set && newPicture)
        if (IPaneHost* host = GetPaneHost(); host && host->GetUserSettings())
            PlayOperationSound(*host->GetUserSettings(), kSoundNewPicture);
    // Brings the controls back to what the card now holds, which after a refusal is not what was
    // asked for.
    UpdateControls();
    // Must be cleared before the fallback: with it set, the call for kNone would send the card's
    // present background again instead of taking it off.
    m_sizeOnly = false;
    // A refused change leaves no background; tried once, so that an engine
    // refusing even that does not ask again and again.
    if (refused && kind != background::kNone && !m_fallingBack) {
        m_fallingBack = true;
        ApplyBackground(background::kNone);
        m_fallingBack = false;
    }
    ::SetCursor(cursor);
    // After a refusal this is false even if the fallback succeeded, as the background asked for
    // was not set.
    return set;
}

// A value within the range is taken and written into the field; any other value means that the
// size is to be read from the field's text. Does nothing for a card whose background has no
// pattern size.
void CBackgroundPanel::SetPatternSize(int value) {
    const PcxDocBackground* now = DocumentBackground();
    if (!now || !background::PatternSizeApplies(*now))
        return;
    HWND field = ::GetDlgItem(m_hWnd, kPatternSize);
    if (value < background::kSmallestPattern || value > background::kLargestPattern)
        value = background::PatternSizeFromText(FieldText(field));
    else
        ::SetWindowTextW(field, std::to_wstring(value).c_str());
    // Taking the same size again, say by the timer and then by the loss of focus, ends here
    // without another write to the card.
    if (value == DocumentPatternSize())
        return;
    // Holds the wanted size only for the call below, where the fill methods read it.
    // UpdateControls then sets it from the card again, so a refused size does not linger.
    m_patternSize = value;
    m_patternChanging = true;
    // The kind comes from the card and not from the open page, because the size belongs to the
    // background the card has now.
    ApplyBackground(now->kind);
    m_patternChanging = false;
    UpdateControls();
}

void CBackgroundPanel::TakeTypedPatternSize() {
    // The flag is cleared before the size is applied. SetPatternSize ends in UpdateControls, which
    // calls back here, and a flag still set would make the two call each other without end.
    if (!std::exchange(m_patternTyped, false))
        return;
    ::KillTimer(m_hWnd, kPatternTimer);
    // 0 is no size to apply but asks SetPatternSize to read the field.
    SetPatternSize(0);
}

void CBackgroundPanel::OnKindButton(int id) {
    m_currentPage = id - kNoneButton;
    ShowPage(m_currentPage);
    SizePage(m_currentPage);
    // Only the none button asks for a new background at once. The other buttons just open their
    // page, and the card keeps its background although the page shown is of another kind.
    if (m_currentPage == background::kNonePage)
        ApplyBackground(background::kNone);
    else
        UpdateControls();
}

void CBackgroundPanel::OnSizeRuleChange() {
    int kind = -1;
    switch (m_currentPage) {
    // One kind stands for both picture kinds here. With m_sizeOnly set the kind is not written to
    // the record, so a sample on the card stays a sample.
    case background::kPicturePage: kind = background::kPictureFile; break;
    case background::kGradationPage: kind = background::kGradation; break;
    case background::kColourPage: kind = background::kColour; break;
    default: return;
    }
    m_sizeOnly = true;
    ApplyBackground(kind);
}

void CBackgroundPanel::OnSized(int width, int height) {
    // WM_SIZE can arrive before OnInitDialog has noted the places, and moving the controls then
    // would put them all at the corner.
    if (m_initialClient.cx == 0)
        return;
    // Growth is counted from the size at creation, not from the last one, so repeated sizing adds
    // up no error. A panel made 300 wide and now 340 gives 40, which moves a button from 250 to
    // 290. Below the first size the controls stay at their first places.
    const int dx = std::max(0, width - static_cast<int>(m_initialClient.cx));
    const int dy = std::max(0, height - static_cast<int>(m_initialClient.cy));
    auto moveTo = [this](int id, int x, int y) {
        ::SetWindowPos(::GetDlgItem(m_hWnd, id), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    moveTo(kHelp, m_helpRect.left + dx, m_helpRect.top);
    moveTo(kClose, m_closeRect.left + dx, m_closeRect.top);
    ::SetWindowPos(::GetDlgItem(m_hWnd, kSeparator), nullptr, 0, 0, m_separatorRect.right - m_separatorRect.left + dx,
                   m_separatorRect.bottom - m_separatorRect.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (std::size_t i = 0; i < m_bottomRects.size(); ++i)
        moveTo(kBottomControls[i], m_bottomRects[i].left, m_bottomRects[i].top + dy);
    // Comes last because it measures up to the size label, which has just been moved.
    SizePage(m_currentPage);
}

BOOL CBackgroundPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kSizeRule && code == CBN_SELCHANGE) {
        OnSizeRuleChange();
        return TRUE;
    }
    if (id == kPatternSize) {
        if (code == CBN_EDITCHANGE) {
            // Setting a timer with the same id starts it afresh, so the size is taken only after a
            // pause in the typing and not with each key.
            m_patternTyped = true;
            ::SetTimer(m_hWnd, kPatternTimer, kPatternDelay, nullptr);
            return TRUE;
        }
        if (code == CBN_KILLFOCUS) {
            TakeTypedPatternSize();
            return TRUE;
        }
        if (code == CBN_SELCHANGE) {
            // A size chosen from the list replaces one typed before it.
            m_patternTyped = false;
            ::KillTimer(m_hWnd, kPatternTimer);
            // The list's choice is in the field only after this message.
            const LRESULT index = ::SendMessageW(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0);
            // The index is -1 when nothing is selected, which must not be used to look into the
            // list.
            if (index >= 0)
                SetPatternSize(background::PatternSizeList()[static_cast<std::size_t>(index)]);
            return TRUE;
        }
        return CW2Dialog::OnCommand(wParam, lParam);
    }
    if (code != BN_CLICKED)
        return CW2Dialog::OnCommand(wParam, lParam);
    switch (id) {
    case kNoneButton:
    case kPictureButton:
    case kGradationButton:
    case kColourButton: OnKindButton(id); return TRUE;
    case kLarger:
    case kSmaller:
        // The step counts from the card's size, so a typed one must be on the card first: with 150
        // typed and accepted, Larger gives 151 and not one more than the old size.
        TakeTypedPatternSize();
        SetPatternSize(DocumentPatternSize() + (id == kLarger ? 1 : -1));
        return TRUE;
    case kHelp:
    case kClose:
        if (ICommandHost* host = GetCommandHost())
            host->PostCommand(id == kHelp ? kHelpCommand : kCloseScreenCommand);
        return TRUE;
    default: return CW2Dialog::OnCommand(wParam, lParam);
    }
}

LRESULT CBackgroundPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kPatternTimer) {
        ::KillTimer(m_hWnd, kPatternTimer);
        // Does nothing if the size was already taken in another way and the timer message was
        // still waiting.
        TakeTypedPatternSize();
        return 0;
    }
    if (message == WM_DESTROY) {
        ::KillTimer(m_hWnd, kPatternTimer);
        // The panel gets WM_DESTROY before its child windows do, so the pages' windows still exist
        // here. Each is destroyed while its object is alive, and only then is the object released.
        // A typed size still waiting is dropped.
        for (auto& page : m_pages) {
            if (page && page->m_hWnd)
                page->DestroyWindow();
            page.reset();
        }
    }
    // The base class handles WM_SIZE first; the controls are laid out afterwards from the new
    // client size in lParam.
    const LRESULT result = CW2Dialog::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        OnSized(LOWORD(lParam), HIWORD(lParam));
    return result;
}

/*
 * Describes the card's paper in a child dialog and keeps a copy of that paper, so it can be put
 * back later. Load picks a table of rows by the paper's type, runs each row's function on the
 * document data and fills the controls. It then stores the paper, its type and the sender's postal
 * line in the panel. Apply and DrawPreview work from this stored copy and not from the card, so
 * Load has to succeed before either has something to show or restore. The window reaches its panel
 * through the pointer that Create hands over.
 */
#include "card/design/PaperSummaryPanel.h"

#include <algorithm>
#include <span>

#include "card/CardDocument.h"
#include "card/LengthText.h"
#include "card/UndoGroupScope.h"
#include "card/PaperClass.h"
#include "card/PaperPreview.h"
#include "card/design/EnvelopeFlap.h"
#include "card/design/PaperSettingCode.h"

namespace {

std::wstring Orientation(const PcxDocumentData& paper) {
    switch (paper.documentDirection) {
    case 1: return L"縦書き";
    case 2: return L"横書き";
    case 3: return L"横置き";
    default: return {};
    }
}

std::wstring SenderShown(const PcxDocumentData& paper) {
    // Modes other than 1 and 2 give an empty text; on an envelope or label sheet the same field
    // tells the side instead, as EnvelopeSide reads it.
    return paper.senderMode == 1 ? L"あり" : paper.senderMode == 2 ? L"なし" : L"";
}

std::wstring SenderPostal(const PcxDocumentData& paper) {
    if (paper.senderMode == 2)
        return {};
    // Placement 4 reads here as the address's own line, because the document data does not tell
    // the line. Load looks at the sender frame and replaces the text when the code stands on the
    // line before.
    return paper.senderPostalPlacement == 4 ? L"差出人枠内（住所と同じ行）" : L"郵便番号枠内";
}

std::wstring PostalDigits(const PcxDocumentData& paper) {
    return paper.postalBoxCount == 5 ? L"５桁" : paper.postalBoxCount == 7 ? L"７桁" : L"";
}

std::wstring EnvelopeSide(const PcxDocumentData& paper) {
    return paper.senderMode == 2 ? L"宛先" : paper.senderMode == 4 ? L"差出人" : L"";
}

std::wstring Flap(const PcxDocumentData& paper) {
    EnvelopeFlap flap;
    // An entry that cannot be read, a flap switched off and a length of zero or less all read as
    // なし.
    if (!ReadEnvelopeFlap(paper.paperId, flap) || !flap.on || flap.length <= 0)
        return L"なし";
    return L"長さ ： " + FormatBoxLength(flap.length) + L" mm　位置 ： " + FlapPositionName(flap.position);
}

std::wstring LabelCount(const PcxDocumentData& paper) { return PaperLabelCountText(paper); }

std::wstring PieceSize(const PcxDocumentData& paper) {
    std::int32_t w = paper.paperRect.right - paper.paperRect.left, h = paper.paperRect.bottom - paper.paperRect.top;
    // With more than one label on the sheet the piece is a label, otherwise the whole paper:
    // counts of 2 and 6 give 12 and take labelSize, counts of 1 and 1 keep paperRect.
    if (paper.labelCounts[0] * paper.labelCounts[1] > 1) {
        w = paper.labelSize[0];
        h = paper.labelSize[1];
    }
    // The swap comes last so that it turns a label and a whole sheet alike.
    if (paper.paperOrientation)
        std::swap(w, h);
    return PaperSizeText(w, h);
}

std::wstring KindName(PCXDOC document, const PcxDocumentData& paper) {
    // A negative id is a paper outside the dictionary, so there is no name to look up.
    if (paper.paperId < 0)
        return {};
    const std::u16string category = PaperDictionaryText(document, 0), name = PaperDictionaryText(document, 1);
    // The colon appears only between two texts; if one is empty the other stands alone.
    std::u16string text = name.empty() ? category : category.empty() ? name : category + u"：" + name;
    // Copying unit by unit keeps the text intact because wchar_t is 16 bits wide on Windows.
    return std::wstring(text.begin(), text.end());
}

// A row of the summary: its title and how its value reads from the paper.
struct SummaryRow {
    const wchar_t* title;
    std::wstring (*value)(const PcxDocumentData&);
};
// A table's order is the order on screen, and none may have more than kRowCount rows, as Load
// fills only that many.
constexpr SummaryRow kPostcardRows[] = {
    {L"方向", &Orientation}, {L"差出人", &SenderShown}, {L"差出人の郵便番号", &SenderPostal},
    {L"郵便番号記入枠", &PostalDigits}};
constexpr SummaryRow kEnvelopeRows[] = {
    {L"方向", &Orientation}, {L"種別", &EnvelopeSide}, {L"郵便番号記入枠", &PostalDigits}, {L"フラップ", &Flap}};
constexpr SummaryRow kLabelRows[] = {
    {L"タック枚数", &LabelCount}, {L"一片サイズ", &PieceSize}, {L"種別", &EnvelopeSide}};
constexpr SummaryRow kMultiUpRows[] = {{L"一片サイズ", &PieceSize},       {L"方向", &Orientation},
                                       {L"差出人", &SenderShown},         {L"差出人の郵便番号", &SenderPostal},
                                       {L"郵便番号記入枠", &PostalDigits}};

// The rows by the paper's type (GetPaperType); none for a paper the
// summary cannot describe.
std::span<const SummaryRow> RowsOf(int type) {
    switch (type) {
    case 1:
    case 4:
    case 7:
    case 9: return kPostcardRows;
    case 2: return kEnvelopeRows;
    case 3: return kLabelRows;
    case 6: return kMultiUpRows;
    default: return {};
    }
}

}  // namespace

std::wstring PaperLabelCountText(const PcxDocumentData& paper) {
    // Across first, as the sheet lies.
    return paper.paperOrientation ? LabelCountText(paper.labelCounts[0], paper.labelCounts[1])
                                  : LabelCountText(paper.labelCounts[1], paper.labelCounts[0]);
}

CPaperSummaryPanel::~CPaperSummaryPanel() {
    // DestroyWindow sends WM_DESTROY before it returns, so DialogProc still writes to a living
    // panel here.
    if (m_window)
        ::DestroyWindow(m_window);
}

HWND CPaperSummaryPanel::Create(HWND parent) {
    // The panel travels as the dialog's parameter and is stored on WM_INITDIALOG, which also sets
    // m_window before this call returns.
    return ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplateId), parent, &DialogProc,
                                reinterpret_cast<LPARAM>(this));
}

bool CPaperSummaryPanel::Describes(PCXDOC document) {
    return document && PCX_GetDocumentData(document) && !RowsOf(GetPaperType(document)).empty();
}

INT_PTR CALLBACK CPaperSummaryPanel::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        reinterpret_cast<CPaperSummaryPanel*>(lParam)->m_window = window;
        return TRUE;
    }
    auto* panel = reinterpret_cast<CPaperSummaryPanel*>(::GetWindowLongPtrW(window, DWLP_USER));
    // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG, when no panel is stored yet.
    if (!panel)
        return FALSE;
    if (message == WM_DRAWITEM && wParam == kPreview) {
        panel->DrawPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    // If the parent takes the dialog down first, clearing the handle keeps the destructor from
    // destroying it a second time.
    if (message == WM_DESTROY)
        panel->m_window = nullptr;
    return FALSE;
}

void CPaperSummaryPanel::ShowRow(int row, bool show) {
    for (int id : {Title(row), Colon(row), Value(row)})
        ::ShowWindow(::GetDlgItem(m_window, id), show ? SW_SHOW : SW_HIDE);
}

void CPaperSummaryPanel::EnableRow(int row, bool enable) {
    for (int id : {Title(row), Colon(row), Value(row)})
        ::EnableWindow(::GetDlgItem(m_window, id), enable);
}

std::wstring CPaperSummaryPanel::RowTitle(int row) const {
    wchar_t text[128] = {};
    ::GetDlgItemTextW(m_window, Title(row), text, 128);
    return text;
}

std::wstring CPaperSummaryPanel::RowValue(int row) const {
    wchar_t text[128] = {};
    ::GetDlgItemTextW(m_window, Value(row), text, 128);
    return text;
}

void CPaperSummaryPanel::SetRow(int row, const wchar_t* title, const std::wstring& value) {
    ::SetDlgItemTextW(m_window, Title(row), title);
    ::SetDlgItemTextW(m_window, Value(row), value.c_str());
}

bool CPaperSummaryPanel::Load(PCXDOC document) {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!m_window || !record)
        return false;
    const PcxDocumentData& paper = *record;
    // Load greys the sender's postal row for some cards, so the rows start enabled each time and
    // no grey state is left over from the card before.
    for (int row = 0; row < kRowCount; ++row)
        EnableRow(row, true);
    const std::span<const SummaryRow> rows = RowsOf(GetPaperType(document));
    if (rows.empty())
        return false;
    for (int row = 0; row < kRowCount; ++row) {
        // Rows past the end of the table are hidden; a label sheet fills rows 0 to 2 and hides 3
        // and 4.
        const bool used = row < static_cast<int>(rows.size());
        if (used) {
            const SummaryRow& r = rows[static_cast<std::size_t>(row)];
            SetRow(row, r.title, r.value(paper));
            // The sender's postal code means something only with a sender.
            if (r.value == &SenderPostal) {
                // The row is told by its function, since its position differs between the tables:
                // third for postcards, fourth for the multi-up paper.
                EnableRow(row, paper.senderMode == 1);
                // In the sender frame: at the head of the address's line or on a line before it.
                if (PaperValues values; paper.senderPostalPlacement == 4 && paper.senderMode != 2 &&
                                        ReadPaperValues(document, values) && values.postalOnAddressLine != 1)
                    SetRow(row, r.title, L"差出人枠内（住所の前の行）");
            }
        }
        ShowRow(row, used);
    }
    ::SetDlgItemTextW(m_window, kKindValue, KindName(document, paper).c_str());
    const PaperPreviewValues sheet = SheetOfPaper(paper);
    ::SetDlgItemTextW(m_window, kSizeValue, PaperSizeText(sheet.width, sheet.height).c_str());
    // From here on the panel remembers this paper by value, so Apply can restore it after the card
    // has taken another one.
    m_paper = paper;
    m_hasPaper = true;
    m_paperType = GetPaperType(document);
    // Reset first, so that a card without a sender frame does not keep the line of the card loaded
    // before.
    m_senderPostalLine = -1;
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i)
        if (const PcxAreaRecord* frame = PCX_GetAreaData(document, i); frame && frame->areaType == 3) {
            m_senderPostalLine = frame->postalPosition;
            break;
        }
    ::InvalidateRect(::GetDlgItem(m_window, kPreview), nullptr, TRUE);
    return true;
}

std::uint32_t CPaperSummaryPanel::Apply(PCXDOC document) const {
    constexpr std::int32_t kPlaceInSenderFrame = 4;
    // Refuses before anything is touched: either nothing was loaded, or the paper has no
    // dictionary entry.
    if (!m_hasPaper || m_paper.paperId < 0)
        return 0x0F800001;
    if (!document || !PCX_GetDocumentData(document))
        return document ? PCX_GetLastError(document) : 0x0F800001;
    PcxPaperSettings paper = PaperOf(m_paper);
    std::int32_t place = m_paper.senderPostalPlacement;
    // Envelopes and label sheets carry the sender's postal code in its frame;
    // label sheets have seven digits.
    if (m_paperType == 2 || m_paperType == 3)
        place = kPlaceInSenderFrame;
    if (m_paperType == 3)
        paper.postalBoxCount = 7;
    int left = 0, top = 0, right = 0, bottom = 0;
    // The margins are the engine's minimum and not those the paper had when it was loaded.
    PCX_GetMinMargin(document, &left, &top, &right, &bottom);
    const std::int32_t margins[4] = {left, top, right, bottom};
    std::uint32_t failure = 0;
    CUndoGroupScope group(document);
    PCX_SetAutoRedraw(document, 0);
    if (!PCX_SetDocumentPaper(document, &paper, margins)) {
        failure = PCX_GetLastError(document);
        group.Cancel();
    } else {
        PCX_GetDocumentData(document)->senderPostalPlacement = place;
        // The line matters only inside the sender frame, and -1 means that none was found at
        // loading, so the card's frames keep their own.
        if (place == kPlaceInSenderFrame && m_senderPostalLine != -1)
            for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i)
                if (PcxAreaRecord* frame = PCX_GetAreaData(document, i); frame && frame->areaType == 3)
                    frame->postalPosition = m_senderPostalLine;
        PCX_BackupData(document, -1);
        // A failed layout is reported, but unlike a refused paper it does not cancel the group.
        if (!CCardDocument::LayoutAllAreas(document, false))
            failure = PCX_GetLastError(document);
    }
    PCX_SetAutoRedraw(document, 1);
    return failure;
}

void CPaperSummaryPanel::DrawPreview(const DRAWITEMSTRUCT& item) const {
    // m_hasPaper tells the drawing whether m_paper was ever filled; until then it holds only its
    // defaults.
    DrawPaperPreview(item, SheetOfPaper(m_paper), m_hasPaper);
}

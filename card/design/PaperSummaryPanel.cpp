#include "card/design/PaperSummaryPanel.h"

#include <algorithm>
#include <span>

#include "card/PaperClass.h"
#include "card/design/PaperSettingCode.h"

namespace {

constexpr std::int32_t kFlapLengthItem = 22, kFlapPositionItem = 24;
constexpr COLORREF kPaperColour = RGB(0xFF, 0xFF, 0xFF), kFrameColour = RGB(0x5A, 0x5A, 0x5A),
                   kShadeColour = RGB(0xB4, 0xB4, 0xB4);

// A length in 0.01 mm with one decimal of a millimetre.
std::wstring Millimetres(std::int32_t value) {
    const std::int32_t tenths = value / 10;
    return std::to_wstring(tenths / 10) + L"." + std::to_wstring(tenths % 10);
}

std::wstring Orientation(const PcxDocumentData& paper) {
    switch (paper.documentDirection) {
    case 1: return L"縦書き";
    case 2: return L"横書き";
    case 3: return L"横置き";
    default: return {};
    }
}

std::wstring SenderShown(const PcxDocumentData& paper) {
    return paper.senderMode == 1 ? L"あり" : paper.senderMode == 2 ? L"なし" : L"";
}

std::wstring SenderPostal(const PcxDocumentData& paper) {
    if (paper.senderMode == 2)
        return {};
    return paper.senderPostalPlacement == 4 ? L"差出人枠内（住所と同じ行）" : L"郵便番号枠内";
}

std::wstring PostalDigits(const PcxDocumentData& paper) {
    return paper.postalBoxCount == 5 ? L"５桁" : paper.postalBoxCount == 7 ? L"７桁" : L"";
}

std::wstring EnvelopeSide(const PcxDocumentData& paper) {
    return paper.senderMode == 2 ? L"宛先" : paper.senderMode == 4 ? L"差出人" : L"";
}

std::int32_t DictionaryInt(const PcxDocumentData& paper, std::int32_t item, std::int32_t otherwise) {
    std::int32_t value = otherwise;
    const std::int32_t items[1] = {item};
    if (paper.paperId < 0 || !PCX_DicGetData(paper.paperId, items, 1, &value))
        return otherwise;
    return value;
}

std::wstring Flap(const PcxDocumentData& paper) {
    const std::int32_t length = DictionaryInt(paper, kFlapLengthItem, 0);
    if (length <= 0)
        return L"なし";
    const std::int32_t position = DictionaryInt(paper, kFlapPositionItem, 1);
    const bool senderSide = paper.senderMode == 4;
    const wchar_t* where = position == 1   ? L"上"
                           : position == 0 ? (senderSide ? L"右" : L"左")
                                           : (senderSide ? L"左" : L"右");
    return L"長さ ： " + Millimetres(length) + L" mm　位置 ： " + where;
}

std::wstring LabelCount(const PcxDocumentData& paper) {
    return std::to_wstring(paper.labelCounts[1]) + L" x " + std::to_wstring(paper.labelCounts[0]) + L" 枚";
}

std::wstring PieceSize(const PcxDocumentData& paper) {
    std::int32_t w = paper.paperRect.right - paper.paperRect.left, h = paper.paperRect.bottom - paper.paperRect.top;
    if (paper.labelCounts[0] * paper.labelCounts[1] > 1) {
        w = paper.labelSize[0];
        h = paper.labelSize[1];
    }
    if (paper.paperOrientation)
        std::swap(w, h);
    return FormatPaperDimensions(w, h);
}

std::wstring KindName(PCXDOC document, const PcxDocumentData& paper) {
    if (paper.paperId < 0)
        return {};
    const std::u16string category = PaperDictionaryText(document, 0), name = PaperDictionaryText(document, 1);
    std::u16string text = name.empty() ? category : category.empty() ? name : category + u"：" + name;
    return std::wstring(text.begin(), text.end());
}

// A row of the summary: its title and how its value reads from the paper.
struct SummaryRow {
    const wchar_t* title;
    std::wstring (*value)(const PcxDocumentData&);
};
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

std::wstring FormatPaperDimensions(std::int32_t width, std::int32_t height) {
    return Millimetres(width) + L" x " + Millimetres(height) + L" mm";
}

CPaperSummaryPanel::~CPaperSummaryPanel() {
    if (m_window)
        ::DestroyWindow(m_window);
}

HWND CPaperSummaryPanel::Create(HWND parent) {
    return ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplateId), parent, &DialogProc,
                                reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CPaperSummaryPanel::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        reinterpret_cast<CPaperSummaryPanel*>(lParam)->m_window = window;
        return TRUE;
    }
    auto* panel = reinterpret_cast<CPaperSummaryPanel*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (!panel)
        return FALSE;
    if (message == WM_DRAWITEM && wParam == kPreview) {
        panel->DrawPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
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
    for (int row = 0; row < kRowCount; ++row)
        EnableRow(row, true);
    const std::span<const SummaryRow> rows = RowsOf(GetPaperType(document));
    if (rows.empty())
        return false;
    for (int row = 0; row < kRowCount; ++row) {
        const bool used = row < static_cast<int>(rows.size());
        if (used) {
            const SummaryRow& r = rows[static_cast<std::size_t>(row)];
            SetRow(row, r.title, r.value(paper));
            // The sender's postal code means something only with a sender.
            if (r.value == &SenderPostal) {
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
    std::int32_t w = paper.paperRect.right - paper.paperRect.left, h = paper.paperRect.bottom - paper.paperRect.top;
    if (paper.paperOrientation)
        std::swap(w, h);
    ::SetDlgItemTextW(m_window, kSizeValue, FormatPaperDimensions(w, h).c_str());
    m_paper = paper;
    m_hasPaper = true;
    ::InvalidateRect(::GetDlgItem(m_window, kPreview), nullptr, TRUE);
    return true;
}

void CPaperSummaryPanel::DrawPreview(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    const RECT area = item.rcItem;
    ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_BTNFACE));
    std::int32_t w = m_paper.paperRect.right - m_paper.paperRect.left;
    std::int32_t h = m_paper.paperRect.bottom - m_paper.paperRect.top;
    if (m_paper.paperOrientation)
        std::swap(w, h);
    if (!m_hasPaper || w <= 0 || h <= 0)
        return;
    // The sheet as large as the box allows, centred, with a shadow.
    const int boxW = area.right - area.left - 8, boxH = area.bottom - area.top - 8;
    const double scale = std::min(static_cast<double>(boxW) / w, static_cast<double>(boxH) / h);
    const int pw = static_cast<int>(w * scale), ph = static_cast<int>(h * scale);
    const int x = area.left + (area.right - area.left - pw) / 2, y = area.top + (area.bottom - area.top - ph) / 2;
    const auto fill = [dc](RECT r, COLORREF colour) {
        HBRUSH brush = ::CreateSolidBrush(colour);
        ::FillRect(dc, &r, brush);
        ::DeleteObject(brush);
    };
    fill({x + 3, y + 3, x + pw + 3, y + ph + 3}, kShadeColour);
    fill({x, y, x + pw, y + ph}, kPaperColour);
    HBRUSH frame = ::CreateSolidBrush(kFrameColour);
    const RECT sheet{x, y, x + pw, y + ph};
    ::FrameRect(dc, &sheet, frame);
    // The labels of a label sheet.
    const int columns = m_paper.labelCounts[1], rows = m_paper.labelCounts[0];
    if (columns * rows > 1 && m_paper.labelSize[0] > 0 && m_paper.labelSize[1] > 0) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const std::int32_t lx = m_paper.labelMargins[0] + c * (m_paper.labelSize[0] + m_paper.labelGaps[0]);
                const std::int32_t ly = m_paper.labelMargins[1] + r * (m_paper.labelSize[1] + m_paper.labelGaps[1]);
                const RECT label{x + static_cast<int>(lx * scale), y + static_cast<int>(ly * scale),
                                 x + static_cast<int>((lx + m_paper.labelSize[0]) * scale),
                                 y + static_cast<int>((ly + m_paper.labelSize[1]) * scale)};
                ::FrameRect(dc, &label, frame);
            }
    }
    ::DeleteObject(frame);
}

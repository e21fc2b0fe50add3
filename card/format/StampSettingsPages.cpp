/*
 * Moves the stamp settings between the owner's working set and the controls of five dialog pages.
 * Refresh fills a page's controls from the working settings, and OnCommand writes a changed
 * control back and then calls ApplyIfPreview. While a page fills its own controls it holds
 * m_loading, so that the notifications this raises are not taken for edits by the user. The rows
 * of the text, font, size and alignment pages share one index, which is also the slot index in the
 * settings. The stamppage functions hold the conversions for list order, sizes and spacing.
 */
#include "card/format/StampSettingsPages.h"

#include <algorithm>
#include <cmath>

#include "services/panes/CardPostalFill.h"
#include "card/ColourButton.h"
#include "card/StampFrame.h"
#include "card/StampSettingsSet.h"
#include "card/TextFrameFormat.h"
#include "misc/win/WideText.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/QxFontList.h"

namespace {

constexpr int kStampNameGroup = 2;
constexpr std::int32_t kStampSmallest = 100, kStampLargest = 10000;  // 1-100 mm
constexpr int kStampSpacingSteps = 21;                                   // 0, 10 ... 200 %

// Takes at most 255 characters; longer text is cut, and an empty field gives an empty string.
std::wstring StampFieldText(HWND page, int id) {
    wchar_t text[256] = {};
    ::GetDlgItemTextW(page, id, text, 256);
    return text;
}

// At CBN_SELCHANGE the combo's edit field still shows the old text, so the new choice must be read
// from the list. For the other notifications the field itself is current.
std::wstring StampComboChoice(HWND page, int id, int code) {
    HWND combo = ::GetDlgItem(page, id);
    const LRESULT selected = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (code == CBN_SELCHANGE && selected >= 0) {
        wchar_t text[256] = {};
        // CB_GETLBTEXT takes no buffer size, so the length is checked first: 255 characters and
        // the terminator just fit. A longer entry gives an empty string.
        if (::SendMessageW(combo, CB_GETLBTEXTLEN, selected, 0) < 256)
            ::SendMessageW(combo, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text));
        return text;
    }
    return StampFieldText(page, id);
}

// Gives the row whose control has this id, or -1, which the handlers use to tell which group of
// controls a notification came from.
int StampRowOf(const int (&ids)[stamppage::kRows], int id) {
    for (int row = 0; row < stamppage::kRows; ++row)
        if (ids[row] == id)
            return row;
    return -1;
}

bool IsStampNameRow(int row) { return qn::ctl::kStampSlotPlaces[static_cast<std::size_t>(row)].row == kStampNameGroup; }


// Draws design d (0-5) in the cell: the corner of its style, lines between
// the rows for the first three.
void DrawStampDesign(HDC dc, RECT cell, int design, bool vertical, COLORREF colour) {
    ::InflateRect(&cell, -6, -5);
    // Designs count from 0 and stored styles from 1, so design 0 is style 1.
    const int style = design + 1;
    const int corner = qn::ctl::CornerOfStampStyle(style);
    HPEN pen = ::CreatePen(PS_SOLID, 2, colour);
    // The old pen and brush go back into the DC at the end, because a pen must not be deleted
    // while it is still selected.
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    // The corner is a quarter of the shorter side: a cell of 60 by 40 after the inset gives 10.
    // RoundRect wants the full width and height of the corner ellipse, hence r * 2 there.
    const int r = std::min(cell.right - cell.left, cell.bottom - cell.top) / 4;
    if (corner == 1) {
        ::RoundRect(dc, cell.left, cell.top, cell.right, cell.bottom, r * 2, r * 2);
    } else if (corner == 2) {
        // Walks clockwise from the top edge, leaving out r at each corner, so the corners come out
        // cut straight.
        const POINT p[8] = {{cell.left + r, cell.top},     {cell.right - r, cell.top},   {cell.right, cell.top + r},
                            {cell.right, cell.bottom - r}, {cell.right - r, cell.bottom}, {cell.left + r, cell.bottom},
                            {cell.left, cell.bottom - r},  {cell.left, cell.top + r}};
        ::Polygon(dc, p, 8);
    } else {
        ::Rectangle(dc, cell.left, cell.top, cell.right, cell.bottom);
    }
    // Three lines make four equal bands, upright for vertical text and level for horizontal.
    // Multiplying before dividing keeps the rounding small: a width of 50 puts them at 12, 25 and
    // 37.
    if (qn::ctl::StampStyleHasInnerLines(style)) {
        for (int i = 1; i < 4; ++i) {
            if (vertical) {
                const int x = cell.left + (cell.right - cell.left) * i / 4;
                ::MoveToEx(dc, x, cell.top, nullptr);
                ::LineTo(dc, x, cell.bottom);
            } else {
                const int y = cell.top + (cell.bottom - cell.top) * i / 4;
                ::MoveToEx(dc, cell.left, y, nullptr);
                ::LineTo(dc, cell.right, y);
            }
        }
    }
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
}

}  // namespace

namespace stamppage {

// Designs 0-2 form the upper row and 3-5 the lower, while the list counts down each column first.
// Design 4 is in column 1 of the lower row, so its index is 1 * 2 + 1 = 3. Values outside 0-5 are
// clamped.
int ListIndexOfDesign(int design) {
    design = std::clamp(design, 0, 5);
    return (design % 3) * 2 + design / 3;
}

// The inverse of ListIndexOfDesign: index 3 is the lower entry of column 1, so 1 * 3 + 1 = 4.
int DesignOfListIndex(int index) {
    index = std::clamp(index, 0, 5);
    return (index % 2) * 3 + index / 2;
}

// A size of zero or less gives 0 and so avoids the division. The result is a whole percentage with
// halves rounded away from zero: 50 at size 400 is 12.5, which becomes 13.
std::int32_t SpacingPercent(std::int32_t spacing, std::int32_t size) {
    if (size <= 0)
        return 0;
    return static_cast<std::int32_t>(std::lround(static_cast<double>(spacing) * 100.0 / size));
}

std::int32_t SpacingOfPercent(std::int32_t percent, std::int32_t size) {
    return static_cast<std::int32_t>(std::lround(static_cast<double>(size) * percent / 100.0));
}

void ResizeSlot(qn::ctl::StampSlot& slot, std::int32_t newSize) {
    // The percentage must be taken before charSize is overwritten. Spacing 80 at size 400 is 20
    // percent, so a new size of 600 gets spacing 120.
    const std::int32_t percent = SpacingPercent(slot.charSpace, slot.charSize);
    slot.charSize = newSize;
    slot.charSpace = SpacingOfPercent(percent, newSize);
}

// Text that cannot be read gives nothing, whereas a readable size below 100 is raised to 100
// instead of being refused.
std::optional<std::int32_t> ReadStampSize(std::wstring_view text, int unit) {
    const std::optional<std::int32_t> size = textformat::ReadSize(text, unit, kStampLargest);
    if (!size)
        return std::nullopt;
    return std::clamp(*size, kStampSmallest, kStampLargest);
}

// An entry's position is the value stored in charAlign, so both lists must keep the same order,
// with 3 as the even spread. Only the wording depends on the direction.
std::vector<const wchar_t*> AlignmentWords(std::int32_t direction) {
    if (direction == 1)
        return {L"左揃え", L"中央揃え", L"右揃え", L"均等"};
    return {L"上揃え", L"中央揃え", L"下揃え", L"均等"};
}

}  // namespace stamppage

// ---- デザイン ----

void CStampDesignPage::OnInit() {
    // A third of the width and half of the height per entry lets the six designs fill the list as
    // three columns of two.
    HWND list = ::GetDlgItem(m_window, kDesigns);
    RECT rc{};
    ::GetClientRect(list, &rc);
    ::SendMessageW(list, LB_SETCOLUMNWIDTH, static_cast<WPARAM>((rc.right - rc.left) / 3), 0);
    ::SendMessageW(list, LB_SETITEMHEIGHT, 0, static_cast<LPARAM>((rc.bottom - rc.top) / 2));
    // The list must be owner-drawn without LBS_HASSTRINGS, as a plain number is passed where a
    // string pointer would otherwise be expected. OnDrawItem goes by the entry's index.
    for (int i = 0; i < 6; ++i)
        ::SendMessageW(list, LB_ADDSTRING, 0, static_cast<LPARAM>(i));
    HWND width = ::GetDlgItem(m_window, kLineWidth);
    for (const wchar_t* word : stamppage::kLineWidthWords)
        ::SendMessageW(width, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(word));
}

void CStampDesignPage::Refresh() {
    m_loading = true;
    const qn::ctl::StampSettings& s = m_owner.Working();
    Check(m_window, kVertical, s.direction != 1);
    Check(m_window, kHorizontal, s.direction == 1);
    // 0 なし, 30 細い ... 90 極太; any other width shows 極細.
    const int choice = qn::ctl::StampChoiceOfLineWidth(s.lineWidth);
    ::SendDlgItemMessageW(m_window, kLineWidth, CB_SETCURSEL, static_cast<WPARAM>(choice), 0);
    ::InvalidateRect(::GetDlgItem(m_window, kColour), nullptr, TRUE);
    SelectDesign();
    m_loading = false;
}

// The whole list is repainted as well as selected, because each picture shows the working
// direction and colour.
void CStampDesignPage::SelectDesign() {
    HWND list = ::GetDlgItem(m_window, kDesigns);
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(stamppage::ListIndexOfDesign(m_owner.Working().style - 1)), 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

void CStampDesignPage::OnCommand(int id, int code) {
    if (m_loading)
        return;
    qn::ctl::StampSettings& s = m_owner.Working();
    switch (id) {
    case kVertical:
    case kHorizontal: {
        if (code != BN_CLICKED)
            return;
        // Both radio buttons arrive here, and the state of the horizontal one alone decides: 1 for
        // horizontal, 0 for vertical.
        const std::int32_t direction = Checked(m_window, kHorizontal) ? 1 : 0;
        if (direction == s.direction)
            return;
        s.direction = direction;
        m_loading = true;
        SelectDesign();
        m_loading = false;
        // Reached only when the direction really changed, so clicking the button already chosen
        // keeps alignments set by hand.
        ResetStampAlignments(s, direction);
        break;
    }
    case kDesigns: {
        if (code != LBN_SELCHANGE)
            return;
        const LRESULT index = ::SendDlgItemMessageW(m_window, kDesigns, LB_GETCURSEL, 0, 0);
        if (index < 0)
            return;
        s.style = stamppage::DesignOfListIndex(static_cast<int>(index)) + 1;
        break;
    }
    case kColour: {
        if (code != BN_CLICKED)
            return;
        COLORREF colour = s.lineColor;
        if (!ChooseColourWithDialog(m_window, colour))
            return;
        // Keeps the three colour bytes of the COLORREF. The button and the design pictures are
        // both drawn in this colour, so both are repainted.
        s.lineColor = colour & 0xFFFFFFu;
        ::InvalidateRect(::GetDlgItem(m_window, kColour), nullptr, TRUE);
        ::InvalidateRect(::GetDlgItem(m_window, kDesigns), nullptr, TRUE);
        break;
    }
    case kLineWidth: {
        if (code != CBN_SELCHANGE)
            return;
        const LRESULT index = ::SendDlgItemMessageW(m_window, kLineWidth, CB_GETCURSEL, 0, 0);
        if (index < 0)
            return;
        s.lineWidth = qn::ctl::StampLineWidthOfChoice(static_cast<int>(index));
        break;
    }
    // Returning here, like the early returns above, skips the apply below; only a case that ends
    // in break has changed the settings.
    default: return;
    }
    m_owner.ApplyIfPreview();
}

bool CStampDesignPage::OnDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlID == static_cast<UINT>(kColour)) {
        DrawColourButton(item, m_owner.Working().lineColor);
        return true;
    }
    // Windows sends itemID -1 for a list without entries, where there is no design to draw.
    if (item.CtlID != static_cast<UINT>(kDesigns) || item.itemID == static_cast<UINT>(-1))
        return false;
    // The background is filled on each draw, so a changed selection or direction leaves nothing of
    // the earlier picture.
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    DrawStampDesign(item.hDC, item.rcItem, stamppage::DesignOfListIndex(static_cast<int>(item.itemID)),
                    m_owner.Working().direction != 1, m_owner.Working().lineColor);
    return true;
}

// ---- 項目文字列 ----

void CStampTextPage::Refresh() {
    // Setting the text of an edit control sends EN_CHANGE at once. Without the flag each row
    // filled here would be written back and applied as if it had been typed.
    m_loading = true;
    const qn::ctl::StampSettings& s = m_owner.Working();
    Check(m_window, kNameFirst, s.pattern == 1);
    Check(m_window, kNameSplit, s.nameSpacing != 0);
    Check(m_window, kKanjiNumerals, s.numberToKanji != 0);
    for (int row = 0; row < stamppage::kRows; ++row)
        ::SetDlgItemTextW(m_window, kEdits[row], qn::misc::ToWide(s.slots[static_cast<std::size_t>(row)].text).c_str());
    ::EnableWindow(::GetDlgItem(m_window, kLookUp), GetCardPostalFiller() ? TRUE : FALSE);
    m_loading = false;
}

void CStampTextPage::OnCommand(int id, int code) {
    if (m_loading)
        return;
    qn::ctl::StampSettings& s = m_owner.Working();
    if (const int row = StampRowOf(kEdits, id); row >= 0) {
        if (code != EN_CHANGE)
            return;
        // EN_CHANGE comes with each change of the text, so the settings, and the card under
        // preview, follow the typing.
        s.slots[static_cast<std::size_t>(row)].text = qn::misc::ToU16(StampFieldText(m_window, id));
        m_owner.ApplyIfPreview();
        return;
    }
    if (code != BN_CLICKED)
        return;
    switch (id) {
    case kNameFirst: s.pattern = Checked(m_window, id) ? 1 : 0; break;
    case kKanjiNumerals: s.numberToKanji = Checked(m_window, id) ? 1 : 0; break;
    case kNameSplit:
        s.nameSpacing = Checked(m_window, id) ? 1 : 0;
        // Splitting brings the two names' alignments into line at once. Clearing the switch leaves
        // the alignments as they then are.
        if (s.nameSpacing)
            AlignStampNames(s);
        break;
    case kFromSender:
        // The texts go into the settings first and reach the edits through Refresh; the break then
        // applies them once for all rows.
        LoadStampDefaultTexts(s, m_owner.Sender());
        Refresh();
        break;
    // LookUp applies for itself, and only when it has filled something in, so the common apply
    // below is passed over.
    case kLookUp: LookUp(); return;
    default: return;
    }
    m_owner.ApplyIfPreview();
}

void CStampTextPage::LookUp() {
    const CardPostalFiller& filler = GetCardPostalFiller();
    if (!filler)
        return;
    qn::ctl::StampSettings& s = m_owner.Working();
    // The filler works on a copy of the postal code and the two address lines. If it returns
    // false, the settings stay untouched.
    CardPostalFill fill;
    fill.postalCode = s.slots[0].text;
    fill.line1 = s.slots[1].text;
    fill.line2 = s.slots[2].text;
    if (!filler(fill))
        return;
    s.slots[0].text = fill.postalCode;
    s.slots[1].text = fill.line1;
    s.slots[2].text = fill.line2;
    Refresh();
    m_owner.ApplyIfPreview();
}

// ---- フォント ----

void CStampFontPage::OnInit() {
    CQxFontList fonts;
    // The font list counts from 1, so the loop runs up to and including GetCount. If the
    // enumeration fails the lists start empty, and SelectFace still adds the faces the stamp uses.
    if (fonts.Enumerate(kQxFontsTrueType | kQxFontsNoVertical, 0, 0, 0))
        for (int i = 1; i <= fonts.GetCount(); ++i) {
            std::wstring name;
            fonts.GetName(i, name);
            m_faces.push_back(name);
        }
    for (int row = 0; row < stamppage::kRows; ++row) {
        HWND list = ::GetDlgItem(m_window, kFaces[row]);
        for (const std::wstring& face : m_faces)
            ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
    }
}

void CStampFontPage::SelectFace(int row, const std::u16string& face) {
    HWND list = ::GetDlgItem(m_window, kFaces[row]);
    const std::wstring name = qn::misc::ToWide(face);
    // Starting at -1 searches the whole list. An empty name that is not found keeps the negative
    // result, which clears the selection.
    LRESULT found = ::SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
    if (found < 0 && !name.empty()) {
        // A face this machine lacks stays the stamp's: listed under its name.
        found = ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void CStampFontPage::Refresh() {
    m_loading = true;
    const qn::ctl::StampSettings& s = m_owner.Working();
    for (int row = 0; row < stamppage::kRows; ++row) {
        const qn::ctl::StampSlot& slot = s.slots[static_cast<std::size_t>(row)];
        SelectFace(row, slot.faceName);
        Check(m_window, kFirstSwitch[row], slot.bold);
        Check(m_window, kSecondSwitch[row], slot.italic);
    }
    m_loading = false;
}

void CStampFontPage::OnCommand(int id, int code) {
    if (m_loading)
        return;
    qn::ctl::StampSettings& s = m_owner.Working();
    // Read for each command, so ticking the box changes nothing by itself; it only widens the next
    // change to all rows.
    const bool all = Checked(m_window, stamppage::kAllRows);
    if (const int row = StampRowOf(kFaces, id); row >= 0) {
        if (code != CBN_SELCHANGE)
            return;
        const std::wstring face = StampComboChoice(m_window, id, code);
        if (face.empty())
            return;
        for (int r = 0; r < stamppage::kRows; ++r)
            if (all || r == row)
                s.slots[static_cast<std::size_t>(r)].faceName = qn::misc::ToU16(face);
        if (all) {
            // The other rows' lists must show the new face too. SelectFace also adds it to a list
            // that does not have it yet.
            m_loading = true;
            for (int r = 0; r < stamppage::kRows; ++r)
                SelectFace(r, qn::misc::ToU16(face));
            m_loading = false;
        }
        m_owner.ApplyIfPreview();
        return;
    }
    // At most one of the two is a row, and that one decides between bold and italic: id 9541 is
    // kFirstSwitch[2], so it sets bold for row 2.
    const int first = StampRowOf(kFirstSwitch, id), second = StampRowOf(kSecondSwitch, id);
    if ((first < 0 && second < 0) || code != BN_CLICKED)
        return;
    // With all rows chosen, each takes the state of the box just clicked; the rows are not toggled
    // one by one, so they end up alike.
    const bool on = Checked(m_window, id);
    for (int r = 0; r < stamppage::kRows; ++r) {
        if (!all && r != (first >= 0 ? first : second))
            continue;
        qn::ctl::StampSlot& slot = s.slots[static_cast<std::size_t>(r)];
        (first >= 0 ? slot.bold : slot.italic) = on;
        Check(m_window, first >= 0 ? kFirstSwitch[r] : kSecondSwitch[r], on);
    }
    m_owner.ApplyIfPreview();
}

// ---- サイズ・字間 ----

void CStampSizePage::OnInit() {
    for (int row = 0; row < stamppage::kRows; ++row) {
        HWND spacing = ::GetDlgItem(m_window, kSpacings[row]);
        // Offers 0 to 200 percent in steps of ten. Other percentages can be typed, since
        // TakeSpacing reads the field's text.
        for (int i = 0; i < kStampSpacingSteps; ++i)
            ::SendMessageW(spacing, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(i * 10).c_str()));
        ::SendDlgItemMessageW(m_window, kSizes[row], CB_LIMITTEXT, 6, 0);
    }
}

// Rebuilds the size list because its entries are worded in the current unit, then writes the
// fields from the slot, replacing whatever was typed. Callers hold m_loading meanwhile.
void CStampSizePage::ShowRow(int row) {
    const qn::ctl::StampSlot& slot = m_owner.Working().slots[static_cast<std::size_t>(row)];
    HWND size = ::GetDlgItem(m_window, kSizes[row]);
    ::SendMessageW(size, CB_RESETCONTENT, 0, 0);
    for (int tenths : {80, 90, 100, 105, 110, 120, 140, 160, 180, 200, 220, 240, 260, 280, 360, 480, 720})
        ::SendMessageW(size, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(textformat::StandardSizeText(tenths, m_unit).c_str()));
    ::SetWindowTextW(size, textformat::SizeText(slot.charSize, m_unit).c_str());
    ::SetDlgItemTextW(m_window, kUnits[row], textformat::UnitLabel(m_unit));
    ::SetDlgItemTextW(m_window, kSpacings[row],
                      std::to_wstring(stamppage::SpacingPercent(slot.charSpace, slot.charSize)).c_str());
    // Spread text sets its own spacing.
    ::EnableWindow(::GetDlgItem(m_window, kSpacings[row]), slot.charAlign != 3 ? TRUE : FALSE);
}

void CStampSizePage::Refresh() {
    m_loading = true;
    for (int row = 0; row < stamppage::kRows; ++row)
        ShowRow(row);
    m_loading = false;
}

// Text that gives no size leaves the slot as it was, so a field emptied while typing does no harm
// to the setting. An accepted size takes the spacing along in proportion.
void CStampSizePage::TakeSize(int row, const std::wstring& text) {
    if (const std::optional<std::int32_t> size = stamppage::ReadStampSize(text, m_unit))
        stamppage::ResizeSlot(m_owner.Working().slots[static_cast<std::size_t>(row)], *size);
}

void CStampSizePage::TakeSpacing(int row, const std::wstring& text) {
    qn::ctl::StampSlot& slot = m_owner.Working().slots[static_cast<std::size_t>(row)];
    wchar_t* end = nullptr;
    // When no digits are found, end stays at the start and the old spacing is kept, as it is for a
    // negative number. Anything after the digits is ignored.
    const long percent = std::wcstol(text.c_str(), &end, 10);
    if (end == text.c_str() || percent < 0)
        return;
    // Capped at 1000 percent before the cast. The stored value is a length, not the percentage: 25
    // at size 400 is stored as 100.
    slot.charSpace = stamppage::SpacingOfPercent(static_cast<std::int32_t>(std::min(percent, 1000L)), slot.charSize);
}

// Serves both the size and the spacing fields, with size saying which. The text is read once from
// the changed field and then converted separately for each row, so a common percentage still gives
// each row a spacing that fits its own size.
void CStampSizePage::FieldChanged(const int (&fields)[stamppage::kRows], int row, int code, bool size) {
    const std::wstring text = StampComboChoice(m_window, fields[row], code);
    const bool all = Checked(m_window, stamppage::kAllRows);
    m_loading = true;
    for (int r = 0; r < stamppage::kRows; ++r) {
        if (!all && r != row)
            continue;
        // The field being edited is not rewritten, which would disturb the caret while typing;
        // only the other rows receive the text.
        if (all && r != row)
            ::SetDlgItemTextW(m_window, fields[r], text.c_str());
        if (size)
            TakeSize(r, text);
        else
            TakeSpacing(r, text);
    }
    m_loading = false;
    // One apply after the loop, so a change to all rows reaches the frames in a single step.
    m_owner.ApplyIfPreview();
}

void CStampSizePage::NextUnit() {
    // Steps through the units and back to the first. Only the display changes, since the slots
    // keep their sizes in 0.01 mm.
    m_unit = (m_unit + 1) % textformat::kUnitCount;
    ::SendMessageW(m_window, WM_SETREDRAW, FALSE, 0);
    // Redrawing is off while all rows are refilled, to avoid flicker. Turning it on again does not
    // repaint by itself, hence the explicit RedrawWindow.
    Refresh();
    ::SendMessageW(m_window, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
}

void CStampSizePage::OnCommand(int id, int code) {
    if (m_loading)
        return;
    // A click on the unit label of one row changes the unit of every row, as the page has a single
    // m_unit.
    if (StampRowOf(kUnits, id) >= 0) {
        if (code == BN_CLICKED)
            NextUnit();
        return;
    }
    if (const int row = StampRowOf(kSizes, id); row >= 0) {
        if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) {
            FieldChanged(kSizes, row, code, true);
        } else if (code == CBN_KILLFOCUS) {
            // Only on leaving the field is its text replaced by the stored size, so half-typed
            // input is left alone. Text that was refused gives way to the last good size, and one
            // below the limit shows as 1 mm.
            m_loading = true;
            ShowRow(row);
            m_loading = false;
        }
        return;
    }
    if (const int row = StampRowOf(kSpacings, id); row >= 0 && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE))
        FieldChanged(kSpacings, row, code, false);
}

// ---- 文字揃え ----

void CStampAlignPage::Refresh() {
    m_loading = true;
    const qn::ctl::StampSettings& s = m_owner.Working();
    // The lists are rebuilt on each refresh because the direction, which the design page can
    // change, decides their wording.
    const std::vector<const wchar_t*> words = stamppage::AlignmentWords(s.direction);
    for (int row = 0; row < stamppage::kRows; ++row) {
        HWND list = ::GetDlgItem(m_window, kLists[row]);
        ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
        for (const wchar_t* word : words)
            ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(word));
        // The stored value doubles as the list index. One outside 0-3 is shown as the first entry,
        // without changing the setting.
        const std::int32_t align = s.slots[static_cast<std::size_t>(row)].charAlign;
        ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(align >= 0 && align <= 3 ? align : 0), 0);
    }
    // With the name split the second name follows the first.
    ::EnableWindow(::GetDlgItem(m_window, kLists[4]), s.nameSpacing != 0 ? FALSE : TRUE);
    m_loading = false;
}

void CStampAlignPage::OnCommand(int id, int code) {
    const int row = StampRowOf(kLists, id);
    if (m_loading || row < 0 || code != CBN_SELCHANGE)
        return;
    qn::ctl::StampSettings& s = m_owner.Working();
    const LRESULT choice = ::SendDlgItemMessageW(m_window, id, CB_GETCURSEL, 0, 0);
    if (choice < 0)
        return;
    const bool all = Checked(m_window, stamppage::kAllRows);
    for (int r = 0; r < stamppage::kRows; ++r) {
        if (!all && r != row)
            continue;
        s.slots[static_cast<std::size_t>(r)].charAlign = static_cast<std::int32_t>(choice);
        // Must follow the assignment above, so that the row's new value is in place. When all rows
        // are set, a later name row is overwritten in turn, so the names are aligned again after
        // it.
        if (IsStampNameRow(r) && s.nameSpacing != 0)
            AlignStampNames(s);
    }
    // Shows the rows changed along with the chosen one, whether through the all-rows box or by
    // AlignStampNames.
    Refresh();
    m_owner.ApplyIfPreview();
}

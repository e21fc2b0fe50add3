/*
 * Runs an editable font combo whose rows are, from the top, the recent fonts, a separator and the
 * full list; the first two exist only once a font has been remembered. m_nPosition counts all rows
 * from 1, and LogicalIndex turns it into an index in the full list for events and properties.
 * Notifications update m_current, MakeCurrent reports the change, and an accepted close calls
 * RememberRecent, which shifts the rows. Opening sets m_nClosing to 2, and each close then marks
 * it to hold back a directly following close of the other kind.
 */
#include "controls/list/QNFontInformationCombo.h"
#include "uilib/controls/DispatchParams.h"

#include <cwchar>

#include "controls/list/ListMessages.h"
#include "controls/list/StylePainter.h"
#include "framework/FwPropExchange.h"
#include "uilib/text/WideString.h"

FW_IMPLEMENT_DYNAMIC(CQNFontInformationCombo, CQNFontInformationBase)

namespace {
constexpr UINT kSeparatorName = 65508;
constexpr int kSeparatorRuledLine = 7;
}  // namespace

CQNFontInformationCombo::CQNFontInformationCombo() : CQNFontInformationBase(true) {
    m_nVisibleRows = 15;
    // The field is the same height on every platform.
    m_bOldPlatform = false;
}

void CQNFontInformationCombo::OnAttached() {
    CQNFontInformationBase::OnAttached();
    ::SetWindowTextW(m_hWnd, L"");
}

std::wstring CQNFontInformationCombo::FieldText() const {
    int length = ::GetWindowTextLengthW(m_hWnd);
    // One extra character makes room for the terminator; the resize then trims the string to what
    // was copied.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(m_hWnd, text.data(), length + 1)));
    return text;
}

bool CQNFontInformationCombo::RowName(int row, std::wstring& name) const {
    // The separator's own text is empty, so its name comes from the library's strings; false means
    // this method named nothing.
    if (RowData(row) != kSeparatorData)
        return false;
    name = LibraryText(kSeparatorName);
    return true;
}

void CQNFontInformationCombo::Reset() {
    // The base removes the recent rows and the separator with the rest, so the counters have to
    // return to zero with them.
    CQNFontInformationBase::Reset();
    m_nPosition = 0;
    m_nRecent = 0;
    m_nClosing = 2;
    m_current.clear();
}

int CQNFontInformationCombo::LogicalIndex(int position) const {
    if (m_nRecent == 0 || position <= 0)
        return position;
    // With two recent fonts the separator is position 3 and the full list starts at 4: 4 - 2 - 1 =
    // 1.
    if (position > m_nRecent + 1)
        return position - m_nRecent - 1;
    // A recent row is looked up by name below the separator, so m_current must already hold its
    // name. With two recent fonts, a match at row 3 gives 3 - 2 = 1.
    int row = FindRowPrefix(m_current, m_nRecent);
    return row < 0 ? 0 : row - m_nRecent;
}

int CQNFontInformationCombo::FindRecentPrefix(const std::wstring& name) const {
    int row = FindRowPrefix(name);
    return row >= 0 && row < m_nRecent ? row : -1;
}

// Set m_current before calling: the event sends it and LogicalIndex may search for it. Row -1
// gives position 0.
void CQNFontInformationCombo::MakeCurrent(int row) {
    m_nPosition = row + 1;
    m_xDispatch.FireEvent(kEventChange, kI4Text, static_cast<long>(LogicalIndex(m_nPosition)),
                          WideToCp932(m_current).c_str());
}

void CQNFontInformationCombo::RememberRecent(int row) {
    LPARAM data = RowData(row);
    std::wstring name = RowText(row);
    // Rows without type bits and the separator are not remembered, and a font already among the
    // recent ones keeps its place.
    if (data == 0 || data == kSeparatorData || FindRecentPrefix(name) >= 0)
        return;
    // The first recent font brings the separator along; it goes in first so that the name lands
    // above it.
    if (m_nRecent == 0)
        InsertRow(0, L"", kSeparatorData);
    InsertRow(0, name.c_str(), data);
    ++m_nRecent;
    if (m_nRecent > kMostRecent) {
        // With six recent fonts in rows 0 to 5, row 5 is the oldest and goes.
        DeleteRow(kMostRecent);
        --m_nRecent;
    }
    // The new row is the topmost match, so this selects row 0, which is position 1.
    SetCurSel(FindRowPrefix(name));
    m_nPosition = 1;
}

void CQNFontInformationCombo::SetCurrentIndex(long n) {
    if (n < -1 || n == CurSel() + 1)
        return;
    // With two recent fonts, logical index 1 is row 1 + 2 = 3; with none it is row 0.
    int row = m_nRecent ? static_cast<int>(n) + m_nRecent : static_cast<int>(n) - 1;
    std::wstring text = row >= 0 ? RowText(row) : std::wstring();
    // The search runs from the top, so a font that is also recent is selected in its recent row;
    // LogicalIndex maps it back for the event.
    int found = FindRowPrefix(text);
    SetCurSel(found);
    ::SetWindowTextW(m_hWnd, text.c_str());
    m_current = text;
    MakeCurrent(found);
}

bool CQNFontInformationCombo::OnCommandCode(UINT code) {
    switch (code) {
    case CBN_SELCHANGE: {
        int row = CurSel();
        // With two recent fonts the separator is row 2: coming up from row 3 ends on row 1, coming
        // down from row 1 ends on row 3.
        if (IsDroppedDown() && m_nRecent > 0 && row == m_nRecent) {
            // The separator is never the choice: step over it the way the
            // highlight was going.
            row = m_nHot > row ? row - 1 : row + 1;
            SetCurSel(row);
        }
        if (row + 1 != m_nPosition && row >= 0) {
            m_current = RowText(row);
            MakeCurrent(row);
            ::SetWindowTextW(m_hWnd, m_current.c_str());
        }
        return true;
    }
    case CBN_DROPDOWN:
        // Keeps the text the list opened with, which a cancel looks up to restore the selection.
        m_current = FieldText();
        m_nClosing = 2;
        m_xDispatch.FireEvent(kEventDropDown, kNoParams);
        return true;
    case CBN_SELENDOK: {
        int row = CurSel();
        if (row >= 0)
            m_current = RowText(row);
        // An empty name here is the separator's, so the row last drawn highlighted is taken
        // instead. Starting at m_nHot - 1 makes m_nHot the first row tried.
        if (row >= 0 && m_current.empty() && m_nHot >= 0) {
            m_current = RowText(m_nHot);
            row = FindRowPrefix(m_current, m_nHot - 1);
            SetCurSel(row);
        }
        if (row >= 0 && row + 1 != m_nPosition)
            MakeCurrent(row);
        if (m_nPosition != 0 && IsDroppedDown() && m_nClosing != 1) {
            // This can shift the rows and reset m_nPosition, so the event's index is worked out
            // afterwards.
            RememberRecent(CurSel());
            m_xDispatch.FireEvent(kEventClosed, kI4TextBool, static_cast<long>(LogicalIndex(m_nPosition)),
                                  WideToCp932(m_current).c_str(), VARIANT_TRUE);
        }
        m_nClosing = 0;
        return true;
    }
    case CBN_SELENDCANCEL: {
        int row = FindRowPrefix(m_current);
        SetCurSel(row);
        if (row >= 0 && row + 1 != m_nPosition)
            MakeCurrent(row);
        if (m_nPosition != 0 && IsDroppedDown() && m_nClosing != 0)
            m_xDispatch.FireEvent(kEventClosed, kI4TextBool, static_cast<long>(LogicalIndex(m_nPosition)),
                                  WideToCp932(m_current).c_str(), VARIANT_FALSE);
        m_nClosing = 1;
        return true;
    }
    default:
        return false;
    }
}

void CQNFontInformationCombo::DrawItem(const DRAWITEMSTRUCT& item) {
    // With no item there is no row data to compare, so the base draws the empty field as well.
    if (item.itemID == static_cast<UINT>(-1) || static_cast<LPARAM>(item.itemData) != kSeparatorData) {
        CQNFontInformationBase::DrawItem(item);
        return;
    }
    const RECT& row = item.rcItem;
    StylePainter::FillSolid(item.hDC, row, ::GetSysColor(COLOR_WINDOW));
    StylePainter::DrawRuledLine(item.hDC, row.left + 5, row.right - 5, (row.top + row.bottom) / 2,
                                kSeparatorRuledLine, ::GetSysColor(COLOR_WINDOWTEXT));
}

HRESULT CQNFontInformationCombo::GetProperty(DISPID id, VARTYPE type, void* value) {
    switch (id) {
    case kDispCurrentIndex:
        StoreLong(value, LogicalIndex(CurSel() + 1));
        return S_OK;
    case kDispText:
        if (value)
            *static_cast<CString*>(value) = WideToCp932(FieldText()).c_str();
        return S_OK;
    default:
        return CQNFontInformationBase::GetProperty(id, type, value);
    }
}

HRESULT CQNFontInformationCombo::PutProperty(DISPID id, VARTYPE type, va_list args) {
    if (id != kDispText)
        return CQNFontInformationBase::PutProperty(id, type, args);
    // A null pointer counts as empty text. Only the field is set: no row is selected and no event
    // fired here.
    const char* text = va_arg(args, const char*);
    ::SetWindowTextW(m_hWnd, Cp932ToWide(text ? text : "").c_str());
    return S_OK;
}

void CQNFontInformationCombo::LoadProperties(CFwPropExchange* px) {
    LoadLegacyProperties(px, 0x10002);
    // The field's text goes in so that saving can write it; only loading writes the result back to
    // the window.
    CString text = WideToCp932(FieldText()).c_str();
    px->ExchangeProp("TextString", VT_BSTR, &text);
    if (px->IsLoading())
        ::SetWindowTextW(m_hWnd, Cp932ToWide(static_cast<const char*>(text)).c_str());
}

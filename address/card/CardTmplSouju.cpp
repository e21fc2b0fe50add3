/*
 * Shows send and receive marks for a span of years, one row per kind, and writes a clicked mark
 * straight to the record. m_kinds, m_position and m_firstYear decide what a cell stands for, and
 * m_marks caches the values on display. Derived classes override RefreshKinds or SetFirstKind to
 * drive their own selectors. A new position or first year ends in LoadRecord, if there is a card,
 * which refills cache and buttons.
 */
#include "address/card/CardTmplSouju.h"

#include "address/card/CardEntryHost.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"

BOOL CCardTmplSouju::OnInitDialog()
{
    CCardChild::OnInitDialog();
    // One entry per button: 5 rows over 3 years need 30. LoadRecord returns false until this is
    // sized.
    m_marks.assign(static_cast<size_t>(m_rows * m_years * 2), kMimaiNone);
    const int start = Container() && Container()->MimaiYear() ? Container()->MimaiYear() : ThisCardYear();
    m_firstYear = ClampFirstMimaiYear(start, m_years, ThisCalendarYear());
    ShowYears();
    RefreshKinds();
    return FALSE;
}

int CCardTmplSouju::KindOfRow(int row) const
{
    // With m_position 6, row 2 is position 7, held at index 6. Rows past m_rowsShown or past the
    // last kind give 0.
    const int position = m_position + row - 1;
    return row >= 1 && row <= m_rowsShown && position >= 1 && position <= static_cast<int>(m_kinds.size())
               ? m_kinds[static_cast<size_t>(position - 1)].id
               : 0;
}

void CCardTmplSouju::RefreshKinds()
{
    m_kinds = ReadMimaiKinds();
    // The list may have become shorter; a position beyond its end falls back to the first kind.
    if (m_position > static_cast<int>(m_kinds.size()))
        m_position = 1;
    for (int row = 1; row <= m_rows; ++row)
        for (int i = 0; i < m_years * 2; ++i)
            ::EnableWindow(::GetDlgItem(m_hWnd, RowBase(row) + i), !m_kinds.empty());
    // The focus moves only if it was already inside this page, so a refresh doesn't take it from
    // another window.
    HWND focus = ::GetFocus();
    if (focus && ::IsChild(m_hWnd, focus))
        ::SetFocus(::GetDlgItem(m_hWnd, kFirstMark));
}

void CCardTmplSouju::SetFirstKind(int position)
{
    m_position = position;
    if (Container())
        LoadRecord(Container()->RecordId());
}

void CCardTmplSouju::ShowYears()
{
    for (int j = 0; j < m_years; ++j)
        SetItemControlText(::GetDlgItem(m_hWnd, kFirstYearLabel + j), MimaiYearLabel(m_firstYear + j));
    // An arrow is enabled only while a step in its direction would change the first year.
    for (const int id : {kEarlier, kLater})
        ::EnableWindow(::GetDlgItem(m_hWnd, id),
                       StepFirstMimaiYear(m_firstYear, id == kEarlier ? -1 : 1,
                                          LatestFirstMimaiYear(m_years, ThisCalendarYear())) != m_firstYear);
}

bool CCardTmplSouju::LoadRecord(int rid)
{
    if (m_marks.empty())
        return false;
    for (int row = 1; row <= m_rows; ++row) {
        const int kind = KindOfRow(row);
        for (int j = 0; j < m_years; ++j) {
            ADLT_MIMAI_DATA cell{m_firstYear + j, 0, 0};
            // The blank record has no marks yet.
            if (kind && !IsNullRecord(rid) && ADL_GetMimaiDataOne(rid, kind, m_firstYear + j, &cell) != 0)
                cell = {m_firstYear + j, 0, 0};
            if (!kind)
                cell = {m_firstYear + j, 0, 0};
            // Send marks sit at even offsets, receive marks at odd ones: the third year (j = 2)
            // uses 4 and 5.
            Mark(row, 2 * j) = cell.send;
            Mark(row, 2 * j + 1) = cell.receive;
        }
        for (int i = 0; i < m_years * 2; ++i)
            SetItemControlText(::GetDlgItem(m_hWnd, RowBase(row) + i), MimaiMarkText(Mark(row, i)));
    }
    if (Container())
        Container()->SetMimaiYear(m_firstYear);
    return true;
}

void CCardTmplSouju::OnMarkClicked(int row, int offset)
{
    const int kind = KindOfRow(row);
    CCardEntryHost* card = Container();
    // A row without a kind has nothing to write to, and clicks are ignored while the card is not
    // ready.
    if (!kind || !card || !card->IsReady())
        return;
    // Offset 3 means the second year, receive mark.
    const int year = m_firstYear + offset / 2;
    const bool send = offset % 2 == 0;
    // Position m_position + row - 1, less one for the zero-based vector. The non-zero kind above
    // proves that the index is in range.
    const MimaiKindInfo& info = m_kinds[static_cast<size_t>(m_position + row - 2)];
    const int mark = NextMimaiMark(Mark(row, offset), info.acceptsMourning);
    Mark(row, offset) = mark;
    SetItemControlText(::GetDlgItem(m_hWnd, RowBase(row) + offset), MimaiMarkText(mark));
    card->WriteOutsideItems([&](std::int32_t rid) { return WriteMimaiMark(rid, kind, year, send, mark); });
}

BOOL CCardTmplSouju::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    for (int row = 1; row <= m_rows; ++row) {
        // Row bases lie 100 apart, so ranges of this width don't overlap: id 24800 is row 2,
        // offset 3.
        const int offset = id - RowBase(row);
        if (offset >= 0 && offset < m_years * 2) {
            if (code == BN_CLICKED)
                OnMarkClicked(row, offset);
            return TRUE;
        }
    }
    if ((id == kEarlier || id == kLater) && code == BN_CLICKED) {
        const int first = StepFirstMimaiYear(m_firstYear, id == kEarlier ? -1 : 1,
                                             LatestFirstMimaiYear(m_years, ThisCalendarYear()));
        if (first != m_firstYear) {
            m_firstYear = first;
            ShowYears();
            if (Container())
                LoadRecord(Container()->RecordId());
        }
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}

LRESULT CCardTmplSouju::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // RefreshKinds is virtual, so this also refills a derived class's selector.
    if (msg == kMsgEngineEvent && wParam == 5) {
        RefreshKinds();
        return 0;
    }
    // A mark changed elsewhere (the list's send/receive columns).
    if (msg == kMsgItemChanged && (lParam == 2 || lParam == 3) && Container())
        LoadRecord(Container()->RecordId());
    return CCardChild::WindowProc(msg, wParam, lParam);
}

#include "address/card/CardTmplSoujuMini.h"

#include "address/card/CardEntryHost.h"
#include "address/card/core/RecordItems.h"
#include "addressbook/Adl.h"

BOOL CCardTmplSoujuMini::OnInitDialog()
{
    CCardChild::OnInitDialog();
    const int start = Container() && Container()->MimaiYear() ? Container()->MimaiYear() : ThisCalendarYear();
    m_firstYear = ClampFirstMimaiYear(start, kYears, ThisCalendarYear());
    ShowYears();
    RefreshKinds();
    return FALSE;
}

int CCardTmplSoujuMini::KindShown() const
{
    return m_position >= 1 && m_position <= static_cast<int>(m_kinds.size())
               ? m_kinds[static_cast<size_t>(m_position - 1)].id
               : 0;
}

void CCardTmplSoujuMini::RefreshKinds()
{
    m_kinds = ReadMimaiKinds();
    HWND list = ::GetDlgItem(m_hWnd, kKindList);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const MimaiKindInfo& kind : m_kinds)
        ::SendMessageW(list, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(std::wstring(kind.name.begin(), kind.name.end()).c_str()));
    if (m_position > static_cast<int>(m_kinds.size()))
        m_position = 1;
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(m_position - 1), 0);
    for (int i = 0; i < kYears * 2; ++i)
        ::EnableWindow(::GetDlgItem(m_hWnd, kFirstMark + i), !m_kinds.empty());
    if (Container())
        LoadRecord(Container()->RecordId());
}

void CCardTmplSoujuMini::ShowYears()
{
    for (int j = 0; j < kYears; ++j)
        SetItemControlText(::GetDlgItem(m_hWnd, kFirstYearLabel + j), MimaiYearLabel(m_firstYear + j));
    ::EnableWindow(::GetDlgItem(m_hWnd, kEarlier), m_firstYear > kFirstMimaiYear);
    ::EnableWindow(::GetDlgItem(m_hWnd, kLater), m_firstYear + kYears - 1 < LastMimaiYear(ThisCalendarYear()));
}

bool CCardTmplSoujuMini::LoadRecord(int rid)
{
    const int kind = KindShown();
    for (int j = 0; j < kYears; ++j) {
        ADLT_MIMAI_DATA cell{m_firstYear + j, 0, 0};
        // The blank record has no marks yet.
        if (kind && !IsNullRecord(rid) && ADL_GetMimaiDataOne(rid, kind, m_firstYear + j, &cell) != 0)
            cell = {m_firstYear + j, 0, 0};
        m_marks[2 * j] = cell.send;
        m_marks[2 * j + 1] = cell.receive;
    }
    for (int i = 0; i < kYears * 2; ++i)
        SetItemControlText(::GetDlgItem(m_hWnd, kFirstMark + i), MimaiMarkText(m_marks[i]));
    if (Container())
        Container()->SetMimaiYear(m_firstYear);
    return true;
}

void CCardTmplSoujuMini::OnMarkClicked(int button)
{
    const int kind = KindShown();
    CCardEntryHost* card = Container();
    if (!kind || !card || !card->IsReady())
        return;
    const int offset = button - kFirstMark;
    const int year = m_firstYear + offset / 2;
    const bool send = offset % 2 == 0;
    const int mark = NextMimaiMark(m_marks[offset], m_kinds[static_cast<size_t>(m_position - 1)].acceptsMourning);
    m_marks[offset] = mark;
    SetItemControlText(::GetDlgItem(m_hWnd, button), MimaiMarkText(mark));
    card->WriteOutsideItems([&](std::int32_t rid) { return WriteMimaiMark(rid, kind, year, send, mark); });
}

BOOL CCardTmplSoujuMini::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id >= kFirstMark && id < kFirstMark + kYears * 2) {
        if (code == BN_CLICKED)
            OnMarkClicked(id);
        return TRUE;
    }
    if ((id == kEarlier || id == kLater) && code == BN_CLICKED) {
        const int first = ClampFirstMimaiYear(m_firstYear + (id == kEarlier ? -1 : 1), kYears, ThisCalendarYear());
        if (first != m_firstYear) {
            m_firstYear = first;
            ShowYears();
            if (Container())
                LoadRecord(Container()->RecordId());
        }
        return TRUE;
    }
    if (id == kKindList && code == CBN_SELCHANGE) {
        m_position = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kKindList, CB_GETCURSEL, 0, 0)) + 1;
        if (Container())
            LoadRecord(Container()->RecordId());
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}

LRESULT CCardTmplSoujuMini::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kMsgEngineEvent && wParam == 5) {
        RefreshKinds();
        return 0;
    }
    // A mark changed elsewhere (the list's send/receive columns).
    if (msg == kMsgItemChanged && (lParam == 2 || lParam == 3) && Container())
        LoadRecord(Container()->RecordId());
    return CCardChild::WindowProc(msg, wParam, lParam);
}

#include "address/assist/CandidatePopup.h"

#include <commctrl.h>

#include <algorithm>

#include "address/assist/EntryHelper.h"

namespace {

// Widths of many texts in the list's font, measured on one device context
// (asking the list for each one costs a context per text).
class CTextMeasure {
public:
    explicit CTextMeasure(HWND list) : m_list(list), m_dc(::GetDC(list)) {
        if (m_dc)
            m_old = ::SelectObject(m_dc, reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    }
    ~CTextMeasure() {
        if (!m_dc)
            return;
        ::SelectObject(m_dc, m_old);
        ::ReleaseDC(m_list, m_dc);
    }
    CTextMeasure(const CTextMeasure&) = delete;
    CTextMeasure& operator=(const CTextMeasure&) = delete;

    int Width(const std::u16string& text) const {
        SIZE size{};
        if (!m_dc || text.empty() ||
            !::GetTextExtentPoint32W(m_dc, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()), &size))
            return 0;
        return size.cx;
    }

private:
    HWND m_list;
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
};

}  // namespace

CCandidatePopup::CCandidatePopup(UINT templateId, CEntryHelper& helper, int fontSize)
    : CQxDialog(templateId), m_helper(helper), m_templateId(templateId)
{
    m_wDialogOptions |= kDialogNoWindowless | kDialogNoFactories;
    if (fontSize != 9)
        SetFontSizeOverride(static_cast<WORD>(fontSize));
}

bool CCandidatePopup::CreatePopup()
{
    // A window of its own, not a child of the page: it may stand over the
    // card's edge.
    SetStyleMasks(WS_POPUP, WS_CHILD);
    return Create(m_templateId, nullptr) && m_hWnd;
}

void CCandidatePopup::DestroyPopup()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

HWND CCandidatePopup::List() const { return m_hWnd ? ::GetDlgItem(m_hWnd, kList) : nullptr; }

BOOL CCandidatePopup::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    HWND list = List();
    ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_LEFT;
    column.cx = 50;
    wchar_t none[] = L"";
    wchar_t reading[] = L"ﾖﾐｶﾅ";
    column.pszText = none;
    ::SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    column.pszText = reading;
    ::SendMessageW(list, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
    RECT box{};
    ::GetWindowRect(m_hWnd, &box);
    m_width = box.right - box.left;
    m_height = box.bottom - box.top;
    return FALSE;
}

std::vector<std::pair<std::u16string, std::u16string>> CCandidatePopup::Rows() const { return m_rows; }

int CCandidatePopup::SelectedRow() const
{
    HWND list = List();
    return list ? static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)) : -1;
}

void CCandidatePopup::ClearRows()
{
    m_rows.clear();
    if (HWND list = List())
        ::SendMessageW(list, LVM_SETITEMCOUNT, 0, 0);
}

void CCandidatePopup::SetRows(const std::vector<std::pair<std::u16string, std::u16string>>& rows)
{
    HWND list = List();
    if (!list)
        return;
    m_rows = rows;
    int nameWidth = 0, readingWidth = 0;
    {
        const CTextMeasure measure(list);
        for (const auto& [name, reading] : m_rows) {
            nameWidth = std::max(nameWidth, measure.Width(name));
            readingWidth = std::max(readingWidth, measure.Width(reading));
        }
    }
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LVM_SETITEMCOUNT, m_rows.size(), 0);
    ::SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, nameWidth + 10);
    ::SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, readingWidth + 20);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    if (!m_rows.empty())
        SelectCandidate(0);
}

void CCandidatePopup::GiveRowText(NMLVDISPINFOW& request) const
{
    LVITEMW& item = request.item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0 || item.iItem < 0 ||
        static_cast<std::size_t>(item.iItem) >= m_rows.size())
        return;
    const auto& row = m_rows[static_cast<std::size_t>(item.iItem)];
    const std::u16string& text = item.iSubItem == 0 ? row.first : row.second;
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    std::copy_n(text.data(), length, reinterpret_cast<char16_t*>(item.pszText));
    item.pszText[length] = L'\0';
}

void CCandidatePopup::SelectCandidate(int index)
{
    HWND list = List();
    if (!list || index < 0)
        return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    ::SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
}

void CCandidatePopup::MoveSelection(int kind)
{
    HWND list = List();
    const int count = list ? static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) : 0;
    if (count == 0)
        return;
    const int current = SelectedRow();
    const int page = std::max(1, static_cast<int>(::SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0)));
    int next = 0;
    if (current >= 0) {
        switch (kind) {
        case 1: next = 0; break;
        case 2: next = count - 1; break;
        case 3: next = std::min(current + 1, count - 1); break;
        case 4: next = std::max(current - 1, 0); break;
        case 5: next = std::max(current + 1 - page, 0); break;
        case 6: next = std::min(current + page - 1, count - 1); break;
        default: next = current; break;
        }
    }
    SelectCandidate(next);
}

void CCandidatePopup::ShowAtField()
{
    if (!m_hWnd)
        return;
    // Owned by the field's window, so that it stays over the card.
    if (HWND field = m_helper.CurrentField())
        ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(::GetAncestor(field, GA_ROOT)));
    const POINT at = m_helper.GetPopupPosition(m_hWnd);
    ::SetWindowPos(m_hWnd, HWND_TOP, at.x, at.y, m_width, m_height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (HWND close = ::GetDlgItem(m_hWnd, kCloseButton))
        ::InvalidateRect(close, nullptr, TRUE);
}

void CCandidatePopup::HidePopup()
{
    Reset();
    ClearRows();
    if (m_hWnd)
        ::ShowWindow(m_hWnd, SW_HIDE);
    m_helper.NotifyPopupClosed();
}

LRESULT CCandidatePopup::OnKey(WPARAM vk)
{
    switch (vk) {
    case VK_TAB: {
        // The composition window stays where the field put it.
        return 1;
    }
    case VK_RETURN: Accept(); return 1;
    case VK_ESCAPE: HidePopup(); return 1;
    case VK_PRIOR: MoveSelection(5); return 1;
    case VK_NEXT: MoveSelection(6); return 1;
    case VK_END: MoveSelection(2); return 1;
    case VK_HOME: MoveSelection(1); return 1;
    case VK_UP: MoveSelection(4); return 1;
    case VK_DOWN: MoveSelection(3); return 1;
    case VK_LEFT:
    case VK_RIGHT:
        ::SendMessageW(List(), LVM_SCROLL, vk == VK_LEFT ? static_cast<WPARAM>(-7) : 7, 0);
        return 1;
    default: return 0;
    }
}

bool CCandidatePopup::IsOverClose() const
{
    HWND close = ::GetDlgItem(m_hWnd, kCloseButton);
    POINT cursor{};
    RECT box{};
    return close && ::GetCursorPos(&cursor) && ::GetWindowRect(close, &box) && ::PtInRect(&box, cursor);
}

BOOL CCandidatePopup::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kCloseButton && HIWORD(wParam) == BN_CLICKED) {
        HidePopup();
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void CCandidatePopup::OnOK() { Accept(); }
void CCandidatePopup::OnCancel() { HidePopup(); }

LRESULT CCandidatePopup::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case kMsgEntryHelper:
        switch (static_cast<int>(wParam)) {
        case kEntryCompositionEnded:
        case kEntryConverting:
        case kEntryHide: HidePopup(); return 0;
        case kEntryClear: Reset(); ClearRows(); return 0;
        case kEntryStart:
            if (lParam)
                SetQueryText(*reinterpret_cast<const std::u16string*>(lParam));
            return 0;
        case kEntryUpdate: return lParam ? Update(*reinterpret_cast<const qn::assist::CandidateRequest*>(lParam)) : 0;
        case kEntrySearch: return lParam ? Search(*reinterpret_cast<const qn::assist::CandidateRequest*>(lParam)) : 0;
        case kEntryKey: return OnKey(static_cast<WPARAM>(lParam));
        default: return 0;
        }
    case WM_MOUSEACTIVATE:
        // A click picks a row but leaves the focus in the field.
        return MA_NOACTIVATE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == kList && (header->code == NM_CLICK || header->code == NM_DBLCLK)) {
            Accept();
            return 0;
        }
        if (header && header->idFrom == kList && header->code == LVN_GETDISPINFOW) {
            GiveRowText(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
            return 0;
        }
        break;
    }
    case WM_NCHITTEST: {
        const LRESULT hit = CQxDialog::WindowProc(msg, wParam, lParam);
        if (hit == HTCLIENT && (::GetKeyState(VK_LBUTTON) & 0x8000) && !IsOverClose())
            return HTCAPTION;
        return hit;
    }
    case WM_DESTROY: {
        const LRESULT result = CQxDialog::WindowProc(msg, wParam, lParam);
        Reset();
        m_width = m_height = 0;
        return result;
    }
    default: break;
    }
    return CQxDialog::WindowProc(msg, wParam, lParam);
}

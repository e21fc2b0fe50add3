/*
 * Shows the icons of a file as bevelled cells in a list box and reports the chosen one by a
 * 1-based index. SetFileName replaces the rows: each icon handle goes into m_icons, which owns it,
 * and into the row's item data, from which DrawItem paints. The selection changes through
 * SetCurrentIndex or inside the list box, where WindowProc compares it before and after a message;
 * both fire kEventChange.
 */
#include "controls/list/QNIconDisplay.h"
#include "uilib/controls/DispatchParams.h"

#include <shellapi.h>

#include "controls/list/ListMessages.h"
#include "controls/list/StylePainter.h"
#include "framework/FwPropExchange.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/text/WideString.h"

FW_IMPLEMENT_DYNAMIC(CQNIconDisplay, CQNStyleControl)

namespace {
constexpr UINT kIconName = 65506;
constexpr int kVisibleCells = 5;

// The bottom and right edges are filled last and so take the corners they share with the others.
// Swapping the two colours turns a raised cell into a sunken one.
void Bevel(HDC dc, const RECT& r, int topLeft, int bottomRight) {
    COLORREF light = ::GetSysColor(topLeft), dark = ::GetSysColor(bottomRight);
    StylePainter::FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, light);
    StylePainter::FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, light);
    StylePainter::FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, dark);
    StylePainter::FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, dark);
}
}  // namespace

CQNIconDisplay::CQNIconDisplay()
    : CQNStyleControl(false), m_background(::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW))) {}

CQNIconDisplay::~CQNIconDisplay() {
    ReleaseIcons();
    ::DeleteObject(m_background);
}

void CQNIconDisplay::ReleaseIcons() {
    for (HICON icon : m_icons)
        ::DestroyIcon(icon);
    // Emptied so that the destructor's call can't destroy the same handles again.
    m_icons.clear();
}

// A null input context switches the IME off for this window, which takes no typed text.
void CQNIconDisplay::OnAttached() {
    // The cells follow the file, so no row height is set here.
    ImeAssociateContext(m_hWnd, nullptr);
}

void CQNIconDisplay::SetFileName(const std::wstring& name) {
    // The comparison ignores case, so the same name in other letters keeps the icons and fires
    // nothing.
    if (_wcsicmp(name.c_str(), m_fileName.c_str()) == 0)
        return;
    m_fileName = name;
    // The rows go first because their item data are the handles about to be destroyed.
    ResetRows();
    ReleaseIcons();
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    // Only a probe: null means the file has no icons and 1 that it is not an icon source. The
    // handle is destroyed because the loop below extracts the same icon again.
    HICON first = ::ExtractIconW(instance, name.c_str(), 0);
    if (first && first != reinterpret_cast<HICON>(1)) {
        ::DestroyIcon(first);
        // Cells are as tall as the client area and a fifth of its width: 200 pixels give columns
        // of 40. Redrawing stays off while rows are added, to avoid a repaint for each.
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        ::SendMessageW(m_hWnd, LB_SETITEMHEIGHT, 0, client.bottom);
        ::SendMessageW(m_hWnd, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(client.right / kVisibleCells), 0);
        ::SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);
        for (UINT i = 0;; ++i) {
            HICON icon = ::ExtractIconW(instance, name.c_str(), i);
            // An index past the last icon returns null, which ends the loop.
            if (!icon || icon == reinterpret_cast<HICON>(1))
                break;
            m_icons.push_back(icon);
            AddRow(L"", reinterpret_cast<LPARAM>(icon));
        }
        ::SendMessageW(m_hWnd, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
    // Runs even when no icon was found, so a new file name is always followed by an event with
    // index 0.
    SetCurSel(-1);
    m_xDispatch.FireEvent(kEventChange, kI4, 0L);
}

void CQNIconDisplay::SetCurrentIndex(long n) {
    // Setting the present index fires nothing. Otherwise 3 selects cell 2, and 0 clears the
    // selection.
    if (n < -1 || n == CurSel() + 1)
        return;
    SetCurSel(static_cast<int>(n) - 1);
    m_xDispatch.FireEvent(kEventChange, kI4, n);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CQNIconDisplay::RowName(int row, std::wstring& name) const {
    // The number is 1-based like the index property: row 4 is named with 5.
    name = LibraryText(kIconName) + std::to_wstring(row + 1);
    return true;
}

void CQNIconDisplay::DrawItem(const DRAWITEMSTRUCT& item) {
    auto icon = reinterpret_cast<HICON>(item.itemData);
    if (!icon || !item.hDC || item.itemID == static_cast<UINT>(-1))
        return;
    // Leaves one pixel at the left and top uncovered, where the list's background shows as a gap
    // between cells.
    RECT cell = {item.rcItem.left + 1, item.rcItem.top + 1, item.rcItem.right, item.rcItem.bottom};
    StylePainter::FillSolid(item.hDC, cell, ::GetSysColor(COLOR_BTNFACE));
    if (item.itemState & ODS_SELECTED) {
        Bevel(item.hDC, cell, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
        // The outline is drawn only when the focus itself changes, not on each repaint of the
        // selected cell.
        if ((item.itemState & ODS_FOCUS) && item.itemAction == ODA_FOCUS) {
            RECT inner = cell;
            ::InflateRect(&inner, -1, -1);
            HBRUSH outline = ::CreateSolidBrush(::GetSysColor(COLOR_HIGHLIGHT));
            ::FrameRect(item.hDC, &inner, outline);
            ::DeleteObject(outline);
        }
    } else {
        Bevel(item.hDC, cell, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    }
    // Centres the icon: in a cell from 1 to 40, one 32 wide starts at (41 - 32) / 2 = 4.
    int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);
    ::DrawIconEx(item.hDC, (cell.left + cell.right - cx) / 2, (cell.top + cell.bottom - cy) / 2, icon, cx, cy, 0,
                 nullptr, DI_NORMAL);
}

BOOL CQNIconDisplay::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The system doesn't free a brush returned here, so one is kept as a member and deleted in the
    // destructor.
    if (msg == WM_CTLCOLORLISTBOX) {
        ::SetBkColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(COLOR_BTNSHADOW));
        *result = reinterpret_cast<LRESULT>(m_background);
        return TRUE;
    }
    return CQNStyleControl::OnChildNotify(msg, wParam, lParam, result);
}

LRESULT CQNIconDisplay::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // Mouse, key and timer messages can make a list box move its own selection. LB_SETCURSEL is
    // not among them, so a change made by SetCurrentIndex isn't reported twice.
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_TIMER: {
        // The list box moves the selection itself; the change is reported here.
        int before = CurSel();
        // The list box acts within this call, so the second reading has to come after it.
        LRESULT result = CQNStyleControl::WindowProc(msg, wParam, lParam);
        int after = CurSel();
        if (after != before)
            m_xDispatch.FireEvent(kEventChange, kI4, static_cast<long>(after + 1));
        return result;
    }
    default:
        return CQNStyleControl::WindowProc(msg, wParam, lParam);
    }
}

HRESULT CQNIconDisplay::GetProperty(DISPID id, VARTYPE type, void* value) {
    switch (id) {
    case kDispFileName:
        if (value)
            *static_cast<CString*>(value) = WideToCp932(m_fileName).c_str();
        return S_OK;
    case kDispCurrentIndex:
        // No selection is -1, which reads as 0.
        StoreLong(value, CurSel() + 1);
        return S_OK;
    default:
        return CQNStyleControl::GetProperty(id, type, value);
    }
}

HRESULT CQNIconDisplay::PutProperty(DISPID id, VARTYPE type, va_list args) {
    switch (id) {
    case kDispFileName: {
        // A null pointer counts as an empty file name.
        const char* name = va_arg(args, const char*);
        SetFileName(Cp932ToWide(name ? name : ""));
        return S_OK;
    }
    case kDispCurrentIndex:
        SetCurrentIndex(va_arg(args, long));
        return S_OK;
    default:
        return CQNStyleControl::PutProperty(id, type, args);
    }
}

void CQNIconDisplay::LoadProperties(CFwPropExchange* px) {
    DWORD version = 0x10001;
    // The version is exchanged ahead of the base's properties.
    px->ExchangeVersion(version, 0x10001, TRUE);
    CQNStyleControl::LoadProperties(px);
}

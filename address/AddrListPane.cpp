#include "address/AddrListPane.h"

#include <algorithm>
#include <vector>

#include "address/AddressUndoGroup.h"
#include "address/card/core/RecordChange.h"
#include "addressbook/Adl.h"
#include "address/EngineValues.h"
#include "addressbook/win/AdlGridControl.h"
#include "addressbook/win/ListFont.h"
#include "framework/FwOleControlSite.h"
#include "ime/win/ImeLibrary.h"
#include "runtime/win/SprDispatch.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr UINT kEditorKey = WM_APP + 50;  // wParam: the key the editor passed on
constexpr DWORD kEngineFailure = 0x0F800001;
constexpr DWORD kNotADate = 0x0F80025C;
constexpr UINT kPictureCommand = 34778;
constexpr int kKindMark = 3;
constexpr int kKindDate = 4;
constexpr int kKindMimaiMark = 7;
constexpr int kKindPicture = 9;
constexpr int kItemRelation = 17;
constexpr int kItemFrontPrinted = 10;
constexpr int kItemBackPrinted = 11;

// The editor passes Enter, Escape, Tab and the vertical arrows to the pane.
LRESULT CALLBACK EditorProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR pane)
{
    if (msg == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS | DefSubclassProc(window, msg, wParam, lParam);
    if (msg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB || wParam == VK_UP ||
                              wParam == VK_DOWN)) {
        SendMessageW(reinterpret_cast<HWND>(pane), kEditorKey, wParam, 0);
        return 0;
    }
    if (msg == WM_CHAR && (wParam == '\r' || wParam == 27 || wParam == '\t'))
        return 0;  // handled at the key press; no beep
    return DefSubclassProc(window, msg, wParam, lParam);
}

std::u16string EditorText(HWND edit)
{
    const int length = GetWindowTextLengthW(edit);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(edit, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return std::u16string(text.begin(), text.end());
}

// The card follows the list's record once the cursor rests for 300 ms, so
// that moving quickly through the list does not reload it for every row.
constexpr UINT kCardFollowDelayMs = 300;
UINT_PTR g_followTimer = 0;
int g_followedRecord = -1;

void CALLBACK CardFollowTimer(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (timer == g_followTimer)
        g_followTimer = 0;
    const int rid = ADL_GetRidNow(1);
    if (rid != g_followedRecord) {
        g_followedRecord = rid;
        RefreshAllViews();
    }
}

void RestartCardFollowTimer()
{
    if (g_followTimer)
        KillTimer(nullptr, g_followTimer);
    g_followTimer = SetTimer(nullptr, 0, kCardFollowDelayMs, &CardFollowTimer);
}

}  // namespace

FW_BEGIN_MESSAGE_MAP(CAddrListPane, CFwWnd)
    FW_ON_WM_SIZE()
    FW_ON_WM_DESTROY()
    FW_ON_MESSAGE(qn::adl::kGridGotFocus, OnListGotFocus)
    FW_ON_MESSAGE(kEditorKey, OnEditorKey)
FW_END_MESSAGE_MAP()

FW_BEGIN_EVENTSINK_MAP(CAddrListPane, CFwWnd)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, 1, OnCellChanged, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, 2, OnActivate, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, 3, OnPositionChanged, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, -603, OnKeyPress, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, 5, OnImeStart, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, 8, OnCellClick, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, 4, OnColumnClick, nullptr)
FW_END_EVENTSINK_MAP()

CAddrListPane::CAddrListPane() = default;

CAddrListPane::~CAddrListPane()
{
    if (m_font)
        DeleteObject(m_font);
}

bool CAddrListPane::Create(CFwWnd* parent, const RECT& rect)
{
    if (!CreateEx(WS_EX_CONTROLPARENT, nullptr, "AddrListPane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                  parent, 0))
        return false;
    const RECT client{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    if (!m_list.CreateOleControl(qn::adl::kAddressListClsid, "", WS_VISIBLE | WS_TABSTOP, client, this, kListId))
        return false;
    m_edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 10, 10, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), GetModuleHandleW(nullptr),
                             nullptr);
    if (!m_edit)
        return false;
    SetWindowSubclass(m_edit, &EditorProc, 1, reinterpret_cast<DWORD_PTR>(m_hWnd));
    // The engine draws into the control from now on.
    auto dispatch = qn::spr::MakeDispatchData(m_list.m_pCtrlSite ? m_list.m_pCtrlSite->GetDispatch() : nullptr);
    if (!dispatch || ADL_SetBookObj(dispatch.get()) != 0)
        return false;
    m_ready = true;
    TakeCurrentCell();
    return true;
}

void CAddrListPane::OnDestroy()
{
    m_ready = false;
    if (g_followTimer) {
        ::KillTimer(nullptr, g_followTimer);
        g_followTimer = 0;
    }
    if (m_edit) {
        RemoveWindowSubclass(m_edit, &EditorProc, 1);
        ImeFreeInputMode(m_edit);
    }
    ADL_SetBookObj(nullptr);
    Default();
}

void CAddrListPane::OnSize(UINT, int cx, int cy)
{
    Default();
    if (m_list.m_hWnd)
        ::MoveWindow(m_list.m_hWnd, 0, 0, cx, cy, TRUE);
}

LRESULT CAddrListPane::OnListGotFocus(WPARAM, LPARAM)
{
    if (m_ready)
        TakeCurrentCell();
    return 0;
}

void CAddrListPane::TakeCurrentCell()
{
    CSprData cell;
    if (ADL_GetRecordItemNow(cell) != 0)
        return;
    m_cell.item = IntOf(cell, 1);
    m_cell.kind = IntOf(cell, 2);
    m_cell.rid = IntOf(cell, 22);
    m_cell.text = TextOf(cell, 24);
}

BOOL CAddrListPane::OnCellChanged()
{
    if (m_ready) {
        // An edit in progress belongs to the cell it was begun on.
        if (m_state == kEditing)
            CommitEdit();
        TakeCurrentCell();
        if (m_cell.rid != g_followedRecord)
            RestartCardFollowTimer();
    }
    return TRUE;
}

BOOL CAddrListPane::OnActivate(IDispatch*)
{
    if (m_cell.kind != kKindMark)
        BeginEdit(true);
    return TRUE;
}

BOOL CAddrListPane::OnPositionChanged(long, long)
{
    if (m_state == kEditing && !PlaceEditor())
        CommitEdit();
    return TRUE;
}

BOOL CAddrListPane::OnKeyPress(short* key)
{
    const int code = *key;
    *key = 0;  // keys that do not begin editing are consumed
    if (code == 13 || code == 113) {
        OnEnter();
    } else if (code == 32 && (m_cell.kind == kKindMark || m_cell.kind == kKindMimaiMark)) {
        ToggleMark();
    } else if (code > 31 && m_cell.kind != kKindMark && m_cell.kind != kKindMimaiMark &&
               m_cell.kind != kKindPicture) {
        BeginEdit(false, std::wstring(1, static_cast<wchar_t>(code)));
    }
    return TRUE;
}

BOOL CAddrListPane::OnImeStart()
{
    if (m_cell.kind != kKindMark && BeginEdit(false)) {
        // The composition goes on in the editor.
        ::SetFocus(m_edit);
    }
    return TRUE;
}

BOOL CAddrListPane::OnCellClick(IDispatch*, long wasCurrent)
{
    if (m_cell.kind == kKindMark || m_cell.kind == kKindMimaiMark) {
        ToggleMark();
    } else if (m_cell.kind == kKindPicture) {
        if (HWND frame = ::GetAncestor(m_hWnd, GA_ROOT))
            ::PostMessageW(frame, WM_COMMAND, kPictureCommand, 0);
    } else if (wasCurrent) {
        // A first click only chooses the cell; a click on the chosen one edits it.
        BeginEdit(true);
    }
    return TRUE;
}

BOOL CAddrListPane::OnColumnClick(IDispatch* cell)
{
    if (!cell || ADL_GetRecordCount(-3, -3, -1) <= 0)
        return TRUE;
    VARIANT what;
    what.vt = VT_I4;
    what.lVal = 1;
    DISPPARAMS params{&what, nullptr, 1, 0};
    VARIANT item;
    VariantInit(&item);
    if (FAILED(cell->Invoke(0, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, &item, nullptr,
                            nullptr)))
        return TRUE;
    CommitEdit();
    CAddressUndoGroup undo;
    if (ADL_ExeSortBorder(2, item.lVal) != 0)
        ShowMessageCode(kEngineFailure);
    return TRUE;
}

void CAddrListPane::UpdateFont()
{
    const int zoom = std::max(10, ADL_GetViewZoom());
    if (m_font && zoom == m_fontZoom)
        return;
    HFONT font = qn::adl::CreateListFont(zoom);
    if (!font)
        return;
    SendMessageW(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (m_font)
        DeleteObject(m_font);
    m_font = font;
    m_fontZoom = zoom;
}

bool CAddrListPane::PlaceEditor()
{
    RECT cell{};
    if (ADL_GetCurrentPosition(&cell) != 0)
        return false;
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&cell), 2);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (cell.left < 0 || cell.top < 0 || cell.bottom > client.bottom)
        return false;
    const int height = (cell.bottom - cell.top) * (m_setup.twoLines ? 2 : 1);
    ::SetWindowPos(m_edit, HWND_TOP, cell.left, cell.top, cell.right - cell.left, height, SWP_NOACTIVATE);
    return true;
}

void CAddrListPane::SetEditorWindow(HWND editor)
{
    if (m_list.m_pCtrlSite)
        m_list.m_pCtrlSite->SetProperty(qn::adl::kGridEditorWindow, VT_I4,
                                        static_cast<long>(reinterpret_cast<LONG_PTR>(editor)));
}

bool CAddrListPane::BeginEdit(bool withText, const std::wstring& typed)
{
    if (!m_ready || m_state == kEditing || !m_edit)
        return false;
    TakeCurrentCell();
    m_setup = ReadListEditorSetup(m_cell.item);
    if (m_setup.editor == ListEditorKind::None)
        return false;
    UpdateFont();
    if (!PlaceEditor())
        return false;
    const std::wstring old(m_cell.text.begin(), m_cell.text.end());
    ::SendMessageW(m_edit, EM_LIMITTEXT, static_cast<WPARAM>(std::clamp(m_setup.maxLength, 1, 1024)), 0);
    ::SetWindowTextW(m_edit, withText ? old.c_str() : typed.c_str());
    if (m_setup.imeMode)
        ImeSetInputMode(m_edit, m_setup.imeMode);
    m_state = kEditing;
    ::EnableWindow(m_edit, TRUE);
    ::ShowWindow(m_edit, SW_SHOW);
    ::SetFocus(m_edit);
    const int end = GetWindowTextLengthW(m_edit);
    ::SendMessageW(m_edit, EM_SETSEL, static_cast<WPARAM>(end), end);
    SetEditorWindow(m_edit);
    return true;
}

void CAddrListPane::HideEditor()
{
    SetEditorWindow(nullptr);
    const bool hadFocus = ::GetFocus() == m_edit;
    ::ShowWindow(m_edit, SW_HIDE);
    ::SetWindowTextW(m_edit, L"");
    if (hadFocus)
        ::SetFocus(m_list.m_hWnd);
}

void CAddrListPane::CommitEdit()
{
    if (m_state != kEditing)
        return;
    m_state = kCommitted;
    const std::u16string text = EditorText(m_edit);
    HideEditor();
    if (text == m_cell.text)
        return;
    CSprData value;
    value.SetText(text);
    CAddressUndoGroup undo;
    if (ADL_ChgRecordItem(m_cell.rid, 2, m_cell.item, value, 0) < 0) {
        // The record keeps its old value; say why.
        if (m_cell.kind == kKindDate)
            ShowMessageCode(kNotADate);
        else
            ShowErrorCode(ADL_GetLastError());
        return;
    }
    if (m_setup.editor == ListEditorKind::Choice)
        ADL_SetListOneAuto(2, m_cell.item, value.ToText());
    TakeCurrentCell();
}

void CAddrListPane::CancelEdit()
{
    if (m_state != kEditing)
        return;
    m_state = kCancelled;
    HideEditor();
}

void CAddrListPane::OnEnter()
{
    if (m_state == kEditing) {
        CommitEdit();
        if (ADL_ExeAutoCursorChange() != 0)
            ShowMessageCode(kEngineFailure);
        return;
    }
    if (m_cell.kind == kKindPicture) {
        if (HWND frame = ::GetAncestor(m_hWnd, GA_ROOT))
            ::PostMessageW(frame, WM_COMMAND, kPictureCommand, 0);
    } else if (m_cell.kind == kKindMark || m_cell.kind == kKindMimaiMark) {
        if (ADL_ExeAutoCursorChange() != 0)
            ShowMessageCode(kEngineFailure);
    } else {
        BeginEdit(true);
    }
}

LRESULT CAddrListPane::OnEditorKey(WPARAM key, LPARAM)
{
    switch (key) {
    case VK_RETURN: OnEnter(); break;
    case VK_ESCAPE: CancelEdit(); break;
    default:
        // Tab and the vertical arrows leave the cell the way the list moves.
        CommitEdit();
        ::SendMessageW(m_list.m_hWnd, WM_KEYDOWN, key, 0);
        break;
    }
    return 0;
}

BOOL CAddrListPane::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Leaving the editor writes what was typed, so nothing typed is lost.
    if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_KILLFOCUS && m_state == kEditing) {
        CommitEdit();
        return TRUE;
    }
    return CFwWnd::OnCommand(wParam, lParam);
}

void CAddrListPane::ToggleMark()
{
    // Printed marks of a deceased person's record stay as they are.
    if (m_cell.item == kItemFrontPrinted || m_cell.item == kItemBackPrinted) {
        CSprData relation;
        if (ADL_GetRecordItem(m_cell.rid, 2, kItemRelation, relation) &&
            TextOf(relation, 0).rfind(u"(故)", 0) == 0)
            return;
    }
    CSprData marks;
    if (ADL_GetMarkArray(2, m_cell.item, marks) < 0)
        return;
    const std::vector<std::u16string> texts = TextsOf(marks);
    if (texts.empty())
        return;
    const auto at = std::find(texts.begin(), texts.end(), m_cell.text);
    const size_t next = at == texts.end() ? 0 : (static_cast<size_t>(at - texts.begin()) + 1) % texts.size();
    CSprData value;
    value.SetText(texts[next]);
    CAddressUndoGroup undo;
    if (ADL_ChgRecordItem(m_cell.rid, 2, m_cell.item, value, 0) < 0)
        ShowErrorCode(ADL_GetLastError());
    TakeCurrentCell();
}

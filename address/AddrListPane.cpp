#include "address/AddrListPane.h"
#include "services/records/RecordItems.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "address/AddressUndoGroup.h"
#include "address/assist/EntryHelper.h"
#include "address/assist/NameSpacingTipDialog.h"
#include "address/assist/PostalRecordFill.h"
#include "address/CardFollowFlag.h"
#include "services/records/RecordChange.h"
#include "address/card/core/RelationChange.h"
#include "addressbook/Adl.h"
#include "address/EngineValues.h"
#include "address/ListContextMenu.h"
#include "addressbook/win/AdlGridControl.h"
#include "addressbook/win/ListFont.h"
#include "controls/dialog/text/QNCombo.h"
#include "controls/dialog/text/QNEditText.h"
#include "controls/dialog/text/TextControls.h"
#include "framework/FwOleControlSite.h"
#include "ime/win/ImeLibrary.h"
#include "runtime/win/SprDispatch.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr UINT kEditorKey = WM_APP + 50;  // wParam: the key the editor passed on
constexpr UINT kEditorFocusLost = WM_APP + 51;
// Posted once a name without a blank between family and given name was
// written: the tip comes when the edit is over.
constexpr UINT kNameSpacingTip = WM_APP + 52;
constexpr UINT_PTR kFollowTimerId = 1;
constexpr DWORD kEngineFailure = 0x0F800001;
constexpr DWORD kNotADate = 0x0F80025C;
constexpr UINT kPictureCommand = 34778;

// Command states that follow the cursor and the selection (set: unavailable).
constexpr std::uint32_t kAtFirstColumn = 0x0F80005A;
constexpr std::uint32_t kAtLastColumn = 0x0F800059;
constexpr std::uint32_t kSelectionEmpty = 0x0F800029;
constexpr std::uint32_t kNoSelection = 0x0F80002A;
constexpr std::uint32_t kNoRecordNoSelection = 0x0F80002D;

constexpr UINT_PTR kTextEditor = 1;
constexpr UINT_PTR kChoiceEditor = 2;
constexpr UINT_PTR kListKeys = 3;  // the list control's key commands
constexpr int kRoleHonorific = 201;
constexpr int kTwoLineFactor = 2;

CQNEditText* TextEditorOf(HWND edit)
{
    return dynamic_cast<CQNEditText*>(edit ? CFwWnd::FromHandlePermanent(edit) : nullptr);
}

CQNCombo* ChoiceEditorOf(HWND combo)
{
    return dynamic_cast<CQNCombo*>(combo ? CFwWnd::FromHandlePermanent(combo) : nullptr);
}

// Puts the editor's caret after its text, nothing selected: typing adds to
// the text (both editors select all when they take the focus).
void PutCaretAtEnd(HWND editor)
{
    CQxEditEngine* engine = nullptr;
    if (CQNEditText* text = TextEditorOf(editor))
        engine = &text->Engine();
    else if (CQNCombo* choice = ChoiceEditorOf(editor))
        engine = &choice->EditEngine();
    if (!engine)
        return;
    engine->Core().MoveCaret(static_cast<size_t>(engine->Core().Length()), false);
    engine->ScrollCaretIntoView();
    engine->Invalidate();
}

// The main window's key table turns some keys pressed in the address book
// (Enter, Tab and Shift+Tab; the arrows and page keys where the list stands
// alone) into key commands to the window that has the focus: the key each
// stands for, 0 for other commands.
WPARAM KeyOfKeyCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam != 0 || HIWORD(wParam) != 1)
        return 0;
    switch (LOWORD(wParam)) {
    case 0xC000: return VK_LEFT;
    case 0xC001: return VK_RIGHT;
    case 0xC002: return VK_UP;
    case 0xC003: return VK_DOWN;
    case 0xC006: return VK_PRIOR;
    case 0xC007: return VK_NEXT;
    case 0xC00A: return VK_RETURN;
    case 0xC00B:
    case 0xC00C: return VK_TAB;
    default: return 0;
    }
}

// The list control takes its keys back; Enter is the pane's, as when it is
// pressed on a cell.
LRESULT CALLBACK ListKeysProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR pane)
{
    if (msg == WM_COMMAND) {
        if (const WPARAM key = KeyOfKeyCommand(wParam, lParam)) {
            if (key == VK_RETURN)
                ::SendMessageW(reinterpret_cast<HWND>(pane), kEditorKey, VK_RETURN, 0);
            else
                DefSubclassProc(window, WM_KEYDOWN, key, 1);
            return 0;
        }
    }
    return DefSubclassProc(window, msg, wParam, lParam);
}

// The editors pass Enter, Escape and Tab to the pane; the text field passes
// the vertical arrows too, the choice field keeps them to step through its
// list. While the choice's list is open, Enter and Escape close the list;
// Enter then ends the edit unless the choice already did. A key the entry
// helper's candidate popup takes reaches neither.
LRESULT CALLBACK EditorProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR editor, DWORD_PTR pane)
{
    const HWND paneWindow = reinterpret_cast<HWND>(pane);
    if (msg == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS | DefSubclassProc(window, msg, wParam, lParam);
    if (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) {
        MSG key{window, msg, wParam, lParam, 0, {}};
        if (!CEntryHelper::Instance().ShouldPassMessage(paneWindow, &key))
            return 0;
    }
    const bool arrow = wParam == VK_UP || wParam == VK_DOWN;
    if (msg == WM_KEYDOWN && editor == kChoiceEditor && (wParam == VK_RETURN || wParam == VK_ESCAPE) &&
        ::SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0) != 0) {
        const LRESULT result = DefSubclassProc(window, msg, wParam, lParam);
        if (wParam == VK_RETURN)
            SendMessageW(paneWindow, kEditorKey, wParam, 1);
        return result;
    }
    if (msg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB ||
                              (arrow && editor == kTextEditor))) {
        SendMessageW(paneWindow, kEditorKey, wParam, 0);
        return 0;
    }
    if (msg == WM_CHAR && (wParam == '\r' || wParam == 27 || wParam == '\t'))
        return 0;  // handled at the key press; no beep
    // A key the main window's key table made a key command of is the
    // editor's own key.
    if (msg == WM_COMMAND)
        if (const WPARAM key = KeyOfKeyCommand(wParam, lParam))
            return EditorProc(window, WM_KEYDOWN, key, 1, editor, pane);
    if (msg == WM_SETFOCUS) {
        // The editors select all when they get the focus, as a dialog's
        // fields do; a cell editor goes on after its text, even when the
        // focus arrives after the first keys did.
        const LRESULT result = DefSubclassProc(window, msg, wParam, lParam);
        PutCaretAtEnd(window);
        return result;
    }
    if (msg == WM_KILLFOCUS) {
        const LRESULT result = DefSubclassProc(window, msg, wParam, lParam);
        ::SendMessageW(paneWindow, kEditorFocusLost, wParam, 0);
        return result;
    }
    return DefSubclassProc(window, msg, wParam, lParam);
}

// A number the list's cell object answers (1 item, 2 kind, 22 record).
std::optional<long> CellValue(IDispatch* cell, long what)
{
    if (!cell)
        return std::nullopt;
    VARIANT arg;
    arg.vt = VT_I4;
    arg.lVal = what;
    DISPPARAMS params{&arg, nullptr, 1, 0};
    VARIANT value;
    VariantInit(&value);
    if (FAILED(cell->Invoke(0, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, &value, nullptr,
                            nullptr)) ||
        FAILED(VariantChangeType(&value, &value, 0, VT_I4)))
        return std::nullopt;
    return value.lVal;
}

// The entry helper's popup for an item edited in the list, as on the card:
// place names for the first address line, personal names for the name and
// the joint names (the name asks for surnames first).
struct ListEntryAssist {
    int kind = 0;  // 0: none
    std::int32_t value = 0;
};
ListEntryAssist EntryAssistOf(int item)
{
    if (GetItemRole(item) == kRoleAddress1)
        return {kEntryAddress, 1};
    if (item == kItemName)
        return {kEntryName, 1};
    if (item == 18 || item == 21 || item == 24 || item == 27)
        return {kEntryName, 0};
    return {};
}

std::u16string EditorText(HWND edit)
{
    if (CQNEditText* text = TextEditorOf(edit)) {
        const std::wstring value = text->GetText();
        return std::u16string(value.begin(), value.end());
    }
    const int length = GetWindowTextLengthW(edit);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(edit, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return std::u16string(text.begin(), text.end());
}

}  // namespace

FW_BEGIN_MESSAGE_MAP(CAddrListPane, CFwWnd)
    FW_ON_WM_SIZE()
    FW_ON_WM_DESTROY()
    FW_ON_MESSAGE(qn::adl::kGridGotFocus, OnListGotFocus)
    FW_ON_MESSAGE(qn::adl::kGridLostFocus, OnListLostFocus)
    FW_ON_MESSAGE(kEditorKey, OnEditorKey)
    FW_ON_MESSAGE(kEditorFocusLost, OnEditorFocusLost)
    FW_ON_MESSAGE(WM_TIMER, OnFollowTimer)
    FW_ON_MESSAGE(kMsgEntryHelper, OnEntryHelperNotice)
    FW_ON_MESSAGE(kNameSpacingTip, OnNameSpacingTip)
FW_END_MESSAGE_MAP()

FW_BEGIN_EVENTSINK_MAP(CAddrListPane, CFwWnd)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, 1, OnCellChanged, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, 2, OnActivate, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, 3, OnPositionChanged, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, -603, OnKeyPress, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, 5, OnImeStart, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, 8, OnCellClick, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, 4, OnColumnClick, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, 6, OnSelectionChanged, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kListId, 7, OnContextMenu, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kChoiceId, 4, OnChoiceClosed, nullptr)
    FW_ON_EVENT(CAddrListPane, CAddrListPane::kEditId, 1, OnEditorChanged, nullptr)
FW_END_EVENTSINK_MAP()

CAddrListPane::CAddrListPane() = default;

CAddrListPane::~CAddrListPane()
{
    RemoveRecordChangeListener(this);
    if (m_font)
        DeleteObject(m_font);
}

bool CAddrListPane::Create(CFwWnd* parent, const RECT& rect, ListPaneLinks links)
{
    m_links = std::move(links);
    if (!CreateEx(WS_EX_CONTROLPARENT, nullptr, "AddrListPane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                  parent, 0))
        return false;
    const RECT client{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    if (!m_list.CreateOleControl(qn::adl::kAddressListClsid, "", WS_VISIBLE | WS_TABSTOP, client, this, kListId))
        return false;
    // The library's text edit (it reports the readings of what is typed) and
    // its combo.
    InstallTextControls();
    if (!RegisterLibraryClassByName(L"QNEditText10", GetModuleHandleW(nullptr)) ||
        !RegisterLibraryClassByName(L"QNCombo10", GetModuleHandleW(nullptr)))
        return false;
    m_edit = CreateWindowExW(0, L"QNEditText10", L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 10, 10, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), GetModuleHandleW(nullptr),
                             nullptr);
    if (!TextEditorOf(m_edit))
        return false;
    SetWindowSubclass(m_edit, &EditorProc, kTextEditor, reinterpret_cast<DWORD_PTR>(m_hWnd));
    m_choice = CreateWindowExW(0, L"QNCombo10", L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 10, 10, m_hWnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kChoiceId)), GetModuleHandleW(nullptr),
                               nullptr);
    if (!ChoiceEditorOf(m_choice))
        return false;
    SetWindowSubclass(m_choice, &EditorProc, kChoiceEditor, reinterpret_cast<DWORD_PTR>(m_hWnd));
    SetWindowSubclass(m_list.m_hWnd, &ListKeysProc, kListKeys, reinterpret_cast<DWORD_PTR>(m_hWnd));
    // The engine draws into the control from now on.
    auto dispatch = qn::spr::MakeDispatchData(m_list.m_pCtrlSite ? m_list.m_pCtrlSite->GetDispatch() : nullptr);
    if (!dispatch || ADL_SetBookObj(dispatch.get()) != 0 || ADL_SetCW2CmdStatus(m_links.status) != 0 ||
        ADL_SetW2StatusBar(m_links.statusBar) != 0 || ADL_SetW2IndexBar(m_links.indexBar) != 0)
        return false;
    m_ready = true;
    AddRecordChangeListener(this);
    TakeCurrentCell();
    return true;
}

void CAddrListPane::OnDestroy()
{
    RemoveRecordChangeListener(this);
    m_ready = false;
    ::KillTimer(m_hWnd, kFollowTimerId);
    CEntryHelper::Instance().ForgetFieldsOf(m_hWnd);
    if (m_edit) {
        RemoveWindowSubclass(m_edit, &EditorProc, kTextEditor);
        ImeFreeInputMode(m_edit);
    }
    if (m_list.m_hWnd)
        RemoveWindowSubclass(m_list.m_hWnd, &ListKeysProc, kListKeys);
    if (m_choice) {
        RemoveWindowSubclass(m_choice, &EditorProc, kChoiceEditor);
        ImeFreeInputMode(m_choice);
    }
    // The bars may go before the engine does.
    ADL_SetW2StatusBar(nullptr);
    ADL_SetW2IndexBar(nullptr);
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
    if (m_links.focusKeys)
        m_links.focusKeys(true);
    return 0;
}

LRESULT CAddrListPane::OnListLostFocus(WPARAM, LPARAM)
{
    if (m_links.focusKeys)
        m_links.focusKeys(false);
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
    UpdateCellConditions();
}

void CAddrListPane::SetCondition(std::uint32_t id, bool set)
{
    if (m_links.status)
        m_links.status->SetCondition(id, set);
}

void CAddrListPane::UpdateCellConditions()
{
    SetCondition(kAtFirstColumn, ADL_ChkLastCell(3, -3, 1) == 1);
    SetCondition(kAtLastColumn, ADL_ChkLastCell(4, -3, 1) == 1);
}

BOOL CAddrListPane::OnSelectionChanged(long selected)
{
    if (selected) {
        SetCondition(kSelectionEmpty, true);
        SetCondition(kNoSelection, false);
        SetCondition(kNoRecordNoSelection, false);
    } else {
        // Without a selection the record commands act on the cursor's record.
        SetCondition(kSelectionEmpty, false);
        SetCondition(kNoSelection, true);
        SetCondition(kNoRecordNoSelection, ADL_ChkNullRecordNow() == 0);
    }
    if (m_links.notify)
        m_links.notify(kHintSelection);
    return TRUE;
}

BOOL CAddrListPane::OnContextMenu(long where, long x, long y, IDispatch* cell)
{
    if (m_state == kEditing)
        CommitEdit();
    // A cell's menu comes for the cursor's cell, which the list moved to the
    // clicked one: its commands work there.
    ListMenuClick click;
    click.where = static_cast<int>(where);
    click.item = CellValue(cell, 1).value_or(0);
    click.kind = CellValue(cell, 2).value_or(0);
    ShowListContextMenu(click, CellValue(cell, 22).value_or(0), POINT{x, y}, ::GetAncestor(m_hWnd, GA_ROOT));
    return TRUE;
}

void CAddrListPane::OnHint(int hint)
{
    if (hint != kHintZoom || !m_ready)
        return;
    if (m_font && std::max(10, ADL_GetViewZoom()) == m_fontZoom)
        return;
    if (m_state == kEditing)
        CommitEdit();
    UpdateFont();
}

BOOL CAddrListPane::OnCellChanged()
{
    if (m_ready) {
        // An edit in progress belongs to the cell it was begun on.
        if (m_state == kEditing)
            CommitEdit();
        TakeCurrentCell();
        // Moving quickly over the records refreshes the cards once, at the end.
        if (IsCardFollowing())
            ::SetTimer(m_hWnd, kFollowTimerId, kFollowDelay, nullptr);
    }
    return TRUE;
}

void CAddrListPane::OnRefreshAll() { m_followedRecord = ADL_GetRidNow(1); }

LRESULT CAddrListPane::OnFollowTimer(WPARAM id, LPARAM)
{
    if (id != kFollowTimerId)
        return Default();
    ::KillTimer(m_hWnd, kFollowTimerId);
    const int record = ADL_GetRidNow(1);
    if (IsCardFollowing() && record != m_followedRecord) {
        m_followedRecord = record;
        // The follower refreshes every pane, the entry card among them.
        if (m_follower)
            m_follower(record);
        else
            RefreshAllViews();
    }
    return 0;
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
    // The key is a UTF-16 unit in a short: most kanji (青 U+9752) and both
    // halves of a surrogate pair arrive negative.
    const wchar_t code = static_cast<wchar_t>(static_cast<std::uint16_t>(*key));
    *key = 0;  // keys that do not begin editing are consumed
    if (m_state == kEditing && code != L'\r') {
        // Typed faster than the editor took the focus (an input method hands
        // a confirmed word over at once): the rest follows the first
        // character into the editor.
        ::SendMessageW(ActiveEditor(), WM_CHAR, code, 0);
    } else if (code == L'\r' || code == 113) {
        OnEnter();
    } else if (code == L' ' && (m_cell.kind == kKindMark || m_cell.kind == kKindMimaiMark)) {
        ToggleMark();
    } else if (code > 31 && m_cell.kind != kKindMark && m_cell.kind != kKindMimaiMark &&
               m_cell.kind != kKindPicture) {
        BeginEdit(false, std::wstring(1, code));
    }
    return TRUE;
}

BOOL CAddrListPane::OnImeStart()
{
    // The composition goes on in the editor, which takes the focus.
    if (m_cell.kind != kKindMark)
        BeginEdit(false, {}, true);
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
    const std::optional<long> item = CellValue(cell, 1);
    if (!item || ADL_GetRecordCount(-3, -3, -1) <= 0)
        return TRUE;
    CommitEdit();
    CAddressUndoGroup undo;
    if (ADL_ExeSortBorder(2, *item) != 0)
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
    SetEditFont(m_edit, font);
    SendMessageW(m_choice, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (CQNCombo* choice = ChoiceEditorOf(m_choice))
        choice->EditEngine().SetFont(font);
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
    // The choice field is the cell's height too; its list drops below it.
    const bool twoLines = m_setup.editor == ListEditorKind::Text && m_setup.twoLines;
    const int height = (cell.bottom - cell.top) * (twoLines ? kTwoLineFactor : 1);
    ::SetWindowPos(ActiveEditor(), HWND_TOP, cell.left, cell.top, cell.right - cell.left, height, SWP_NOACTIVATE);
    return true;
}

void CAddrListPane::SetEditorWindow(HWND editor)
{
    if (m_list.m_pCtrlSite)
        m_list.m_pCtrlSite->SetProperty(qn::adl::kGridEditorWindow, VT_I4,
                                        static_cast<long>(reinterpret_cast<LONG_PTR>(editor)));
}

bool CAddrListPane::BeginEdit(bool withText, const std::wstring& typed, bool composing)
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
    const HWND editor = ActiveEditor();
    const HWND field = editor;
    std::wstring text(m_cell.text.begin(), m_cell.text.end());
    const int limit = std::clamp(m_setup.maxLength, 1, 1024);
    CQNEditText* textEditor = editor == m_edit ? TextEditorOf(m_edit) : nullptr;
    if (textEditor) {
        textEditor->SetMultiLine(m_setup.twoLines);
        textEditor->SetMaxLength(limit);
        textEditor->SetText(withText ? text.c_str() : L"");
        // A name reports the readings of what is typed; an edit that keeps
        // the name goes on from its reading, a name typed anew starts afresh.
        const bool name = m_cell.item == kItemName;
        textEditor->SetEnabledKana(name);
        if (name)
            m_reading.Begin(withText ? GetRecordItemText(m_cell.rid, kItemReading) : std::u16string());
        else
            m_reading.End(false);
    } else {
        text = FillChoices(withText);
        ::SendMessageW(field, CB_LIMITTEXT, static_cast<WPARAM>(limit), 0);
        ::SetWindowTextW(editor, withText ? text.c_str() : typed.c_str());
    }
    if (composing && textEditor) {
        // The word being composed lives in the list's input context: the
        // editor takes that context over for this edit, or the word would
        // stay behind in it and be lost. The editor's own mode comes back
        // with the next edit.
        ImeFreeInputMode(field);
        if (HIMC context = ImeGetContext(ListWindow())) {
            ::ImmAssociateContext(field, context);
            ImeReleaseContext(ListWindow(), context);
        }
    } else if (m_setup.imeMode) {
        ImeSetInputMode(field, m_setup.imeMode);
    } else if (!textEditor) {
        // The combo starts without an input context: an item that leaves the
        // input method as it is still takes Japanese.
        if (HIMC context = ImeGetContext(field))
            ImeReleaseContext(field, context);
        else
            ::ImmAssociateContextEx(field, nullptr, IACE_DEFAULT);
    }
    m_state = kEditing;
    ::EnableWindow(editor, TRUE);
    ::ShowWindow(editor, SW_SHOW);
    ::SetFocus(field);
    if (textEditor && !withText) {
        // The key that began the edit is typed into it, so that it counts
        // as typed (its reading too).
        for (wchar_t ch : typed)
            ::SendMessageW(m_edit, WM_CHAR, ch, 0);
    }
    PutCaretAtEnd(field);
    SetEditorWindow(editor);
    AttachEntryAssist();
    return true;
}

void CAddrListPane::AttachEntryAssist()
{
    const ListEntryAssist assist = EntryAssistOf(m_cell.item);
    m_assisted = assist.kind != 0 && m_setup.editor == ListEditorKind::Text;
    if (m_assisted)
        CEntryHelper::Instance().ActivateField(m_edit, assist.kind, assist.value);
}

void CAddrListPane::DetachEntryAssist()
{
    if (!m_assisted)
        return;
    m_assisted = false;
    CEntryHelper::Instance().DeactivateField(m_edit);
}

BOOL CAddrListPane::OnEditorChanged()
{
    if (m_assisted && m_state == kEditing)
        CEntryHelper::Instance().OnFieldTextChanged(m_edit);
    return TRUE;
}

LRESULT CAddrListPane::OnEntryHelperNotice(WPARAM code, LPARAM lParam)
{
    if (code == kEntryReactivate && m_assisted && reinterpret_cast<HWND>(lParam) == m_edit) {
        const ListEntryAssist assist = EntryAssistOf(m_cell.item);
        CEntryHelper::Instance().ActivateAndRefresh(m_edit, assist.kind, assist.value);
    } else if (code == kEntryInserted && lParam && m_state == kEditing) {
        // A chosen name brings its reading, as a composed one does.
        const auto& choice = *reinterpret_cast<const CandidateChoice*>(lParam);
        if (choice.controlId == static_cast<int>(kEditId) && !choice.reading.empty())
            m_reading.OnReading(choice.reading.c_str());
    }
    return 0;
}

HWND CAddrListPane::ActiveEditor() const { return m_setup.editor == ListEditorKind::Choice ? m_choice : m_edit; }

std::wstring CAddrListPane::FillChoices(bool withText)
{
    ::SendMessageW(m_choice, CB_RESETCONTENT, 0, 0);
    CSprData list;
    if (ADL_GetListArray(2, m_cell.item, list) >= 0)
        for (const std::u16string& entry : TextsOf(list)) {
            const std::wstring text(entry.begin(), entry.end());
            ::SendMessageW(m_choice, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    // A new record's honorific starts as the one the options name.
    CSprData role;
    if (withText && ADL_ChkNullRecord(m_cell.rid) == 0 && m_links.defaultHonorific &&
        ADL_GetMandataOne(2, m_cell.item, 3, role) == 0 && IntOf(role, 0) == kRoleHonorific)
        return m_links.defaultHonorific();
    return std::wstring(m_cell.text.begin(), m_cell.text.end());
}

BOOL CAddrListPane::OnChoiceClosed(long index, long committed)
{
    // A row taken from the list (not a typed text the list merely closed
    // over) ends the edit; the field already holds the row's text.
    if (m_state != kEditing || m_setup.editor != ListEditorKind::Choice || !committed || index <= 0)
        return TRUE;
    CommitEdit();
    if (ADL_ExeAutoCursorChange() != 0)
        ShowMessageCode(kEngineFailure);
    return TRUE;
}

void CAddrListPane::HideEditor()
{
    SetEditorWindow(nullptr);
    DetachEntryAssist();
    const HWND editor = ActiveEditor();
    if (editor == m_choice)
        ::SendMessageW(m_choice, CB_SHOWDROPDOWN, FALSE, 0);
    const bool hadFocus = ::GetFocus() == editor || ::IsChild(editor, ::GetFocus());
    ::ShowWindow(editor, SW_HIDE);
    if (CQNEditText* text = editor == m_edit ? TextEditorOf(m_edit) : nullptr) {
        // Emptying it is no edit: no reading is reported for it.
        text->SetEnabledKana(false);
        text->SetText(L"");
    } else {
        ::SetWindowTextW(editor, L"");
    }
    if (hadFocus)
        ::SetFocus(m_list.m_hWnd);
}

void CAddrListPane::CommitEdit()
{
    if (m_state != kEditing)
        return;
    m_state = kCommitted;
    const std::u16string text = EditorText(ActiveEditor());
    HideEditor();
    if (text == m_cell.text) {
        m_reading.End(true);
        return;
    }
    CAddressUndoGroup undo;
    const bool written = m_cell.kind == kKindDate ? WriteDate(text) : WriteText(text);
    m_reading.End(!written);
    if (written)
        TakeCurrentCell();
}

bool CAddrListPane::WriteDate(const std::u16string& text)
{
    CSprData value;
    value.SetText(text);
    if (ADL_ChgRecordItem(m_cell.rid, 2, m_cell.item, value, 0) >= 0)
        return true;
    // The record keeps its old value; say why.
    ShowMessageCode(kNotADate);
    return false;
}

bool CAddrListPane::WriteText(const std::u16string& text)
{
    // The relation is read before it changes: "(故)" coming or going
    // changes whether the record is printed.
    const std::u16string oldRelation =
        m_cell.item == kItemRelation ? GetRecordItemText(m_cell.rid, kItemRelation) : std::u16string();
    const std::int32_t rid = WriteRecordItem(m_cell.rid, m_cell.item, text, kOriginOtherView);
    if (rid <= 0) {
        ShowErrorCode(ADL_GetLastError());
        return false;
    }
    if (m_cell.item == kItemRelation && !ApplyRelationChange(rid, oldRelation, text, kOriginOtherView))
        ShowErrorCode(ADL_GetLastError());
    if (m_setup.editor == ListEditorKind::Choice) {
        CSprData value;
        value.SetText(text);
        ADL_SetListOneAuto(2, m_cell.item, value.ToText());
    }
    AfterTextWritten(rid, text);
    return true;
}

void CAddrListPane::AfterTextWritten(std::int32_t rid, const std::u16string& text)
{
    if (m_cell.item == kItemName) {
        if (!CNameSpacingTipDialog::ShouldSkip(text))
            ::PostMessageW(m_hWnd, kNameSpacingTip, 0, 0);
        return;
    }
    const int role = GetItemRole(m_cell.item);
    const HWND focus = ::GetFocus();
    if (role == kRoleAddress1 || role == kRoleAddress2)
        FillPostalCodeFromAddress(rid, ADL_GetAddrItem2Tab(m_cell.item), kOriginOtherView, true);
    else if (role == kRolePostalCode)
        FillAddressFromPostalCode(rid, m_cell.item, kOriginOtherView, true);
    // The postal-code dialog, where several places fit, gives the focus back
    // to the window and not to the list: what is typed next belongs here.
    if (focus == m_list.m_hWnd && ::GetFocus() != focus && ::IsWindowVisible(focus))
        ::SetFocus(focus);
}

LRESULT CAddrListPane::OnNameSpacingTip(WPARAM, LPARAM)
{
    // A new edit begun meanwhile would be written by the tip taking the focus.
    if (m_state == kEditing)
        return 0;
    CNameSpacingTipDialog::Show(::GetAncestor(m_hWnd, GA_ROOT));
    ::SetFocus(m_list.m_hWnd);
    return 0;
}

void CAddrListPane::CancelEdit()
{
    if (m_state != kEditing)
        return;
    m_state = kCancelled;
    HideEditor();
    m_reading.End(true);
}

LRESULT CAddrListPane::OnEditorFocusLost(WPARAM to, LPARAM)
{
    if (m_state != kEditing)
        return 0;
    // The entry helper's popup took the focus (a candidate is being chosen
    // with the mouse): the edit goes on.
    const HWND next = reinterpret_cast<HWND>(to);
    CEntryHelper& helper = CEntryHelper::Instance();
    if (m_assisted && (helper.IsNamePopupVisible() || helper.IsPlacePopupVisible()) && next &&
        ::GetAncestor(next, GA_ROOT) != ::GetAncestor(m_hWnd, GA_ROOT))
        return 0;
    // Leaving the editor writes what was typed, so nothing typed is lost.
    CommitEdit();
    return 0;
}

BOOL CAddrListPane::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* notice = reinterpret_cast<const QxReadingNotify*>(lParam);
    if (wParam == kEditId && notice && notice->code == kQxNotifyReading) {
        m_reading.OnReading(reinterpret_cast<const char16_t*>(notice->reading));
        if (result)
            *result = 0;
        return TRUE;
    }
    return CFwWnd::OnNotify(wParam, lParam, result);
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

LRESULT CAddrListPane::OnEditorKey(WPARAM key, LPARAM onlyWhileEditing)
{
    // Enter that closed the choice's list: the edit ends unless the row
    // taken from it ended it already.
    if (onlyWhileEditing && m_state != kEditing)
        return 0;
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

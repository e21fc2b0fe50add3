#include "address/dialogs/ListColumnsDlg.h"
#include "services/records/RecordItems.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "address/EngineValues.h"
#include "address/dialogs/ListSendRecvColumnsDlg.h"
#include "address/dialogs/ListViewRegistrations.h"
#include "address/dialogs/NameEntryDlg.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/MessageInsertText.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr int kRowIds = 1;
constexpr int kRowStates = 12;
constexpr int kRowNames = 20;
constexpr int kSendRecvRecordKind = 6;
constexpr int kFirstSendRecvColumn = 103;
constexpr int kLastSendRecvColumn = 111;
// The document-mark columns can be moved but never hidden.
constexpr int kDocumentMarkItems[] = {174, 175};
constexpr int kFixMarkTab = 75;  // dialog units
constexpr char16_t kFixMark[] = u"左固定";
constexpr wchar_t kCurrentSetting[] = L"(現在の設定)";
constexpr wchar_t kInitialSetting[] = L"(初期設定)";

// One row of the column table, narrowed to the items that can be columns.
bool ReadColumnRow(int row, CSprData& out)
{
    CSprData raw, kind;
    kind.SetLong(kSendRecvRecordKind);
    return ADL_GetMandataRow(1, row, raw) == 0 && ADL_ChgArrayNotOnlyManid(1, 5, kDefKind, kind, raw, out) == 0;
}

std::u16string ItemName(int id)
{
    CSprData name;
    return ADL_GetMandataOne(2, id, kRowNames, name) == 0 ? TextOf(name, 0) : std::u16string();
}

void AddLine(HWND list, const std::u16string& text)
{
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(reinterpret_cast<const wchar_t*>(text.c_str())));
}

int LineCount(HWND list) { return static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0)); }

}  // namespace

std::optional<std::vector<ListColumn>> ReadListColumns()
{
    CSprData ids, names, states;
    if (!ReadColumnRow(kRowIds, ids) || !ReadColumnRow(kRowNames, names) || !ReadColumnRow(kRowStates, states))
        return std::nullopt;
    std::vector<ListColumn> columns;
    const int count = qn::spr::Count(&ids);
    for (int n = 1; n <= count; ++n)
        columns.push_back({IntOf(ids, n), TextOf(names, n), IntOf(states, n, -1)});
    return columns;
}

bool ApplyListColumns(const CListColumnLayout& layout, const std::vector<int>& removedIds)
{
    const std::optional<std::vector<ListColumn>> current = ReadListColumns();
    if (!current)
        return false;
    const std::vector<ListColumn>& want = layout.Columns();
    bool reordered = current->size() != want.size();
    for (std::size_t i = 0; !reordered && i < want.size(); ++i)
        reordered = (*current)[i].id != want[i].id;
    HCURSOR old = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    ADL_SetDispMode(0);
    if (reordered) {
        CSprData removed, ids;
        auto& removedList = removed.MakeAssoc();
        for (std::size_t i = 0; i < removedIds.size(); ++i)
            removedList.Insert(qn::spr::Key::Int(static_cast<int>(i) + 1)).SetLong(removedIds[i]);
        auto& idList = ids.MakeAssoc();
        for (std::size_t i = 0; i < want.size(); ++i)
            idList.Insert(qn::spr::Key::Int(static_cast<int>(i) + 1)).SetLong(want[i].id);
        ADL_EditMandataCol(removed, ids);
    }
    CSprData byId;
    if (ADL_GetMandataRow(2, kRowStates, byId) == 0) {
        for (const ListColumn& c : want)
            byId.At(c.id).SetLong(c.state);
        ADL_SetMandataRow(2, kRowStates, byId);
    }
    ADL_SetFixLeft(2, layout.LastFixedId());
    ADL_SetDispMode(1);
    ADL_CancelUndoData();
    ::SetCursor(old);
    return true;
}

CListColumnsDlg::CListColumnsDlg(CUserSettings* settings, CFwWnd* parent) : CQxDialog(kTemplateId, parent)
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
    if (settings)
        m_registrations = std::make_unique<CListViewRegistrations>(*settings);
}

CListColumnsDlg::~CListColumnsDlg() = default;

void CListColumnsDlg::ReadBookColumns()
{
    m_layout = CListColumnLayout();
    if (std::optional<std::vector<ListColumn>> columns = ReadListColumns())
        m_layout = CListColumnLayout(std::move(*columns), ADL_GetFixLeft(2));
}

BOOL CListColumnsDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    ReadBookColumns();
    const int tab = kFixMarkTab;
    ::SendDlgItemMessageW(m_hWnd, kShownList, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
    ::SendDlgItemMessageW(m_hWnd, kFixedSpin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, kFixedCount)), 0);
    // Numbers only: the field takes its input method's number mode.
    SetItemInputMethodMode(kFixedCount, 2);
    FillLists(0, 0);
    HWND names = ::GetDlgItem(m_hWnd, kSettingNames);
    ::SendMessageW(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kCurrentSetting));
    if (m_registrations)
        for (const std::wstring& name : m_registrations->Names())
            ::SendMessageW(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ::SendMessageW(names, CB_SETCURSEL, 0, 0);
    m_currentIndex = 0;
    m_removedIds.clear();
    UpdateButtons();
    return TRUE;
}

std::wstring CListColumnsDlg::ComboText(int entry) const
{
    HWND names = ::GetDlgItem(m_hWnd, kSettingNames);
    const LRESULT length = ::SendMessageW(names, CB_GETLBTEXTLEN, static_cast<WPARAM>(entry), 0);
    if (length < 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(names, CB_GETLBTEXT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void CListColumnsDlg::OnSettingNames(int code)
{
    HWND names = ::GetDlgItem(m_hWnd, kSettingNames);
    switch (code) {
    case CBN_DROPDOWN:
        ::SendMessageW(names, CB_SETCURSEL, static_cast<WPARAM>(m_currentIndex), 0);
        m_droppedDown = true;
        break;
    case CBN_SELENDOK:
        m_selectionConfirmed = true;
        // A choice by keyboard, without the list dropped, is taken at once.
        if (!m_droppedDown)
            TakeChosenSetting();
        m_droppedDown = false;
        break;
    case CBN_SELENDCANCEL:
        m_selectionConfirmed = m_droppedDown = false;
        break;
    case CBN_CLOSEUP:
        if (m_selectionConfirmed)
            TakeChosenSetting();
        else
            ::SendMessageW(names, CB_SETCURSEL, static_cast<WPARAM>(m_currentIndex), 0);
        m_droppedDown = false;
        break;
    default: break;
    }
}

void CListColumnsDlg::TakeChosenSetting()
{
    m_selectionConfirmed = false;
    const int chosen = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kSettingNames, CB_GETCURSEL, 0, 0));
    if (chosen < 0 || chosen == m_currentIndex)
        return;
    m_currentIndex = chosen;
    if (chosen == 0) {
        // Back to what the book keeps.
        m_removedIds.clear();
        ReadBookColumns();
    } else if (m_registrations) {
        const std::optional<ListViewSetting> setting = m_registrations->Load(ComboText(chosen));
        const std::optional<std::vector<ListColumn>> current = ReadListColumns();
        if (setting && current)
            m_layout = LayoutFromSetting(*setting, *current, m_removedIds);
    }
    FillLists(0, 0);
    UpdateButtons();
}

void CListColumnsDlg::RegisterSetting()
{
    if (!m_registrations)
        return;
    CNameEntryDlg entry(kNameEntryTemplate, L"", m_registrations->Names(), ListSettingNameRules(), this);
    if (RunNameEntry(entry) != IDOK)
        return;
    const std::wstring name = StoredSettingName(entry.Name());
    const std::optional<ListViewSettingBytes> record = PackListViewSetting(m_layout);
    if (!record || !m_registrations->Store(name, *record)) {
        ShowErrorCode(kNotRegistered);
        return;
    }
    HWND names = ::GetDlgItem(m_hWnd, kSettingNames);
    LRESULT at = ::SendMessageW(names, CB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (at == CB_ERR)
        at = ::SendMessageW(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ::SendMessageW(names, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    m_currentIndex = static_cast<int>(at);
    UpdateButtons();
}

void CListColumnsDlg::DeleteSetting()
{
    if (!m_registrations || m_currentIndex <= 0)
        return;
    const std::wstring name = ComboText(m_currentIndex);
    const QxMessageInsert inserts[] = {{CString("PLACE01"), CString(WideToCp932(DoubleAmpersands(name)).c_str())}};
    if (AskMessageCode(kAskDelete, inserts) != kAnswerYes)
        return;
    m_registrations->Delete(name);
    HWND names = ::GetDlgItem(m_hWnd, kSettingNames);
    const int count = static_cast<int>(::SendMessageW(names, CB_DELETESTRING, static_cast<WPARAM>(m_currentIndex), 0));
    ::SendMessageW(names, CB_SETCURSEL, static_cast<WPARAM>(std::min(m_currentIndex, count - 1)), 0);
    m_currentIndex = -1;
    m_selectionConfirmed = true;
    TakeChosenSetting();
}

void CListColumnsDlg::FillLists(int shownSelection, int hiddenSelection)
{
    m_filling = true;
    const std::pair<int, int> lists[] = {{kShownList, shownSelection}, {kHiddenList, hiddenSelection}};
    for (const auto& [id, selection] : lists) {
        HWND list = ::GetDlgItem(m_hWnd, id);
        ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
        for (const std::u16string& name : m_layout.Names(id == kShownList ? CListColumnLayout::kShown : CListColumnLayout::kHidden))
            AddLine(list, name);
        AddLine(list, u"");  // the end line: the place after the last column
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(std::clamp(selection, 0, LineCount(list) - 1)), 0);
        ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
    }
    m_filling = false;
    UpdateFixMarks();
}

void CListColumnsDlg::UpdateFixMarks()
{
    HWND list = ::GetDlgItem(m_hWnd, kShownList);
    const std::vector<std::u16string> names = m_layout.Names(CListColumnLayout::kShown);
    const int fixed = names.size() > 1 ? m_layout.FixedCount() : 0;
    const int selection = Selection(kShownList);
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    for (int line = 0; line < static_cast<int>(names.size()); ++line) {
        ::SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(line), 0);
        const std::u16string text = line < fixed ? names[static_cast<std::size_t>(line)] + u"\t" + kFixMark
                                                 : names[static_cast<std::size_t>(line)];
        ::SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(line),
                       reinterpret_cast<LPARAM>(reinterpret_cast<const wchar_t*>(text.c_str())));
    }
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selection), 0);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    m_filling = true;
    ::SendDlgItemMessageW(m_hWnd, kFixedSpin, UDM_SETRANGE32, 0, m_layout.MaxFixed());
    ::SendDlgItemMessageW(m_hWnd, kFixedSpin, UDM_SETPOS32, 0, m_layout.FixedCount());
    m_filling = false;
}

int CListColumnsDlg::Selection(int list) const
{
    return static_cast<int>(::SendDlgItemMessageW(m_hWnd, list, LB_GETCURSEL, 0, 0));
}

void CListColumnsDlg::Enable(int id, bool enable)
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    // A control about to go grey hands the focus on first.
    if (!enable && ::GetFocus() == item)
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, FALSE);
    ::EnableWindow(item, enable);
}

void CListColumnsDlg::UpdateButtons()
{
    const int shown = m_layout.LineCount(CListColumnLayout::kShown);
    const int line = Selection(kShownList);
    const bool real = line >= 0 && line < shown;
    Enable(kToTop, real && line > 0);
    Enable(kUp, real && line > 0);
    Enable(kDown, real && line + 1 < shown);
    bool hideable = real;
    if (real) {
        const std::u16string name = m_layout.Names(CListColumnLayout::kShown)[static_cast<std::size_t>(line)];
        for (int item : kDocumentMarkItems)
            hideable = hideable && name != ItemName(item);
    }
    Enable(kHide, hideable);
    const int hidden = Selection(kHiddenList);
    Enable(kShow, hidden >= 0 && hidden < m_layout.LineCount(CListColumnLayout::kHidden));
    const int entries = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kSettingNames, CB_GETCOUNT, 0, 0));
    const std::wstring shownName = m_currentIndex >= 0 ? ComboText(m_currentIndex) : std::wstring();
    Enable(kRegister, m_registrations && entries < kMaxComboEntries);
    Enable(kDeleteSetting, m_registrations && m_currentIndex > 0 && shownName != kCurrentSetting && shownName != kInitialSetting);
    Enable(kUnfix, m_layout.FixedCount() != 0);
    Enable(kFixToSelection, real && line + 1 < shown);
}

void CListColumnsDlg::ShowSelected()
{
    const int hidden = Selection(kHiddenList);
    const int shown = Selection(kShownList);
    if (!m_layout.Show(hidden, shown))
        return;
    // The shown list keeps its column selected; the hidden one its place.
    FillLists(shown + 1, hidden);
    UpdateButtons();
}

void CListColumnsDlg::HideSelected()
{
    const int shown = Selection(kShownList);
    const int hidden = Selection(kHiddenList);
    if (!m_layout.Hide(shown, hidden))
        return;
    FillLists(shown, hidden + 1);
    UpdateButtons();
}

void CListColumnsDlg::Move(int (CListColumnLayout::*move)(int))
{
    const int line = (m_layout.*move)(Selection(kShownList));
    if (line < 0)
        return;
    FillLists(line, Selection(kHiddenList));
    UpdateButtons();
}

void CListColumnsDlg::SetFixed(int count)
{
    m_layout.SetFixedCount(count);
    UpdateFixMarks();
    UpdateButtons();
}

void CListColumnsDlg::ChooseSendRecvColumns()
{
    CListSendRecvColumnsDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    WriteSendRecvColumns(dialog.Chosen(), false);
    // The send/receive columns take their names from the new choice.
    for (int id = kFirstSendRecvColumn; id <= kLastSendRecvColumn; ++id)
        m_layout.Rename(id, ItemName(id));
    FillLists(Selection(kShownList), Selection(kHiddenList));
    UpdateButtons();
}

BOOL CListColumnsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case kShow: ShowSelected(); return TRUE;
    case kHide: HideSelected(); return TRUE;
    case kToTop: Move(&CListColumnLayout::MoveToTop); return TRUE;
    case kUp: Move(&CListColumnLayout::MoveUp); return TRUE;
    case kDown: Move(&CListColumnLayout::MoveDown); return TRUE;
    case kFixToSelection: SetFixed(Selection(kShownList) + 1); return TRUE;
    case kUnfix: SetFixed(0); return TRUE;
    case kSendRecvColumns: ChooseSendRecvColumns(); return TRUE;
    case kSettingNames: OnSettingNames(code); return TRUE;
    case kRegister: RegisterSetting(); return TRUE;
    case kDeleteSetting: DeleteSetting(); return TRUE;
    case kShownList:
    case kHiddenList:
        if (code == LBN_SELCHANGE && !m_filling)
            UpdateButtons();
        // A double-click moves the line to the other list.
        if (code == LBN_DBLCLK)
            if (const int button = id == kShownList ? kHide : kShow; ::IsWindowEnabled(::GetDlgItem(m_hWnd, button)))
                id == kShownList ? HideSelected() : ShowSelected();
        return TRUE;
    case kFixedCount:
        if (code == EN_CHANGE && !m_filling) {
            BOOL ok = FALSE;
            const int value = static_cast<int>(::GetDlgItemInt(m_hWnd, kFixedCount, &ok, FALSE));
            if (ok && value != m_layout.FixedCount())
                SetFixed(value);
        }
        return TRUE;
    default: break;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void CListColumnsDlg::OnOK()
{
    if (m_layout.LineCount(CListColumnLayout::kShown) == 0) {
        ShowErrorCode(kNothingShown);
        return;
    }
    EndDialog(IDOK);
}

#include "address/dialogs/FilterByConditionDlg.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <new>

#include "address/EngineValues.h"
#include "address/card/core/MimaiMarks.h"
#include "services/records/RecordItems.h"
#include "address/dialogs/DialogFailed.h"
#include "addressbook/Adl.h"
#include "misc/core/Calendar.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/QxInputMethod.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr DWORD kFcOutOfMemory = 0x0F80000A, kFcEngineFault = 0x01010001;
constexpr int kFcSpinOffset = 100;  // a number field's spin has the field's id + 100
constexpr int kFcTextMatches = 8;
constexpr const char16_t* kFcTextMatchNames[kFcTextMatches] = {u"含む",     u"含まない",   u"等しい",   u"等しくない",
                                                           u"で始まる", u"以外で始まる", u"で終わる", u"以外で終わる"};
constexpr const char16_t* kFcDateLevelNames[] = {u"月", u"月日", u"年月日", u"年月", u"年", u"日"};
constexpr int kFcFirstSendRecvItem = 163;

// The controls each kind shows; the common ones stay.
constexpr int kFcTextControls[] = {10129, 10130, 10131, 10132, 10133, 10134, 10135};
constexpr int kFcSendRecvControls[] = {10136, 10137, 10138, 10139, 10140, 10141, 10142, 10142 + kFcSpinOffset};
constexpr int kFcMarkControls[] = {10143, 10144, 10145, 10146, 10147};
constexpr int kFcDateControls[] = {10148, 10149, 10150, 10151, 10152, 10153, 10159, 10160, 10161, 10162, 10163,
                                 10164, 10165, 10166, 10164 + kFcSpinOffset, 10165 + kFcSpinOffset, 10166 + kFcSpinOffset};
constexpr int kFcSecondRowControls[] = {10154, 10155, 10156, 10157, 10158, 10167, 10168, 10169,
                                      10167 + kFcSpinOffset, 10168 + kFcSpinOffset, 10169 + kFcSpinOffset};

const wchar_t* FilterWide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

std::vector<int> FilterIntsOf(const CSprData& list)
{
    std::vector<int> values;
    const std::int32_t n = qn::spr::Count(&list.Deref());
    for (std::int32_t key = 1; key <= n; ++key)
        values.push_back(IntOf(list, key));
    return values;
}

}  // namespace

CFilterConditionProfile::CFilterConditionProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CFilterConditionProfile::ExchangeItem(int item, int kind, int mode)
{
    if (item >= 1 && item <= 20 && kind == kItemInt) {
        std::int32_t value = Value(item);
        ExchangeInt(item, value, kind, mode);
        Value(item) = value;
    } else if (item >= 21 && item <= 30 && kind == kItemWideString) {
        ExchangeWideString(item, history[static_cast<std::size_t>(item - 21)], kind, mode);
    }
}

CFilterByConditionDlg::CFilterByConditionDlg(std::function<void()> refreshPanes, std::function<void()> clearFilter,
                                             CFwWnd* parent)
    : CQxDialog(kTemplateId, parent), m_refreshPanes(std::move(refreshPanes)), m_clearFilter(std::move(clearFilter))
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
}

void CFilterByConditionDlg::Fail(bool opening, DWORD code)
{
    if (opening)
        SetPendingErrorCode(code);
    else if (code == kFcOutOfMemory)
        ShowMessageCode(code);
    else
        ShowErrorCode(code);
    EndDialog(kDialogFailed);
}

template <typename Handler>
void CFilterByConditionDlg::Guarded(bool opening, Handler handler)
{
    try {
        handler();
    } catch (const std::bad_alloc&) {
        Fail(opening, kFcOutOfMemory);
    } catch (const std::exception&) {
        Fail(opening, kFcEngineFault);
    }
}

int CFilterByConditionDlg::Number(int id) const { return static_cast<int>(::GetDlgItemInt(m_hWnd, id, nullptr, FALSE)); }

void CFilterByConditionDlg::SetNumber(int id, int value) { ::SetDlgItemInt(m_hWnd, id, static_cast<UINT>(value), FALSE); }

int CFilterByConditionDlg::Selected(int id) const
{
    const LRESULT at = ::SendDlgItemMessageW(m_hWnd, id, CB_GETCURSEL, 0, 0);
    return at == CB_ERR ? 0 : static_cast<int>(at) + 1;
}

std::u16string CFilterByConditionDlg::ContentText() const
{
    const int length = ::GetWindowTextLengthW(Item(kText));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(Item(kText), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

bool CFilterByConditionDlg::ReadItems()
{
    FilterMap kindMap;
    const CSprData& kinds = kindMap.Int(1, 1).Int(2, 2).Int(3, 3).Int(4, 4).Int(5, 6).Int(6, 9).Data();
    CSprData names, ids, itemKinds, shownNames, shownIds, shownKinds;
    if (ADL_GetMandataRow(1, 20, names) != 0 || ADL_GetMandataRow(1, 1, ids) != 0 ||
        ADL_GetMandataRow(1, 2, itemKinds) != 0 || ADL_ChgArrayOnlyManid(1, 5, 2, kinds, names, shownNames) != 0 ||
        ADL_ChgArrayOnlyManid(1, 5, 2, kinds, ids, shownIds) != 0 ||
        ADL_ChgArrayOnlyManid(1, 5, 2, kinds, itemKinds, shownKinds) != 0)
        return false;
    m_itemIds = FilterIntsOf(shownIds);
    m_itemKinds = FilterIntsOf(shownKinds);
    HWND target = Item(kTarget);
    for (const std::u16string& name : TextsOf(shownNames))
        ::SendMessageW(target, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(FilterWide(name)));
    return true;
}

int CFilterByConditionDlg::ItemAt(int position) const
{
    return position >= 1 && position <= static_cast<int>(m_itemIds.size()) ? m_itemIds[static_cast<std::size_t>(position - 1)]
                                                                             : 0;
}

FilterConditionKind CFilterByConditionDlg::KindAt(int position) const
{
    return position >= 1 && position <= static_cast<int>(m_itemKinds.size())
               ? ConditionKindOf(m_itemKinds[static_cast<std::size_t>(position - 1)])
               : FilterConditionKind::kNone;
}

BOOL CFilterByConditionDlg::OnInitDialog()
{
    SetPendingErrorCode(0);
    CQxDialog::OnInitDialog();
    Guarded(true, [&] {
        if (!ReadItems() || ADL_GetMimaiInfoAll(m_sendRecvItems) != 0) {
            Fail(true, static_cast<DWORD>(ADL_GetLastError()));
            return;
        }
        // A stored item that is gone (deleted or renamed away) starts on the first.
        int position = 1;
        for (std::size_t i = 0; i < m_itemIds.size(); ++i)
            if (m_itemIds[i] == m_profile.Value(1))
                position = static_cast<int>(i) + 1;
        ::SendDlgItemMessageW(m_hWnd, kTarget, CB_SETCURSEL, static_cast<WPARAM>(position - 1), 0);
        m_kind = KindAt(position);
        ::CheckRadioButton(m_hWnd, kNew, kOr, kNew + std::clamp(m_profile.Value(2), 0, 2));

        for (const char16_t* name : kFcTextMatchNames)
            ::SendDlgItemMessageW(m_hWnd, kTextMatch, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(reinterpret_cast<const wchar_t*>(name)));
        ::SendDlgItemMessageW(m_hWnd, kTextMatch, CB_SETCURSEL, static_cast<WPARAM>(std::clamp(m_profile.Value(3), 1, kFcTextMatches) - 1), 0);
        ::CheckDlgButton(m_hWnd, kCase, m_profile.Value(4) == 1 ? BST_CHECKED : BST_UNCHECKED);
        ::CheckDlgButton(m_hWnd, kWidth, m_profile.Value(5) == 1 ? BST_CHECKED : BST_UNCHECKED);
        ::CheckDlgButton(m_hWnd, kKana, m_profile.Value(6) == 1 ? BST_CHECKED : BST_UNCHECKED);
        for (const std::wstring& text : m_profile.history) {
            if (text.empty())
                break;
            m_history.emplace_back(reinterpret_cast<const char16_t*>(text.c_str()), text.size());
        }
        FillHistory();

        SYSTEMTIME today{};
        ::GetLocalTime(&today);
        ::CheckRadioButton(m_hWnd, kSent, kReceived, m_profile.Value(8) == 1 ? kReceived : kSent);
        // Up to the season being written, as the card's 送受 page offers.
        ::SendDlgItemMessageW(m_hWnd, kYear + kFcSpinOffset, UDM_SETRANGE32, kFirstMimaiYear,
                              LastMimaiYear(ThisCalendarYear()));
        SetNumber(kYear, m_profile.Value(10) != 0 ? m_profile.Value(10) : today.wYear);
        m_lastMourning = Mourning();
        FillSendRecvMatches();

        ::CheckRadioButton(m_hWnd, kMarkEqual, kMarkNotEqual, m_profile.Value(12) == 1 ? kMarkNotEqual : kMarkEqual);
        if (m_kind == FilterConditionKind::kMark)
            FillMarks();

        for (const char16_t* name : kFcDateLevelNames)
            ::SendDlgItemMessageW(m_hWnd, kDateLevel, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(reinterpret_cast<const wchar_t*>(name)));
        ::SendDlgItemMessageW(m_hWnd, kDateLevel, CB_SETCURSEL, static_cast<WPARAM>(std::clamp(m_profile.Value(13), 1, 6) - 1), 0);
        ::CheckRadioButton(m_hWnd, kOnDate, kAfter, kOnDate + std::clamp(m_profile.Value(14), 0, 3));
        for (const auto* row : {&kFirstDate, &kSecondDate}) {
            const int limits[3][2] = {{1, 9999}, {1, 12}, {1, 31}};
            const int values[3] = {today.wYear, today.wMonth, today.wDay};
            for (int i = 0; i < 3; ++i) {
                ::SendDlgItemMessageW(m_hWnd, (*row)[i] + kFcSpinOffset, UDM_SETRANGE32, limits[i][0], limits[i][1]);
                SetNumber((*row)[i], values[i]);
            }
        }
        UpdateDateFields();
        UpdateFilterState();
        for (FilterConditionKind kind : {FilterConditionKind::kText, FilterConditionKind::kSendRecv, FilterConditionKind::kMark,
                                         FilterConditionKind::kDate})
            ShowKind(kind, kind == m_kind);
    });
    return TRUE;
}

void CFilterByConditionDlg::ShowKind(FilterConditionKind kind, bool show)
{
    const auto apply = [&](const auto& ids) {
        for (int id : ids)
            ::ShowWindow(Item(id), show ? SW_SHOWNA : SW_HIDE);
    };
    switch (kind) {
    case FilterConditionKind::kText:
        apply(kFcTextControls);
        if (show) {
            // The content field types in the item's own input mode.
            CSprData attributes;
            int mode = 2;
            if (ADL_GetMandataCol(2, ItemAt(Selected(kTarget)), attributes) == 0) {
                const int own = IntOf(attributes, kDefInputMode);
                if (own >= 4 && own <= 8)
                    mode = own;
            }
            ApplyInputMethodMode(Item(kText), static_cast<WORD>(mode));
        }
        break;
    case FilterConditionKind::kSendRecv: apply(kFcSendRecvControls); break;
    case FilterConditionKind::kMark: apply(kFcMarkControls); break;
    case FilterConditionKind::kDate:
        apply(kFcDateControls);
        if (show)
            UpdateDateFields();
        else
            apply(kFcSecondRowControls);
        break;
    case FilterConditionKind::kNone: break;
    }
}

void CFilterByConditionDlg::TargetChanged()
{
    ShowKind(m_kind, false);
    m_kind = KindAt(Selected(kTarget));
    if (m_kind == FilterConditionKind::kSendRecv)
        FillSendRecvMatches();
    else if (m_kind == FilterConditionKind::kMark)
        FillMarks();
    ShowKind(m_kind, true);
}

bool CFilterByConditionDlg::Mourning() const
{
    const int position = Selected(kTarget);
    if (KindAt(position) != FilterConditionKind::kSendRecv)
        return true;
    const int slot = ItemAt(position) - kFcFirstSendRecvItem;
    const CSprData* entry = qn::spr::GetElement(&m_sendRecvItems.Deref(), qn::spr::Key::Int(slot));
    return entry && IntOf(*entry, 2) == 1;
}

void CFilterByConditionDlg::FillSendRecvMatches()
{
    const int old = Selected(kSendRecvMatch);
    const bool mourning = Mourning();
    const int position = RemapSendRecvPosition(old == 0 ? 1 : old, m_lastMourning, mourning);
    HWND list = Item(kSendRecvMatch);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const std::u16string& entry : SendRecvMatchEntries(Checked(kReceived) ? 2 : 1, mourning))
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(FilterWide(entry)));
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(position - 1), 0);
    m_lastMourning = mourning;
}

void CFilterByConditionDlg::FillMarks()
{
    HWND list = Item(kMark);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    CSprData marks;
    if (ADL_GetMarkArray(2, ItemAt(Selected(kTarget)), marks) >= 0)
        for (const std::u16string& name : TextsOf(marks))
            ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.empty() ? L"(マークなし)" : FilterWide(name)));
    ::SendMessageW(list, CB_SETCURSEL, 0, 0);
}

void CFilterByConditionDlg::FillHistory()
{
    HWND box = Item(kText);
    const std::u16string typed = ContentText();
    ::SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (const std::u16string& text : m_history)
        ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(FilterWide(text)));
    ::SetWindowTextW(box, FilterWide(typed));
}

void CFilterByConditionDlg::UpdateDateFields()
{
    const int bits = DateLevelBits(Selected(kDateLevel));
    const bool hasYear = (bits & 4) != 0;
    if (!hasYear && (Checked(kBefore) || Checked(kAfter)))
        ::CheckRadioButton(m_hWnd, kOnDate, kAfter, kOnDate);
    const bool shown = m_kind == FilterConditionKind::kDate;
    for (int id : {kBefore, kAfter})
        ::ShowWindow(Item(id), shown && hasYear ? SW_SHOWNA : SW_HIDE);
    const bool range = Checked(kRange);
    const int parts[3] = {4, 2, 1};
    for (int i = 0; i < 3; ++i) {
        const bool part = (bits & parts[i]) != 0;
        for (int id : {kFirstDate[i], kFirstDate[i] + kFcSpinOffset})
            ::EnableWindow(Item(id), part);
        for (int id : {kSecondDate[i], kSecondDate[i] + kFcSpinOffset})
            ::EnableWindow(Item(id), part && range);
    }
    for (int id : kFcSecondRowControls)
        ::ShowWindow(Item(id), shown && range ? SW_SHOWNA : SW_HIDE);
    LimitDay(kFirstDate);
    LimitDay(kSecondDate);
}

void CFilterByConditionDlg::LimitDay(const int (&row)[3])
{
    const int bits = DateLevelBits(Selected(kDateLevel));
    if ((bits & 1) == 0)
        return;  // 月, 年月 and 年 ignore the day
    const int year = bits == 7 ? Number(row[0]) : 0;
    const int month = (bits & 2) != 0 ? Number(row[1]) : 0;
    const int last = month >= 1 && month <= 12 ? qn::misc::DaysInMonth(year, month) : 31;
    ::SendDlgItemMessageW(m_hWnd, row[2] + kFcSpinOffset, UDM_SETRANGE32, 1, last);
    if (Number(row[2]) > last)
        SetNumber(row[2], last);
}

int CFilterByConditionDlg::Method() const { return Checked(kOr) ? 3 : Checked(kAnd) ? 2 : 1; }

void CFilterByConditionDlg::UpdateFilterState()
{
    const bool filtered = ADL_GetAbstractStatus(0, 1, 0) != 0;
    for (int id : {kAnd, kOr, kClear})
        ::EnableWindow(Item(id), filtered);
    if (!filtered)
        ::CheckRadioButton(m_hWnd, kNew, kOr, kNew);
}

int CFilterByConditionDlg::ValidateCondition()
{
    bool valid = true;
    if (m_kind == FilterConditionKind::kText) {
        valid = HasFilterText(ContentText());
    } else if (m_kind == FilterConditionKind::kDate && Checked(kRange)) {
        valid = DateRangeInOrder(DateLevelBits(Selected(kDateLevel)),
                                 {Number(kFirstDate[0]), Number(kFirstDate[1]), Number(kFirstDate[2])},
                                 {Number(kSecondDate[0]), Number(kSecondDate[1]), Number(kSecondDate[2])});
    }
    if (!valid)
        ShowErrorCode(kBadCondition);
    return valid ? 1 : 0;
}

int CFilterByConditionDlg::BuildCondition()
{
    const int position = Selected(kTarget);
    m_kind = KindAt(position);
    FilterMap list;
    list.Int(1, ItemAt(position)).Int(2, Method());
    switch (m_kind) {
    case FilterConditionKind::kText:
        list.Text(3, ContentText()).Int(4, std::max(Selected(kTextMatch), 1));
        m_options = BuildFuzzyOptions(Checked(kCase), Checked(kWidth), Checked(kKana));
        break;
    case FilterConditionKind::kSendRecv:
        list.Int(3, Checked(kReceived) ? 2 : 1)
            .Int(4, SendRecvMatchCode(std::max(Selected(kSendRecvMatch), 1), Mourning()))
            .Int(5, Number(kYear));
        break;
    case FilterConditionKind::kMark:
        list.Int(3, std::max(Selected(kMark), 1)).Int(4, Checked(kMarkNotEqual) ? 2 : 1);
        break;
    case FilterConditionKind::kDate: {
        int comparison = 1;
        for (int id = kOnDate; id <= kAfter; ++id)
            if (Checked(id))
                comparison = id - kOnDate + 1;
        list.Int(3, DateLevelBits(Selected(kDateLevel))).Int(4, comparison);
        list.Date(5, {Number(kFirstDate[0]), Number(kFirstDate[1]), Number(kFirstDate[2])});
        list.Date(8, {Number(kSecondDate[0]), Number(kSecondDate[1]), Number(kSecondDate[2])});
        break;
    }
    case FilterConditionKind::kNone: break;
    }
    m_condition = list.Data();
    m_runKind = m_kind;
    return 1;
}

void CFilterByConditionDlg::SaveSettings()
{
    const int method = Method() - 1;
    m_profile.Value(1) = ItemAt(Selected(kTarget));
    m_profile.Value(2) = method;
    m_profile.Value(7) = 0;
    switch (m_kind) {
    case FilterConditionKind::kText:
        m_profile.Value(3) = std::max(Selected(kTextMatch), 1);
        m_profile.Value(4) = Checked(kCase) ? 1 : 0;
        m_profile.Value(5) = Checked(kWidth) ? 1 : 0;
        m_profile.Value(6) = Checked(kKana) ? 1 : 0;
        break;
    case FilterConditionKind::kSendRecv:
        m_profile.Value(8) = Checked(kReceived) ? 1 : 0;
        m_profile.Value(9) = std::max(Selected(kSendRecvMatch), 1);
        m_profile.Value(10) = Number(kYear);
        break;
    case FilterConditionKind::kMark:
        m_profile.Value(11) = std::max(Selected(kMark), 1);
        m_profile.Value(12) = Checked(kMarkNotEqual) ? 1 : 0;
        break;
    case FilterConditionKind::kDate:
        m_profile.Value(13) = std::max(Selected(kDateLevel), 1);
        for (int id = kOnDate; id <= kAfter; ++id)
            if (Checked(id))
                m_profile.Value(14) = id - kOnDate;
        for (int i = 0; i < 3; ++i) {
            m_profile.Value(15 + i) = Number(kFirstDate[i]);
            m_profile.Value(18 + i) = Number(kSecondDate[i]);
        }
        break;
    case FilterConditionKind::kNone: break;
    }
    for (std::size_t i = 0; i < m_profile.history.size(); ++i)
        m_profile.history[i] = i < m_history.size() ? std::wstring(FilterWide(m_history[i]), m_history[i].size()) : std::wstring();
    m_profile.Save();
}

void CFilterByConditionDlg::ExecuteFilter()
{
    HCURSOR old = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    int result = -1;
    switch (m_runKind) {
    case FilterConditionKind::kText: result = ADL_ExeUserAbstractString(m_condition, 1, m_options); break;
    case FilterConditionKind::kSendRecv: result = ADL_ExeUserAbstractMimai(m_condition); break;
    case FilterConditionKind::kMark: result = ADL_ExeUserAbstractMark(m_condition); break;
    case FilterConditionKind::kDate: result = ADL_ExeUserAbstractDate(m_condition); break;
    case FilterConditionKind::kNone: break;
    }
    if (result != 0)
        ShowErrorCode(static_cast<DWORD>(ADL_GetLastError()));
    else if (m_refreshPanes)
        m_refreshPanes();
    ::SetCursor(old);
}

BOOL CFilterByConditionDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    bool handled = true;
    Guarded(false, [&] {
        if (id == kRun && code == BN_CLICKED) {
            if (!ValidateCondition())
                return;
            BuildCondition();
            if (m_kind == FilterConditionKind::kText) {
                PushFilterHistory(m_history, ContentText());
                FillHistory();
            }
            SaveSettings();
            ExecuteFilter();
            UpdateFilterState();
        } else if (id == kClear && code == BN_CLICKED) {
            if (m_clearFilter)
                m_clearFilter();
            UpdateFilterState();
        } else if ((id == kSent || id == kReceived) && code == BN_CLICKED) {
            FillSendRecvMatches();
        } else if (id >= kOnDate && id <= kAfter && code == BN_CLICKED) {
            UpdateDateFields();
        } else if ((id == kTarget) && code == CBN_SELCHANGE) {
            TargetChanged();
        } else if (id == kDateLevel && code == CBN_SELCHANGE) {
            UpdateDateFields();
        } else if ((id == kFirstDate[0] || id == kFirstDate[1]) && code == EN_CHANGE) {
            LimitDay(kFirstDate);
        } else if ((id == kSecondDate[0] || id == kSecondDate[1]) && code == EN_CHANGE) {
            LimitDay(kSecondDate);
        } else {
            handled = false;
        }
    });
    return handled ? TRUE : CQxDialog::OnCommand(wParam, lParam);
}

void CFilterByConditionDlg::OnCancel()
{
    Guarded(false, [&] { SaveSettings(); });
    if (m_hWnd && ::IsWindow(m_hWnd))
        CQxDialog::OnCancel();
}

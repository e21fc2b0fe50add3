#include "filer/FileSearchPanel.h"

#include <algorithm>
#include <string>

#include "filer/ComboHistory.h"
#include "filer/core/DateRange.h"
#include "misc/win/WideText.h"

namespace filer {

using qn::misc::CalendarDate;

namespace {

using qn::misc::ToWide;
using qn::misc::ToU16;

constexpr const wchar_t* kDateChoices[] = {
    L"しない", L"日時指定", L"先週中", L"今週中", L"先月中", L"今月中",
    L"昨年中", L"今年中", L"一週間以内", L"一月以内", L"一年以内",
};
constexpr int kFirstYear = 1980, kLastYear = 2079;

CalendarDate Today()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

}  // namespace

const std::vector<int>& CFileSearchPanel::ControlIds()
{
    static const std::vector<int> ids = {
        kIdDateLabel, kIdDateRange, kIdFromYear, 2079, kIdFromMonth, 2080, kIdFromDay, 2081, 2085,
        kIdToYear, 2082, kIdToMonth, 2083, kIdToDay, 2084, kIdTextLabel, kIdText, kIdSubfolders, kIdClear, kIdBodyText,
    };
    return ids;
}

void CFileSearchPanel::Show(bool show)
{
    if (show && !m_filled) {
        for (const wchar_t* choice : kDateChoices)
            SendMessageW(Item(kIdDateRange), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice));
        for (int id : {kIdFromYear, kIdToYear})
            SendMessageW(Item(id), EM_LIMITTEXT, 4, 0);
        for (int id : {kIdFromMonth, kIdFromDay, kIdToMonth, kIdToDay})
            SendMessageW(Item(id), EM_LIMITTEXT, 2, 0);
        m_filled = true;
        Reset();
    }
    m_shown = show;
    for (int id : ControlIds())
        ShowWindow(Item(id), show ? SW_SHOWNA : SW_HIDE);
}

void CFileSearchPanel::Reset()
{
    const CalendarDate today = Today();
    WriteDate(kIdFromYear, today);
    WriteDate(kIdToYear, today);
    SendMessageW(Item(kIdDateRange), CB_SETCURSEL, kDateRangeNone, 0);
    ApplyDateRange();
    CheckDlgButton(m_dialog, kIdSubfolders, BST_UNCHECKED);
    CheckDlgButton(m_dialog, kIdBodyText, BST_UNCHECKED);
    SetDlgItemTextW(m_dialog, kIdText, L"");
}

void CFileSearchPanel::ApplyDateRange()
{
    const int choice = static_cast<int>(SendMessageW(Item(kIdDateRange), CB_GETCURSEL, 0, 0));
    const bool on = choice > kDateRangeNone;
    for (int id : {kIdFromYear, kIdFromMonth, kIdFromDay, kIdToYear, kIdToMonth, kIdToDay})
        EnableWindow(Item(id), on);
    if (choice <= kDateRangeEntered)
        return;
    const DateRange range = RangeOf(choice, Today());
    WriteDate(kIdFromYear, range.from);
    WriteDate(kIdToYear, range.to);
}

int CFileSearchPanel::Number(int id) const
{
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(m_dialog, id, &ok, FALSE);
    return ok ? static_cast<int>(value) : 0;
}

CalendarDate CFileSearchPanel::ReadDate(int yearId) const
{
    CalendarDate date;
    date.year = std::clamp(Number(yearId), kFirstYear, kLastYear);
    date.month = std::clamp(Number(yearId + 1), 1, 12);
    date.day = std::clamp(Number(yearId + 2), 1, qn::misc::DaysInMonth(date.year, date.month));
    return date;
}

void CFileSearchPanel::WriteDate(int yearId, const CalendarDate& date)
{
    m_writing = true;
    SetDlgItemInt(m_dialog, yearId, static_cast<UINT>(date.year), FALSE);
    SetDlgItemInt(m_dialog, yearId + 1, static_cast<UINT>(date.month), FALSE);
    SetDlgItemInt(m_dialog, yearId + 2, static_cast<UINT>(date.day), FALSE);
    m_writing = false;
}

void CFileSearchPanel::ClampDay(int dayId)
{
    const int day = Number(dayId);
    const CalendarDate date = ReadDate(dayId - 2);
    if (day > date.day) {
        m_writing = true;
        SetDlgItemInt(m_dialog, dayId, static_cast<UINT>(date.day), FALSE);
        m_writing = false;
    }
}

SearchSpec CFileSearchPanel::Conditions() const
{
    SearchSpec spec;
    if (!m_shown)
        return spec;
    if (SendMessageW(Item(kIdDateRange), CB_GETCURSEL, 0, 0) > kDateRangeNone) {
        spec.flags |= kSearchDates;
        spec.from = ReadDate(kIdFromYear);
        spec.to = ReadDate(kIdToYear);
    }
    const int length = GetWindowTextLengthW(Item(kIdText));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Item(kIdText), text.data(), length + 1)));
    if (!text.empty()) {
        spec.flags |= kSearchText;
        spec.text = ToU16(text);
    }
    if (IsDlgButtonChecked(m_dialog, kIdSubfolders) == BST_CHECKED)
        spec.flags |= kSearchSubfolders;
    if (IsDlgButtonChecked(m_dialog, kIdBodyText) == BST_CHECKED)
        spec.flags |= kSearchBodyText;
    return spec;
}

void CFileSearchPanel::RememberText()
{
    const SearchSpec spec = Conditions();
    if (!spec.text.empty())
        PushComboHistory(Item(kIdText), spec.text);
}

std::vector<std::u16string> CFileSearchPanel::Texts() const { return ComboHistory(Item(kIdText)); }

void CFileSearchPanel::SetTexts(const std::vector<std::u16string>& texts) { SetComboHistory(Item(kIdText), texts); }

bool CFileSearchPanel::OnCommand(int id, int code)
{
    switch (id) {
    case kIdDateRange:
        if (code == CBN_SELCHANGE)
            ApplyDateRange();
        return true;
    case kIdFromYear:
    case kIdFromMonth:
    case kIdFromDay:
    case kIdToYear:
    case kIdToMonth:
    case kIdToDay:
        // A date typed by hand makes the range the one entered.
        if (code == EN_CHANGE && !m_writing &&
            SendMessageW(Item(kIdDateRange), CB_GETCURSEL, 0, 0) > kDateRangeEntered)
            SendMessageW(Item(kIdDateRange), CB_SETCURSEL, kDateRangeEntered, 0);
        if (code == EN_KILLFOCUS)
            ClampDay(id < kIdToYear ? kIdFromDay : kIdToDay);
        return true;
    case kIdText:
    case kIdSubfolders:
    case kIdBodyText:
        return true;
    default:
        return false;
    }
}

}  // namespace filer

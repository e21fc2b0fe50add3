#include "address/dialogs/SendRecvInfoConvertDlg.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "address/EngineValues.h"
#include "address/dialogs/OldBookConversion.h"
#include "addressbook/Adl.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kCurrentItems = 10;
constexpr int kNewBookItems = 2;  // 年賀状 and 暑中見舞い, which every book has

int ThisYear()
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return now.wYear;
}

// The year field's arrows, which follow it in the template.
HWND SpinOf(HWND year)
{
    HWND next = ::GetWindow(year, GW_HWNDNEXT);
    wchar_t name[32] = {};
    return next && ::GetClassNameW(next, name, 32) && ::lstrcmpiW(name, UPDOWN_CLASSW) == 0 ? next : nullptr;
}

}  // namespace

CSendRecvInfoConvertDlg::CSendRecvInfoConvertDlg(CSprData& oldItems, bool append, CFwWnd* parent)
    : CQxDialog(kTemplateId, parent), m_old(oldItems), m_append(append)
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
}

int CSendRecvInfoConvertDlg::LastYear() { return std::max(2025, ThisYear() + 1); }

bool CSendRecvInfoConvertDlg::InUse(int row) const
{
    const CSprData* old = m_old.Deref().Find(row + 1);
    return old && IntOf(*old, 1) == 1;
}

BOOL CSendRecvInfoConvertDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    OldBookConversionError() = 0;
    RunGuarded(*this, [&] {
        CSprData current;
        bool fetched = false;
        for (int row = 0; row < kRows; ++row) {
            if (InUse(row) && !fetched) {
                if (ADL_GetMimaiInfoAll(current) == -1) {
                    ShowErrorCode(ADL_GetLastError());
                    EndDialog(3);
                    return;
                }
                fetched = true;
            }
            FillRow(row, current);
        }
        HWND first = ::GetDlgItem(m_hWnd, kOldName);
        ::SetFocus(first);
        ::SendMessageW(first, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    });
    return FALSE;  // the focus was set
}

bool CSendRecvInfoConvertDlg::FillRow(int row, const CSprData& current)
{
    const int thisYear = std::clamp(ThisYear(), kFirstYear, LastYear());
    HWND spin = SpinOf(::GetDlgItem(m_hWnd, kYear + row));
    if (spin) {
        ::SendMessageW(spin, UDM_SETRANGE32, kFirstYear, LastYear());
        ::SendMessageW(spin, UDM_SETPOS32, 0, thisYear);
    }
    ::SetDlgItemInt(m_hWnd, kYear + row, static_cast<UINT>(thisYear), FALSE);
    const CSprData* old = m_old.Deref().Find(row + 1);
    const std::u16string name = old ? TextOf(*old, 5) : std::u16string();
    ::SetDlgItemTextW(m_hWnd, kOldName + row, std::wstring(name.begin(), name.end()).c_str());
    HWND items = ::GetDlgItem(m_hWnd, kNewItem + row);
    ::SendMessageW(items, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"(変換しない)"));
    if (!InUse(row)) {
        for (int id : {kRowLabel, kOldName, kNewItem, kYear, kYearUnit})
            ::EnableWindow(::GetDlgItem(m_hWnd, id + row), FALSE);
        if (spin)
            ::EnableWindow(spin, FALSE);
        ::SendMessageW(items, CB_SETCURSEL, 0, 0);
        return true;
    }
    const int offered = m_append ? kCurrentItems : kNewBookItems;
    for (int k = 1; k <= offered; ++k) {
        const CSprData* item = current.Deref().Find(k);
        if (!item || IntOf(*item, 1) == 0)
            break;
        const std::u16string itemName = TextOf(*item, 3);
        ::SendMessageW(items, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::wstring(itemName.begin(), itemName.end()).c_str()));
    }
    const int proposed = IntOf(*old, 2);
    const LRESULT count = ::SendMessageW(items, CB_GETCOUNT, 0, 0);
    ::SendMessageW(items, CB_SETCURSEL, proposed > 0 && proposed < count ? proposed : 0, 0);
    return true;
}

int CSendRecvInfoConvertDlg::ChosenItem(int row) const
{
    const LRESULT chosen = ::SendDlgItemMessageW(m_hWnd, kNewItem + row, CB_GETCURSEL, 0, 0);
    return chosen == CB_ERR ? 0 : static_cast<int>(chosen);
}

int CSendRecvInfoConvertDlg::ChosenYear(int row) const
{
    BOOL read = FALSE;
    const int year = static_cast<int>(::GetDlgItemInt(m_hWnd, kYear + row, &read, FALSE));
    return std::clamp(read ? year : ThisYear(), kFirstYear, LastYear());
}

void CSendRecvInfoConvertDlg::OnOK()
{
    RunGuarded(*this, [&] {
        for (int i = 0; i < kRows; ++i)
            for (int j = i + 1; j < kRows; ++j)
                if (InUse(i) && InUse(j) && ChosenItem(i) != 0 && ChosenItem(i) == ChosenItem(j) &&
                    ChosenYear(i) == ChosenYear(j)) {
                    ShowMessageCode(kSameItemAndYear);
                    return;
                }
        bool converts = false;
        for (int row = 0; row < kRows; ++row) {
            if (!InUse(row))
                continue;
            CSprData& old = m_old.At(row + 1);
            if (const int item = ChosenItem(row); item != 0) {
                old.At(2).SetLong(item);
                old.At(4).SetLong(ChosenYear(row));
                converts = true;
            } else {
                old.At(1).SetLong(0);
            }
        }
        if (!converts)
            m_old = CSprData();
        EndDialog(IDOK);
    });
}

void CSendRecvInfoConvertDlg::OnCancel()
{
    m_old = CSprData();
    EndDialog(IDCANCEL);
}

#include "app/commands/MailToAddresseesDialog.h"

#include <commctrl.h>

#include <array>
#include <cwchar>

#include "addressbook/Adl.h"
#include "app/commands/CardSendPicture.h"
#include "card/CardDocument.h"
#include "card/CardFileCommands.h"
#include "card/ImageSizeDialog.h"
#include "filer/ShellFileHelper.h"
#include "services/commands/MailProgram.h"
#include "services/content/FileHelpers.h"
#include "services/settings/DialogProfile.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr const wchar_t* kFormatNames[] = {L"GIF形式", L"JPEG形式"};
constexpr const wchar_t* kFormatTypes[] = {L"GIF", L"JPEG"};
constexpr DWORD kNoCardToSize = 0x0F800001;
// Where the list's columns start, in dialog units: the name, a gap, the
// address tab, a gap, the address.
constexpr int kColumnStarts[] = {0, 52, 54, 124, 126};

// The window's rectangle when it was last closed (profile 76); -1 until then.
class CMailToAddresseesProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 76;
    CMailToAddresseesProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }
    std::int32_t left = -1, right = -1, top = -1, bottom = -1;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override {
        std::int32_t* values[] = {&left, &right, &top, &bottom};
        if (item >= 1 && item <= 4 && kind == kItemInt)
            ExchangeInt(item, *values[item - 1], kind, mode);
    }
};

void AddColumn(HWND list, int index, int width) {
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_SUBITEM;
    column.cx = width;
    column.iSubItem = index;
    ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void SetCell(HWND list, int row, int column, const std::wstring& text) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

int DialogUnitsX(HWND dialog, int units) {
    RECT rect{0, 0, units, 0};
    ::MapDialogRect(dialog, &rect);
    return rect.right;
}

}  // namespace

void CMailToAddresseesDialog::OnInit() {
    HWND dialog = GetHwnd();
    RECT window{};
    ::GetWindowRect(dialog, &window);
    SetMinTrackSize({window.right - window.left, window.bottom - window.top});
    RECT client{};
    ::GetClientRect(dialog, &client);
    m_client = {client.right, client.bottom};
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        m_layout.push_back({::GetDlgCtrlID(child), rect});
    }
    const CMailToAddresseesProfile profile;
    if (profile.left > 0 && profile.right > 0 && profile.top > 0 && profile.bottom > 0 &&
        profile.right > profile.left && profile.bottom > profile.top)
        ::SetWindowPos(dialog, nullptr, profile.left, profile.top, profile.right - profile.left,
                       profile.bottom - profile.top, SWP_NOZORDER | SWP_NOACTIVATE);

    HWND list = ::GetDlgItem(dialog, kList);
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    for (int i = 0; i < 4; ++i)
        AddColumn(list, i, DialogUnitsX(dialog, kColumnStarts[i + 1]) - DialogUnitsX(dialog, kColumnStarts[i]));
    AddColumn(list, 4, DialogUnitsX(dialog, 100));
    FillAddressees();

    HWND format = ::GetDlgItem(dialog, kFormat);
    for (const wchar_t* name : kFormatNames)
        ::SendMessageW(format, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    ::SendMessageW(format, CB_SETCURSEL, 0, 0);
    if (m_card) {
        ::CheckRadioButton(dialog, kNoFile, kCardFile, kCardFile);
        m_ratio = 100;
        EnableFileChoice(true);
    } else {
        // The address book has no card to send: only the message goes.
        ::CheckRadioButton(dialog, kNoFile, kCardFile, kNoFile);
        EnableFileChoice(false);
        for (int id : {kNoFile, kCardFile, kFileGroup})
            ::EnableWindow(::GetDlgItem(dialog, id), FALSE);
    }
    if (ADL_GetRidTop(-2, -2, -2) == -1)
        ::EnableWindow(::GetDlgItem(dialog, kRefill), FALSE);
    ::SetFocus(list);
}

void CMailToAddresseesDialog::FillAddressees() {
    HWND list = ::GetDlgItem(GetHwnd(), kList);
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    m_rows = CollectMailAddressees();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const MailAddressee& row = m_rows[i];
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.lParam = static_cast<LPARAM>(i);
        item.pszText = const_cast<wchar_t*>(row.name.c_str());
        const int at = static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        SetCell(list, at, 2, row.label);
        SetCell(list, at, 4, row.address);
        ListView_SetCheckState(list, at, row.selected ? TRUE : FALSE);
    }
    PlaceHeaders();
    FitLastColumn();
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

void CMailToAddresseesDialog::PlaceHeaders() {
    if (m_headersPlaced)
        return;
    HWND dialog = GetHwnd();
    HWND list = ::GetDlgItem(dialog, kList);
    // Measured on a row: one is put in for the measuring when there is none.
    const bool added = ListView_GetItemCount(list) == 0;
    if (added) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.pszText = const_cast<wchar_t*>(L"");
        ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    const std::array<std::pair<int, int>, 2> headers{{{kLabelHeader, 2}, {kAddressHeader, 4}}};
    for (const auto& [id, column] : headers) {
        RECT cell{};
        if (!ListView_GetSubItemRect(list, 0, column, LVIR_BOUNDS, &cell))
            continue;
        ::MapWindowPoints(list, dialog, reinterpret_cast<POINT*>(&cell), 2);
        HWND label = ::GetDlgItem(dialog, id);
        RECT rect{};
        ::GetWindowRect(label, &rect);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        ::SetWindowPos(label, nullptr, cell.left + 4, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (Anchored& anchored : m_layout)
            if (anchored.id == id)
                ::OffsetRect(&anchored.rect, cell.left + 4 - anchored.rect.left, 0);
    }
    if (added)
        ListView_DeleteItem(list, 0);
    m_headersPlaced = true;
}

void CMailToAddresseesDialog::FitLastColumn() {
    // The addresses take the rest of the list's width, or their own when wider.
    ListView_SetColumnWidth(::GetDlgItem(GetHwnd(), kList), 4, LVSCW_AUTOSIZE_USEHEADER);
}

void CMailToAddresseesDialog::EnableFileChoice(bool attach) {
    for (int id : {kFormatLabel, kFormat, kImageSize})
        ::EnableWindow(::GetDlgItem(GetHwnd(), id), attach ? TRUE : FALSE);
}

bool CMailToAddresseesDialog::OnCommand(int id, int code) {
    switch (id) {
    case IDOK:
        OnOK();
        return true;
    case IDCANCEL:
        StoreWindowRect();
        End(IDCANCEL);
        return true;
    case kRefill:
        FillAddressees();
        return true;
    case kNoFile:
    case kCardFile:
        if (code == BN_CLICKED)
            EnableFileChoice(id == kCardFile);
        return true;
    case kImageSize:
        if (m_card) {
            CImageSizeDialog size(m_card->GetActiveDoc(), m_ratio);
            if (size.DoModal(GetHwnd()) == CImageSizeDialog::kNoCard)
                ShowErrorCode(kNoCardToSize);
        }
        return true;
    default:
        return false;
    }
}

void CMailToAddresseesDialog::OnSize(int width, int height) {
    if (m_layout.empty() || m_client.cx == 0)
        return;
    const int dx = width - m_client.cx, dy = height - m_client.cy;
    HWND dialog = GetHwnd();
    RECT listRect{};
    for (const Anchored& anchored : m_layout)
        if (anchored.id == kList)
            listRect = anchored.rect;
    for (const Anchored& anchored : m_layout) {
        RECT rect = anchored.rect;
        if (anchored.id == kList) {
            rect.right += dx;
            rect.bottom += dy;
        } else if (rect.top >= listRect.bottom) {
            // Below the list: the send-file choices and the buttons.
            ::OffsetRect(&rect, 0, dy);
            if (anchored.id == kFileGroup)
                rect.right += dx;
            else if (rect.left >= listRect.left + (listRect.right - listRect.left) / 3)
                ::OffsetRect(&rect, dx, 0);
        }
        if (HWND control = anchored.id != -1 ? ::GetDlgItem(dialog, anchored.id) : nullptr)
            ::SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FitLastColumn();
    ::InvalidateRect(dialog, nullptr, TRUE);
}

void CMailToAddresseesDialog::StoreWindowRect() {
    RECT rect{};
    if (!::GetWindowRect(GetHwnd(), &rect))
        return;
    CMailToAddresseesProfile profile;
    profile.left = rect.left;
    profile.right = rect.right;
    profile.top = rect.top;
    profile.bottom = rect.bottom;
    profile.Save();
}

bool CMailToAddresseesDialog::WriteCardPicture(std::wstring& path) {
    std::wstring work;
    if (!GetTempFileBase(work)) {
        ShowErrorCode(kMailNotStarted);
        return false;
    }
    const LRESULT format = ::SendDlgItemMessageW(GetHwnd(), kFormat, CB_GETCURSEL, 0, 0);
    if (const std::uint32_t code = WriteSendPicture(*m_card, work, kFormatTypes[format == 1 ? 1 : 0], path, m_ratio);
        code != 0) {
        ShowCardFileError(code);
        return false;
    }
    filer::CShellFileHelper::AddTempFile(path);
    return true;
}

void CMailToAddresseesDialog::OnOK() {
    HWND list = ::GetDlgItem(GetHwnd(), kList);
    std::vector<const MailAddressee*> ticked;
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        if (!ListView_GetCheckState(list, i))
            continue;
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = i;
        if (ListView_GetItem(list, &item) && item.lParam >= 0 && static_cast<std::size_t>(item.lParam) < m_rows.size())
            ticked.push_back(&m_rows[static_cast<std::size_t>(item.lParam)]);
    }
    std::wstring addressees;
    AddresseeRefusal refused;
    if (!BuildAddresseeText(ticked, addressees, &refused)) {
        // The user takes the tick off that addressee, or mends the address.
        // The character the message cannot show as itself is named by its code.
        wchar_t code[16] = {};
        std::swprintf(code, 16, L"U+%04X", static_cast<unsigned>(refused.outside));
        const std::array<QxMessageInsert, 2> inserts{
            {{CString("PLACE01"), CString(WideToCp932(refused.row->name + L" " + refused.row->address).c_str())},
             {CString("PLACE02"), CString(WideToCp932(code).c_str())}}};
        ShowErrorCode(refused.outside ? kOutsideTemplate : kUnsafeAddressee, inserts);
        return;
    }
    std::wstring attachment;
    if (m_card && ::IsDlgButtonChecked(GetHwnd(), kCardFile) == BST_CHECKED && !WriteCardPicture(attachment))
        return;
    StoreWindowRect();
    if (!SendMailToAddresses(addressees, attachment))
        ShowErrorCode(kMailNotStarted);
    End(IDOK);
}

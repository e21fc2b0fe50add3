/*
 * Offers the local drives in a combo box and, on OK, searches the chosen ones for address books.
 * Each combo row carries its drive number (0 for A) as item data. OnOK turns that into a bit mask,
 * lets UsableDrives drop what cannot be read, and passes the remaining roots to m_searcher
 * together with a progress window. The dialog closes only when something was found; otherwise it
 * stays open for another try.
 */
#include "address/dialogs/AddrFileSearchDlg.h"

#include <shellapi.h>

#include "address/dialogs/AddrFileSearchProgressDlg.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kRetry = 14;
// Drive numbers are 0-25, so -1 cannot be mistaken for one.
constexpr LPARAM kAllDrives = -1;

std::wstring Root(int drive) { return std::wstring(1, static_cast<wchar_t>(L'A' + drive)) + L":\\"; }

bool HasVolume(int drive) {
    wchar_t label[MAX_PATH + 1] = {};
    // Without this mode Windows may put up its own message box for a drive with no disk in it. The
    // old mode is restored right after the call.
    const UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS);
    const BOOL read = ::GetVolumeInformationW(Root(drive).c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr,
                                              nullptr, 0);
    ::SetErrorMode(oldMode);
    return read != FALSE;
}

}  // namespace

std::wstring CAddrFileSearchDlg::DriveEntry(int drive) {
    const std::wstring root = Root(drive);
    const std::wstring letter = root.substr(0, 2);
    std::wstring name;
    switch (::GetDriveTypeW(root.c_str())) {
    case DRIVE_REMOVABLE:
    case DRIVE_CDROM: {
        SHFILEINFOW info{};
        const UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS);
        ::SHGetFileInfoW(root.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME);
        ::SetErrorMode(oldMode);
        // For drive E the part removed is " (E:)", five characters: the two of the letter and
        // colon plus a blank and two brackets.
        name = info.szDisplayName;
        // The shell names the drive again at the end: " (E:)".
        if (const size_t at = name.find(L" (" + letter + L")"); at != std::wstring::npos)
            name.erase(at, letter.size() + 3);
        break;
    }
    case DRIVE_FIXED:
    case DRIVE_RAMDISK: {
        // If the volume cannot be read the label stays empty, and the drive is still listed with
        // empty brackets.
        wchar_t label[MAX_PATH + 1] = {};
        ::GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0);
        name = label;
        break;
    }
    default:
        // Network drives and letters without a drive give no entry, and OnInitDialog leaves them
        // out of the combo.
        return {};
    }
    return letter + L" [ " + name + L" ]";
}

BOOL CAddrFileSearchDlg::OnInitDialog() {
    CQxDialog::OnInitDialog();
    HWND combo = ::GetDlgItem(m_hWnd, kPlaceCombo);
    auto add = [combo](const std::wstring& text, LPARAM data) {
        // The message returns the row where the text landed, so the data reaches the right row
        // even if the combo sorts.
        const LRESULT at = ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
    };
    add(L"すべてのドライブ", kAllDrives);
    const DWORD drives = ::GetLogicalDrives();
    for (int drive = 0; drive < 26; ++drive)
        if (drives & (1u << drive))
            if (const std::wstring entry = DriveEntry(drive); !entry.empty())
                add(entry, drive);
    ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
    return TRUE;
}

DWORD CAddrFileSearchDlg::UsableDrives(DWORD mask, bool chosenAlone) {
    for (int drive = 0; drive < 26; ++drive) {
        const DWORD bit = 1u << drive;
        if (!(mask & bit))
            continue;
        const UINT type = ::GetDriveTypeW(Root(drive).c_str());
        if (type == DRIVE_REMOTE) {
            mask &= ~bit;
        } else if (type == DRIVE_REMOVABLE || type == DRIVE_CDROM) {
            while (!HasVolume(drive)) {
                // A drive chosen by itself is asked about until it has a volume or the user stops
                // retrying. When all drives are searched the message is skipped and an empty drive
                // is dropped silently.
                if (!chosenAlone || ShowErrorCode(kDriveNotReady, {}, 1, 1) != kRetry) {
                    mask &= ~bit;
                    break;
                }
            }
        }
    }
    return mask;
}

void CAddrFileSearchDlg::OnOK() {
    m_found.clear();
    HWND combo = ::GetDlgItem(m_hWnd, kPlaceCombo);
    const LRESULT row = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    // No selected row counts as all drives. A chosen drive becomes one bit in the next line: E is
    // 4, and 1u << 4 is 16.
    const LPARAM chosen = row == CB_ERR ? kAllDrives : ::SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(row), 0);
    const DWORD mask = UsableDrives(chosen == kAllDrives ? ::GetLogicalDrives() : 1u << chosen, chosen != kAllDrives);
    // Nothing is left to search, for example after the user gave up on an empty drive; the dialog
    // stays open.
    if (mask == 0)
        return;
    std::vector<std::wstring> roots;
    for (int drive = 0; drive < 26; ++drive)
        if (mask & (1u << drive))
            roots.push_back(Root(drive));

    // The progress window takes the user's input meanwhile; this dialog is
    // off so that no second search can start.
    CAddrFileSearchProgressDlg progress;
    progress.Create(CAddrFileSearchProgressDlg::kTemplateId, this);
    ::EnableWindow(m_hWnd, FALSE);
    m_found = m_searcher(roots, progress);
    ::EnableWindow(m_hWnd, TRUE);
    ::SetActiveWindow(m_hWnd);
    const bool aborted = progress.Aborted();
    // Destroyed only after this dialog is enabled and active again, because closing an owned
    // window over a disabled owner can bring another program to the front. Aborted is read first,
    // while the window still exists.
    progress.DestroyWindow();
    if (aborted) {
        // An aborted search may have found some books already; they are dropped so that no partial
        // result is left.
        m_found.clear();
        return;
    }
    if (m_found.empty()) {
        ShowErrorCode(kNothingFound);
        return;
    }
    EndDialog(IDOK);
}

#include "app/commands/AddressFileDialogs.h"

#include <commdlg.h>

#include <filesystem>
#include <vector>

namespace {

// Filters as the dialog wants them: pairs of texts, each ended by a zero.
constexpr wchar_t kBookFilter[] = L"住所録ファイル (*.qnr)\0*.qnr\0すべてのファイル (*.*)\0*.*\0";
constexpr wchar_t kImportFilter[] =
    L"CSVファイル (*.csv)\0*.csv\0テキストファイル (*.txt)\0*.txt\0住所録ファイル (*.qnr)\0*.qnr\0"
    L"すべてのファイル (*.*)\0*.*\0";
constexpr wchar_t kSenderFilter[] = L"CSV ﾌｧｲﾙ(*.csv)\0*.csv\0";
constexpr wchar_t kExportFilter[] = L"CSVファイル シフトJIS (*.csv)\0*.csv\0CSVファイル UTF-8 (*.csv)\0*.csv\0";

struct FileDialog {
    OPENFILENAMEW ofn{};
    std::vector<wchar_t> name = std::vector<wchar_t>(32768, L'\0');

    FileDialog(HWND owner, const wchar_t* filter, const wchar_t* title, const wchar_t* extension, DWORD flags) {
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        ofn.lpstrFilter = filter;
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = name.data();
        ofn.nMaxFile = static_cast<DWORD>(name.size());
        ofn.lpstrTitle = title;
        ofn.lpstrDefExt = extension;
        ofn.Flags = flags | OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    }
    void Offer(const std::wstring& path) {
        if (path.size() < name.size())
            std::copy(path.begin(), path.end(), name.begin());
    }
    // 1, 2 or -1 after the dialog ran.
    int Result(BOOL ok) const {
        if (ok)
            return 1;
        return ::CommDlgExtendedError() == 0 ? 2 : -1;
    }
    std::wstring Path() const { return std::wstring(name.data()); }
};

}  // namespace

int RunAddrFileOpenDialog(HWND owner, bool append, AddrOpenChoice& choice) {
    // Appending reads the other book's records only: no read-only choice.
    FileDialog dialog(owner, kBookFilter, append ? L"追加読込" : L"読込", L"qnr",
                      OFN_FILEMUSTEXIST | (append ? OFN_HIDEREADONLY : 0));
    const int result = dialog.Result(::GetOpenFileNameW(&dialog.ofn));
    if (result == 1) {
        choice.path = dialog.Path();
        choice.readOnly = !append && (dialog.ofn.Flags & OFN_READONLY) != 0;
    }
    return result;
}

int RunAddrFileSaveDialog(HWND owner, AddrSaveChoice& choice) {
    FileDialog dialog(owner, kBookFilter, L"名前を付けて保存", L"qnr", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
    dialog.Offer(choice.path);
    const int result = dialog.Result(::GetSaveFileNameW(&dialog.ofn));
    if (result == 1)
        choice.path = dialog.Path();
    return result;
}

int RunAddrImportDialog(HWND owner, std::wstring& path) {
    FileDialog dialog(owner, kImportFilter, L"他形式の取り込み", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    const int result = dialog.Result(::GetOpenFileNameW(&dialog.ofn));
    if (result == 1)
        path = dialog.Path();
    return result;
}

int RunAddrExportDialog(HWND owner, std::wstring& path, int& codePage) {
    FileDialog dialog(owner, kExportFilter, L"他形式で保存", L"csv", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
    const int result = dialog.Result(::GetSaveFileNameW(&dialog.ofn));
    if (result == 1) {
        path = dialog.Path();
        codePage = dialog.ofn.nFilterIndex == 2 ? 65001 : 932;
    }
    return result;
}

int RunSenderFileDialog(HWND owner, bool save, std::wstring& path) {
    FileDialog dialog(owner, kSenderFilter, save ? L"差出人情報の出力" : L"差出人情報の取り込み", L"csv",
                      OFN_HIDEREADONLY | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST));
    const int result = dialog.Result(save ? ::GetSaveFileNameW(&dialog.ofn) : ::GetOpenFileNameW(&dialog.ofn));
    if (result == 1)
        path = dialog.Path();
    return result;
}

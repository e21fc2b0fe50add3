#include "app/commands/MapiMail.h"

#include <windows.h>

#include <mapi.h>

#include "uilib/text/WideString.h"

namespace {

// Loaded from the system folder only, never from the current folder.
HMODULE LoadSystemMapi() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\mapi32.dll";
    return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

bool SendImageByMapi(const std::wstring& path) {
    // Simple MAPI takes 8-bit names: a path the code page cannot hold would
    // attach another file, or none.
    std::string file = WideToCp932(path);
    if (path.empty() || Cp932ToWide(file) != path)
        return false;
    HMODULE mapi = LoadSystemMapi();
    if (!mapi)
        return false;
    auto send = reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void*>(::GetProcAddress(mapi, "MAPISendMail")));
    ULONG result = MAPI_E_FAILURE;
    if (send) {
        std::string note = WideToCp932(L"画像ファイルを添付しました。");
        MapiFileDesc attachment{};
        attachment.nPosition = 0;
        attachment.lpszPathName = file.data();
        MapiMessage message{};
        message.lpszNoteText = note.data();
        // A new message, not one marked as sent: mail programs file a sent
        // one away or refuse it.
        message.flFlags = 0;
        message.nFileCount = 1;
        message.lpFiles = &attachment;
        result = send(0, 0, &message, MAPI_DIALOG, 0);
    }
    ::FreeLibrary(mapi);
    return result == SUCCESS_SUCCESS;
}

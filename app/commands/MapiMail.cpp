#include "app/commands/MapiMail.h"

#include <windows.h>

#include <mapi.h>

#include "misc/win/SystemLibrary.h"
#include "uilib/text/WideString.h"

bool SendImageByMapi(const std::wstring& path) {
    // Simple MAPI takes 8-bit names: a path the code page cannot hold would
    // attach another file, or none.
    std::string file = WideToCp932(path);
    if (path.empty() || Cp932ToWide(file) != path)
        return false;
    HMODULE mapi = qn::misc::SystemLibrary(L"mapi32.dll");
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

#pragma once
// A new message with one file attached, shown in the system's mail program
// (Simple MAPI) for the user to address and send.
#include <string>

// False when there is no mail program, it refused the message or the user
// cancelled it there.
bool SendImageByMapi(const std::wstring& path);

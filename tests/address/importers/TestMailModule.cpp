// A mail address-book module for the binding's tests: one user with one
// address, an export that throws, frees and terminations counted. Built a
// second time with an initialisation that throws, and without AD_GetUserCount.
#include <windows.h>

#include <cstdint>
#include <stdexcept>

#include "address/importers/MailBookExports.h"

using qn::importers::MailBookHandle;
using qn::importers::MailBookText;

namespace {
// Both counters only ever grow and nothing here resets them, so a test that shares the loaded
// module has to compare against an earlier reading.
int g_frees = 0, g_terminations = 0;
void WINAPI FreeText(const char*) { ++g_frees; }
// The text handed out is a literal with static storage, so FreeText has nothing to release and
// only counts that the caller gave it back.
int Text(MailBookText* out, const char* text)
{
    out->free = &FreeText;
    out->text = text;
    return 0;
}
}  // namespace

extern "C" {

__declspec(dllexport) int WINAPI TestModule_Frees() { return g_frees; }
__declspec(dllexport) int WINAPI TestModule_Terminations() { return g_terminations; }

// The handle is written before the throw in the one build and before the return in the other, so a
// caller finds the same context value either way.
__declspec(dllexport) int WINAPI AD_Initialize(MailBookHandle* context)
{
#ifdef TEST_MODULE_THROWING_INIT
    *context = 0x5150;
    throw std::runtime_error("no mail program");
#else
    *context = 0x5150;
    return 0;
#endif
}

// The comma expression counts the call and still returns 0.
__declspec(dllexport) int WINAPI AD_Terminate(MailBookHandle) { return ++g_terminations, 0; }

// The answer is 1 only for the handle AD_Initialize gave out, which shows whether the binding
// passes its context on unchanged.
__declspec(dllexport) int WINAPI AD_IsExistMailer(MailBookHandle context, std::int32_t* out)
{
    *out = context == 0x5150;
    return 0;
}

__declspec(dllexport) int WINAPI AD_GetMailerOption(MailBookHandle, std::int32_t option, std::int32_t* out)
{
    // Any option but 1 fails and leaves `out` untouched.
    if (option != 1)
        return 1;
    *out = 1;
    return 0;
}

// "テストメール" in code page 932.
__declspec(dllexport) int WINAPI AD_GetMailerName(MailBookHandle, MailBookText* out)
{
    return Text(out, "\x83\x65\x83\x58\x83\x67\x83\x81\x81\x5B\x83\x8B");
}

#ifndef TEST_MODULE_THROWING_INIT
// Without this export a lookup by name fails in the throwing build, while the other exports stay
// in place.
__declspec(dllexport) int WINAPI AD_GetUserCount(MailBookHandle, std::int32_t* out)
{
    *out = 1;
    return 0;
}
#endif

__declspec(dllexport) int WINAPI AD_GetUser(MailBookHandle, std::int32_t index, MailBookHandle* out)
{
    // The count says one user, so index 5 is reached only by a test that asks for it directly.
    if (index == 5)
        throw std::runtime_error("damaged profile");
    if (index != 0)
        return 1;
    *out = 0x100;
    return 0;
}

// An unknown name is told by the value -1, not by the return code, which stays 0.
__declspec(dllexport) int WINAPI AD_GetFieldIndex(MailBookHandle, MailBookHandle, const wchar_t* name, std::int32_t* out)
{
    *out = lstrcmpW(name, L"N-1") == 0 ? 0 : lstrcmpW(name, L"N-2") == 0 ? 1 : -1;
    return 0;
}

__declspec(dllexport) int WINAPI AD_GetValue(MailBookHandle, MailBookHandle, std::int32_t field, MailBookText* out)
{
    // AD_GetFieldIndex hands out only 0, 1 and -1, so a caller has to pass 7 itself to meet this
    // exception.
    if (field == 7)
        throw std::runtime_error("unreadable field");
    if (field == 0)
        return Text(out, "\x8E\x52\x93\x63");  // 山田
    if (field == 1)
        return Text(out, "\x91\xBE\x98\x59");  // 太郎
    return 1;
}

}  // extern "C"

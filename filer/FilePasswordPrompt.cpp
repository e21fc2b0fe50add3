#include "filer/FilePasswordPrompt.h"

namespace filer {

namespace {

FilePasswordPrompt g_filePasswordPrompt = nullptr;

}  // namespace

void InstallFilePasswordPrompt(FilePasswordPrompt prompt) { g_filePasswordPrompt = prompt; }

int AskFilePassword(HWND owner, const std::wstring& path, std::wstring& password)
{
    return g_filePasswordPrompt ? g_filePasswordPrompt(owner, path, password) : -1;
}

}  // namespace filer

/*
 * Keeps one installed function pointer through which callers ask for a book's password without
 * knowing the dialog.
 */
#include "app/commands/BookPasswordPrompt.h"

namespace {

BookPasswordPrompt g_prompt = nullptr;

}  // namespace

void InstallBookPasswordPrompt(BookPasswordPrompt prompt) { g_prompt = prompt; }

int AskBookPassword(HWND owner, const std::wstring& path, std::wstring& password) {
    return g_prompt ? g_prompt(owner, path, password) : -1;
}

#pragma once
// The file dialogs' own window classes: registered once, with the default
// window procedure; each window puts its own procedure in after creation.
#include <windows.h>

namespace filer {

bool RegisterFilerWindowClass(const wchar_t* name);

}  // namespace filer

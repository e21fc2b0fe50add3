// The program's folder: where the running module was loaded from.
#include <windows.h>

#include <iterator>

#include "layout/core/Engine.h"

namespace qn::pcx {

std::filesystem::path ProgramFolder()
{
    wchar_t buffer[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    if (n == 0 || n >= std::size(buffer))
        return {};
    return std::filesystem::path(std::wstring(buffer, n)).parent_path();
}

}  // namespace qn::pcx

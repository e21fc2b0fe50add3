// The program's folder on systems with /proc (the host build).
#include "layout/core/Engine.h"

namespace qn::pcx {

std::filesystem::path ProgramFolder()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

}  // namespace qn::pcx

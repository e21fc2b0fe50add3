#pragma once
// The ten mail address-book modules by index, and where they are installed.
#include <array>
#include <string>

namespace qn::importers {

inline constexpr std::array<const wchar_t*, 10> kMailBookModuleFiles = {
    L"QNMAOX5.DLL", L"QNMAOX4.DLL", L"QNMAQNVW.DLL", L"QNMANUG.DLL", L"QNMAPP.DLL",
    L"QNMANS4.DLL", L"QNMAOLK.DLL", L"QNMAIM.DLL",   L"QNMABKY.DLL", L"QNMAEDR.DLL",
};

// The folder of the shared libraries' setup ("Qnlib32") when one is
// recorded, else the program's own folder, where ours are installed: the
// module's file in it; empty for an index outside the list.
std::wstring MailBookModulePath(int index);

}  // namespace qn::importers

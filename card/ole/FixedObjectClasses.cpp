/*
 * Looks commands up in a fixed table of classes, and asks the registry for the name of an
 * installed one.
 */
#include "card/ole/FixedObjectClasses.h"

#include <cwchar>
#include <iterator>

#include "commands/CommandIds.h"

namespace {

constexpr FixedObjectClass kClasses[] = {
    {ID_彩葉フォトレタッチオブジェクト, L"DRX.Document.1", 0x0F802339},
    {ID_フォントエフェクト, L"QNVelo.Art.2", 0x0F801128},
    {ID_テラノート, L"QNTeranoH.Document", 0x0F801128},
};

}  // namespace

std::span<const FixedObjectClass> FixedObjectClasses() { return kClasses; }

const FixedObjectClass* FixedObjectClassOf(UINT command)
{
    for (const FixedObjectClass& c : kClasses)
        if (c.command == command)
            return &c;
    return nullptr;
}

std::wstring InstalledClassName(const wchar_t* progId)
{
    wchar_t name[260] = {};
    // The size counts bytes, 520 for the 260 characters here.
    LONG size = sizeof name;
    if (!progId || ::RegQueryValueW(HKEY_CLASSES_ROOT, progId, name, &size) != ERROR_SUCCESS)
        return {};
    // The length is searched within the array only, so the text ends at its terminator or at the
    // array's end.
    return std::wstring(name, ::wcsnlen(name, std::size(name)));
}

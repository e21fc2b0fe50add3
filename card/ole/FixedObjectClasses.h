#pragma once
// The object classes that commands of their own insert (挿入 > フォントエフェクト
// and its kin): each command's class, and the message shown when the class's
// program is not on this machine.
#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

struct FixedObjectClass {
    UINT command;
    const wchar_t* progId;
    std::uint32_t programMissing;
};

std::span<const FixedObjectClass> FixedObjectClasses();
// The class a command inserts; null for another command.
const FixedObjectClass* FixedObjectClassOf(UINT command);
// The class key's own text (the class's name) that its program's setup
// registered; empty when the program is not installed.
std::wstring InstalledClassName(const wchar_t* progId);

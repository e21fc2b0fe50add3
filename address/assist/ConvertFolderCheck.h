#pragma once
// The folder the automatic conversion writes its books into, checked as the
// user typed it: it must be given, writable and a folder; a folder that does
// not exist is made (with the folders above it) once the user agrees.
#include <windows.h>

#include <functional>
#include <string>

struct ConvertFolderCheck {
    bool taken = false;
    std::wstring folder;  // without a trailing "\" (a drive root keeps it)
    DWORD message = 0;    // to show when not taken; 0 when the user said no
};

inline constexpr DWORD kConvertFolderEmpty = 0x0F8011B4, kConvertFolderMake = 0x0F8011B5,
                       kConvertFolderNotMade = 0x0F8011B6, kConvertFolderNotWritable = 0x0F8011B7,
                       kConvertFolderIsFile = 0x0F8011B8;

// ask: the question's answer (5 yes).
ConvertFolderCheck CheckConvertFolder(std::wstring typed, const std::function<int(DWORD)>& ask);

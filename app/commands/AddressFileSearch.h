#pragma once
// Looking for address-book files on whole drives: every "*.qnr" file whose
// document says it is one of the program's own address books, in every
// folder below the roots that is not a system folder or one whose name
// begins with ".".
#include <windows.h>

#include <string>
#include <vector>

#include "address/dialogs/FileSearchProgress.h"

struct AddressFileSearchResult {
    std::vector<std::wstring> paths;
    bool aborted = false;
};

AddressFileSearchResult SearchAddressBookFiles(const std::vector<std::wstring>& roots, IFileSearchProgress& progress);
// "A:\" ... for the drive letters of a logical drive mask, from A.
std::vector<std::wstring> DriveRoots(DWORD mask);

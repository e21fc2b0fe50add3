#pragma once
// What a name chosen in the book's save dialog meets on the disk, asked
// about before anything is written: an older book written over loses the
// version that reads it, the open book itself only while it may be written.
#include <string>

#include "app/commands/AddressBookUi.h"

// The open book: its file, and whether the engine may write it.
struct OpenBookFile {
    std::wstring path;
    bool editable = false;
};

// target: filer::SaveTargetCode for path; answers a filer::SaveCheckAnswer.
int CheckAddressSaveTarget(IAddressBookUi& ui, const std::wstring& path, int target, const OpenBookFile& open);

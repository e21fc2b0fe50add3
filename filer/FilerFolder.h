#pragma once
// One folder the tree knows: its name under its parent (a root's name is its
// whole path, "C:\" or "\\server\share"), where it hangs and what is known of
// its subfolders.
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace filer {

struct FilerFolder {
    std::wstring name;
    int parent = -1;
    int image = -1;
    bool childrenLoaded = false;
    bool loading = false;
    bool expandWhenLoaded = false;
    HTREEITEM item = nullptr;
};

}  // namespace filer

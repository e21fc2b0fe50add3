#pragma once
// Finding a camera's memory card: a drive whose root holds "DCIM", and in it
// the picture folders named by the camera rule (three digits 100-999, then
// five of A-Z, 0-9 and "_").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Whether a folder name follows the camera rule.
bool IsCameraFolderName(std::wstring_view name);

// The drives to look at, in the order looked at: every drive root but the
// network drives and A: and B:, then A: and B: when the floppy drives are to
// be looked at too.
std::vector<std::wstring> CameraDriveOrder(const std::vector<std::wstring>& roots, bool withFloppies);

// True when a drive has a "DCIM" folder. With a list, the first camera
// folder holding a JPEG file (".JPG", ".JPEG", ".JPE") is added, or the
// first camera folder when none holds one. `roots` gives the drive roots
// ("C:\"), network drives already left out; null asks the system.
bool FindCameraImageFolders(std::vector<std::wstring>* folders, bool withFloppies,
                            const std::function<std::vector<std::wstring>()>& roots = nullptr);

#pragma once
// 書式 > 絵や写真の効果･編集 > 編集 / 効果, and 書式 > 写真補正 (the camera
// tool, JPEG photos only): the selected picture frame's picture goes to the
// program as a work copy, and comes back into the frame when the program
// changed it (one undo step; the frame's crop kept when the picture's size
// is unchanged).
#include <string>

#include "framework/FwCmdTarget.h"

class CPictureEditCommands : public CFwCmdTarget {
protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnEditPicture();
    void OnPictureEffects();
    void OnCameraTool();
};

// The work folder's first free prefix.ext (prefix1.ext, prefix2.ext ...);
// "jpe" becomes "jpg". Empty when the folder cannot be made or the extension
// is not a plain one.
std::wstring MakeWorkFile(const std::wstring& prefix, const std::wstring& extension);
// The copy a paint tool leaves of path: the extension's first letter made "$".
std::wstring BackupNameOf(const std::wstring& path);

void InstallPictureEditCommands();

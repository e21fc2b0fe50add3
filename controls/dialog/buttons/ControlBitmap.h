#pragma once
// A bitmap that a control shows: the handle, whether the control deletes it,
// and the resource id it was loaded from, kept only where the bitmap follows
// the system colours and is loaded again when they change.
#include <windows.h>

struct QxControlBitmap {
    HBITMAP bitmap = nullptr;
    WORD name = 0;
    bool owned = false;

    // Deletes the bitmap when owned and clears the fields.
    void Release();
    // Releases the old bitmap and takes the new one.
    void Take(HBITMAP newBitmap, bool newOwned, WORD newName);
    // SetBitmapHandle's answer: null when the handle is already this one;
    // else takes it unnamed and returns the previous handle when it was not
    // owned (its owner keeps it), else null. changed tells which happened.
    HBITMAP TakeHandle(HBITMAP newBitmap, bool newOwned, bool& changed);
    // Loads resource id (null: empties), keeping the id only for a bitmap
    // in system colours; false leaves the bitmap as it was.
    bool Load(WORD id, bool sysColors);
    // Loads the named bitmap again in the current system colours; the old
    // one is kept when that fails.
    bool ReloadSysColor();
};

// The bitmap resource id from the first module of the resource chain that
// holds it, with the button greys mapped to the system colours when asked;
// null when missing.
HBITMAP LoadControlBitmap(WORD id, bool sysColors);

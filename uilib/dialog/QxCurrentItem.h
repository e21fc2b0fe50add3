#pragma once
// Moving the process-wide current item (the item with the keyboard focus):
// the accessibility event, the windowless item losing the focus and the
// default push button's look.
#include <windows.h>

class CQxDlgItem;

// Makes item current (null: none); the previous current item.
CQxDlgItem* SetCurrentItem(CQxDlgItem* item);
// The push button that shows as default while item is current: the item
// itself when it is a push button, else its dialog's default button (a
// nested container's parent's). Null when there is none.
CQxDlgItem* DefaultButtonFor(CQxDlgItem* item);

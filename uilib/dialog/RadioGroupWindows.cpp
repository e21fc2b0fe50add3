/*
 * Reads and sets the choice in a radio group through one shared walk over sibling windows, which
 * numbers only the radio buttons; the getter ends it at the first checked button, while the setter
 * lets it visit the whole group.
 */
#include "uilib/dialog/RadioGroupWindows.h"

namespace {

bool IsRadio(HWND window) { return (::SendMessageW(window, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0; }

// Calls visit(button, index) for each radio button of the group.
template <class Visit>
void ForEachRadio(HWND first, Visit visit) {
    int index = 0;
    for (HWND w = first; w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        // The first window may carry WS_GROUP itself, so it must not end the walk.
        if (w != first && (::GetWindowLongW(w, GWL_STYLE) & WS_GROUP))
            break;
        if (IsRadio(w) && !visit(w, index++))
            break;
    }
}

}  // namespace

int GetRadioGroupIndexOfWindows(HWND first) {
    int checked = -1;
    ForEachRadio(first, [&checked](HWND button, int index) {
        if (::SendMessageW(button, BM_GETCHECK, 0, 0) == 0)
            return true;
        checked = index;
        return false;
    });
    return checked;
}

// An index outside the group, such as -1, unchecks every button.
void SetRadioGroupIndexOfWindows(HWND first, int index) {
    ForEachRadio(first, [index](HWND button, int i) {
        ::SendMessageW(button, BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
        return true;
    });
}

#pragma once
// The texts a file dialog's combo box remembers in its list (the typed
// names, the searched texts), newest first. The text in the box stays as
// it is when the list changes.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace filer {

std::vector<std::u16string> ComboHistory(HWND combo);
// At most the history's limit, up to the first empty text.
void SetComboHistory(HWND combo, const std::vector<std::u16string>& history);
// text goes first; the same text further down goes, the oldest beyond the limit too.
void PushComboHistory(HWND combo, std::u16string_view text);

}  // namespace filer

#pragma once
// A text copied into a caller's fixed buffer (WM_GETTEXT and the like): cut
// so that no half of a surrogate pair is left at the end.
#include <string_view>

// Copies text into buffer of size units with a terminating zero; answers the
// units copied (0 for a null buffer or size 0).
int CopyTextCut(std::wstring_view text, wchar_t* buffer, int size);

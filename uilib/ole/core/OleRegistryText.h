#pragma once
// The texts of the class registry that the object dialogs read: icon
// specifications, conversion format lists and the key names skipped when
// looking for insertable classes. Texts are in the system code page.
#include <string>
#include <string_view>

namespace qx::ole {

// "path" or "path, index" (blanks before the path and before the index are
// skipped; the index is the leading digits, 0 without a comma). False for a
// text of only blanks.
bool ParseIconSpec(std::string_view spec, std::string& path, int& index);

// True when one entry of a comma-separated list equals the name, ignoring
// case. Double-byte characters are stepped over whole, so a trail byte equal
// to ',' does not split an entry.
bool FormatListHas(std::string_view list, std::string_view name);

// ASCII letters compared without case; other bytes as they are.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// A key name of a file extension of up to three letters (".bmp"), which
// names no class.
bool IsShortExtensionKey(std::string_view name);
bool IsShortExtensionKey(std::wstring_view name);

}  // namespace qx::ole

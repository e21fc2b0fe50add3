#pragma once
// What a name typed into a file dialog asks for, decided on text alone with
// the file system asked through a probe: a file to accept, a folder to go
// into, a pattern to filter the list with, or a message. The name joins the
// folder listed; it reaches elsewhere only when the user typed a path there
// (an absolute path or ".."), and a name with characters Windows forbids or
// a device name (CON, NUL ...) is refused rather than opened.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace filer {

enum : std::uint32_t {
    kMsgNameNotValid = 0x040102C0,    // no usable name, or the file is not there
    kMsgFolderNotFound = 0x040102C1,
    kMsgNameHasBadChars = 0x040102C4,
};

enum class PathKindFound { Missing, File, Folder };
using PathProbe = std::function<PathKindFound(const std::u16string& path)>;

enum class DialogMode : int { Open = 1, Save = 2, SavePick = 3, SelectFolder = 11 };

struct TypedNameRequest {
    DialogMode mode = DialogMode::Open;
    bool severalNames = false;  // quoted names allowed
    bool folderAccepted = false;  // a folder or an empty name is a result
    // Save: a name without one of these extensions gets the first.
    std::vector<std::u16string> extensions;
};

struct TypedNameOutcome {
    enum Kind { Stay, Message, EnterFolder, Filter, Accept } kind = Stay;
    std::uint32_t message = 0;
    // EnterFolder, Filter: where to go. Accept: the folder the choice lies
    // in, the one to start in next time: a name typed with a path, here or on
    // another drive, is chosen in its own folder, not in the one listed.
    std::u16string folder;
    std::u16string pattern;              // Filter
    std::vector<std::u16string> paths;   // Accept
    std::u16string completedName;        // the name as the field should now show it
};

TypedNameOutcome ResolveTypedName(std::u16string_view folder, std::u16string_view typed,
                                  const TypedNameRequest& request, const PathProbe& probe);

// "a" "b c" -> {a, b c}; a text without quotes is one name. False for an
// odd number of quotes.
bool ParseQuotedNames(std::u16string_view text, std::vector<std::u16string>& names);

// The extension after the last period of the last component ("" for none).
std::u16string ExtensionOf(std::u16string_view name);
// Extensions compare without case of Latin letters, and "htm" is "html".
bool SameExtension(std::u16string_view a, std::u16string_view b);

}  // namespace filer

#pragma once
// Object frames (area type 8) hold another program's object as its storage's
// bytes. The engine cannot make or edit such objects itself: the program that
// hosts them does, through the two calls installed here.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace qn::pcx {

inline constexpr std::int32_t kObjectFrameType = 8;

// What the object dialogs ask of a stored object.
struct ObjectFacts {
    std::u16string progId;
    std::u16string userTypeName;
    std::u16string iconFile;
    std::u16string iconLabel;
    std::int32_t iconIndex = -1;  // -1 when the icon is not known
    bool asIcon = false;
    bool linked = false;
    std::u16string linkFile;
    std::u16string linkItem;
    bool autoUpdate = true;
    std::uint32_t docFormat = 0;  // the clipboard format of the object's data
};

// A change of a stored object that its frame keeps as one undo step.
struct ObjectChange {
    enum class Kind {
        kConvert,      // `text`: the ProgID the object becomes
        kActivateAs,   // `text`: the ProgID that opens objects of its class
        kShowContent,
        kShowIcon,     // `text` the icon file, `label`, `index`
        kUpdateLink,   // the linked object's picture read again from its source
        kLinkSource,   // `text`: the file the link follows from now on
        kBreakLink,    // the linked object becomes a picture of itself
        kAutoUpdate,   // `index` 1: updated automatically, 0: when asked
    };
    Kind kind;
    std::u16string text;
    std::u16string label;
    std::int32_t index = 0;
};

struct ObjectFrameHost {
    // Makes the object a new frame's description asks for (the words of
    // PCX_SetObjectDescription, the icon label) into `storage`; 0 or an error code.
    std::function<std::uint32_t(std::span<const std::uint16_t> description, const std::u16string& iconLabel,
                                std::vector<std::uint8_t>& storage)>
        make;
    // Runs verb `verb` of the stored object (`parent` the window it may show
    // over); `after` gets the storage the object wrote, the same bytes when
    // the verb changed nothing. 0 or an error code.
    std::function<std::uint32_t(const std::vector<std::uint8_t>& storage, int verb, void* parent,
                                std::vector<std::uint8_t>& after)>
        verb;
    // Whether the stored object can be read whole, its program answering.
    std::function<bool(const std::vector<std::uint8_t>& storage)> readable;
    // What the stored object is; false when it cannot be read.
    std::function<bool(const std::vector<std::uint8_t>& storage, ObjectFacts& facts)> facts;
    // Applies the change; `after` gets the storage the object wrote. 0 or an error code.
    std::function<std::uint32_t(const std::vector<std::uint8_t>& storage, const ObjectChange& change,
                                std::vector<std::uint8_t>& after)>
        change;
};

// Replaces the host; an empty one makes object frames fail to lay out.
void SetObjectFrameHost(ObjectFrameHost host);
const ObjectFrameHost& GetObjectFrameHost();

}  // namespace qn::pcx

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
};

// Replaces the host; an empty one makes object frames fail to lay out.
void SetObjectFrameHost(ObjectFrameHost host);
const ObjectFrameHost& GetObjectFrameHost();

}  // namespace qn::pcx

/*
 * Builds the bytes of an OLE object descriptor and takes apart the text of an OLE 1 link.
 * ParseOle1Link splits the link data into its three strings, and Ole1SourceText turns the result
 * into the source text that a descriptor can carry. Everything works on plain byte vectors and
 * strings without calling Windows.
 */
#include "uilib/ole/core/OleDescriptor.h"

#include <algorithm>

#include "uilib/ole/core/OleRegistryText.h"

namespace qx::ole {

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    // Lowest byte first: 0x134 is stored as 34 01 00 00. The caller must have sized the buffer.
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutText(std::vector<std::uint8_t>& out, std::size_t at, std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[at + 2 * i] = static_cast<std::uint8_t>(text[i]);
        out[at + 2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
}

}  // namespace

std::vector<std::uint8_t> BuildObjectDescriptor(const std::array<std::uint8_t, 16>& classId,
                                                std::u16string_view userType,
                                                const std::optional<std::u16string>& source)
{
    const std::u16string_view name = userType.substr(0, std::min(userType.size(), kMaxUserTypeLength));
    // The name's place is kept (with its terminator) even when it is empty;
    // only its offset says there is none.
    const std::size_t nameBytes = 2 * (name.size() + 1);
    // With the name "Chart" and the source "ab", the name takes 2 * 6 = 12 bytes and the source 2
    // * 3 = 6, so the source starts 12 bytes after the header and the total is the header plus 18.
    const std::size_t sourceAt = kDescriptorHeaderSize + nameBytes;
    const std::size_t total = sourceAt + (source ? 2 * (source->size() + 1) : 0);
    // The zero fill supplies both terminators, which PutText does not write, and the size and
    // point fields at 24 to 39.
    std::vector<std::uint8_t> out(total, 0);
    PutU32(out, 0, static_cast<std::uint32_t>(total));
    std::copy(classId.begin(), classId.end(), out.begin() + 4);
    PutU32(out, 20, 1);  // content aspect
    PutU32(out, 40, 8);  // status
    // Offsets count from the start of the descriptor; 0 means that the text is absent.
    PutU32(out, 44, name.empty() ? 0 : static_cast<std::uint32_t>(kDescriptorHeaderSize));
    PutU32(out, 48, source ? static_cast<std::uint32_t>(sourceAt) : 0);
    PutText(out, kDescriptorHeaderSize, name);
    if (source)
        PutText(out, sourceAt, *source);
    return out;
}

Ole1Link ParseOle1Link(std::span<const std::uint8_t> data)
{
    Ole1Link link;
    std::string* parts[] = {&link.className, &link.document, &link.item};
    std::size_t at = 0;
    for (std::string* part : parts) {
        if (at >= data.size())
            break;
        // For "Doc", "a.x" and "R1", each ended by a zero byte, the parts start at 0, 4 and 8.
        // Without a closing zero the part runs to the end of the data, and the parts after it stay
        // empty.
        const auto end = std::find(data.begin() + static_cast<std::ptrdiff_t>(at), data.end(), std::uint8_t{0});
        part->assign(data.begin() + static_cast<std::ptrdiff_t>(at), end);
        at = static_cast<std::size_t>(end - data.begin()) + 1;
    }
    return link;
}

std::optional<std::string> Ole1SourceText(const Ole1Link& link)
{
    // An item without a document names no source.
    if (link.document.empty())
        return std::nullopt;
    return link.document + link.item;
}

bool ForcesDescriptorSynthesis(std::string_view className)
{
    // The whole class name is compared, version number included.
    return EqualsIgnoringCase(className, "ZEGRAPH.Graph.1") || EqualsIgnoringCase(className, "RODA.Document.2");
}

}  // namespace qx::ole

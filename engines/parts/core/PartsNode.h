#pragma once
// A node of a parts library: a category or an item, with its children.
#include <cstdint>
#include <string>
#include <vector>

namespace qn::parts {

struct PartsNode {
    std::uint32_t type = 2;  // 1 item, 2 category
    std::u16string name;
    std::u16string data;
    std::u16string thumb;
    std::uint32_t flags = 0;
    std::uint32_t attr = 7;
    // Fields after the known ones, kept as read and written back.
    std::vector<std::string> extra;
    std::vector<PartsNode> children;

    bool IsItem() const { return type == 1; }
};

}  // namespace qn::parts

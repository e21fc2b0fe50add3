#pragma once
// Writes XML as UTF-8 with its declaration. Every text and attribute value is
// escaped; characters XML cannot carry at all (most control characters, lone
// surrogates) are left out and counted.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qn::xml {

class XmlWriter {
public:
    XmlWriter();

    // Attributes as (name, value); names are the writer's own, never escaped.
    void Start(std::string_view name, const std::vector<std::pair<std::string_view, std::u16string_view>>& attributes = {});
    void Text(std::u16string_view text);
    void End();
    // An element holding only text: <name attributes>text</name>.
    void Leaf(std::string_view name, std::u16string_view text,
              const std::vector<std::pair<std::string_view, std::u16string_view>>& attributes = {});

    // The document so far (complete once every element is ended).
    const std::string& Bytes() const { return out_; }
    // Characters left out because XML cannot carry them.
    std::size_t Dropped() const { return dropped_; }

private:
    void Escaped(std::u16string_view text, bool attribute);
    void Indent();

    std::string out_;
    std::vector<std::string> open_;
    bool inText_ = false;
    std::size_t dropped_ = 0;
};

}  // namespace qn::xml

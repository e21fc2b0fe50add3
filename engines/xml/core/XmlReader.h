#pragma once
// A pull reader of well-formed XML text: start tags with their attributes,
// character data (references and CDATA resolved, line ends as "\n") and end
// tags, in document order. Comments and processing instructions are passed
// over; a DOCTYPE, an entity of its own or any fault ends the read with the
// reason. Limits keep a hostile file from taking the machine.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "xml/core/XmlError.h"

namespace qn::xml {

struct XmlLimits {
    std::size_t maxBytes = 256u << 20;
    int maxDepth = 64;
    std::size_t maxElements = 4'000'000;
    std::size_t maxAttributes = 64;  // per element
};

struct XmlAttribute {
    std::u16string name;
    std::u16string value;
};

// An element with what it holds, for the parts of a file read whole.
struct XmlElement {
    std::u16string name;
    std::vector<XmlAttribute> attributes;
    std::u16string text;  // the character data directly inside, joined
    std::vector<XmlElement> children;

    // The name without its namespace prefix.
    std::u16string_view LocalName() const;
    // Null when absent; attributes are matched by their name as written.
    const std::u16string* Attribute(std::u16string_view attributeName) const;
    // The first child of that local name; null when none.
    const XmlElement* Child(std::u16string_view localName) const;
};

class XmlReader {
public:
    enum class Event { StartElement, EndElement, Text, End, Error };

    // text must outlive the reader.
    explicit XmlReader(std::u16string_view text, XmlLimits limits = {});

    Event Next();
    // Of the last StartElement or EndElement.
    const std::u16string& Name() const { return name_; }
    const std::vector<XmlAttribute>& Attributes() const { return attributes_; }
    // Of the last Text.
    const std::u16string& Text() const { return text_; }
    // Elements open after the last event.
    int Depth() const { return depth_; }
    XmlError Error() const { return error_; }

    // After a StartElement: reads the element's content up to its end tag
    // into element. False (with Error()) when the document is at fault.
    bool ReadElement(XmlElement& element);

private:
    Event Fail(XmlError error);
    bool AtEnd() const { return pos_ >= text_in_.size(); }
    bool Starts(std::u16string_view s) const;
    void SkipSpace();
    bool ReadName(std::u16string& out);
    bool ReadReference(std::u16string& out);
    bool ReadAttributes();
    bool SkipUntil(std::u16string_view end);
    Event ReadMarkup();
    Event ReadCharacterData();
    Event ReadProlog();

    std::u16string_view text_in_;
    XmlLimits limits_;
    std::size_t pos_ = 0;
    std::u16string name_;
    std::vector<XmlAttribute> attributes_;
    std::u16string text_;
    std::vector<std::u16string> open_;
    int depth_ = 0;
    std::size_t elements_ = 0;
    bool rootSeen_ = false;
    bool prologDone_ = false;
    bool pendingEnd_ = false;  // an empty-element tag's end
    XmlError error_ = XmlError::None;
};

}  // namespace qn::xml

// Any bytes read as XML: no crash, no hang, and a read that succeeds ends at
// the end of the document with every element closed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "xml/core/XmlReader.h"
#include "xml/core/XmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::u16string text;
    if (qn::xml::DecodeXmlText(std::string_view(reinterpret_cast<const char*>(data), size), text, 1u << 20) !=
        qn::xml::XmlError::None)
        return 0;
    qn::xml::XmlLimits limits;
    limits.maxElements = 10000;
    qn::xml::XmlReader reader(text, limits);
    for (;;) {
        const auto event = reader.Next();
        if (event == qn::xml::XmlReader::Event::Error) return 0;
        if (event == qn::xml::XmlReader::Event::End) break;
        if (event == qn::xml::XmlReader::Event::StartElement && reader.Depth() == 1) {
            qn::xml::XmlElement root;
            if (!reader.ReadElement(root)) return 0;
        }
    }
    if (reader.Depth() != 0) __builtin_trap();
    return 0;
}

#pragma once
// Why an XML text was refused.
namespace qn::xml {

enum class XmlError {
    None,
    TooLarge,     // more bytes, elements, attributes or depth than allowed
    Encoding,     // an encoding not read, or bytes that are no character
    Doctype,      // a document type declaration (never read)
    Entity,       // a reference to an entity other than the five of XML
    Syntax,       // not well-formed
};

}  // namespace qn::xml

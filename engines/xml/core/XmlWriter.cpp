/*
 * Builds an indented UTF-8 XML document in out_. Start pushes each element's name on open_ and End
 * pops it to write the matching tag, so calls must nest. inText_ tells End whether text came last,
 * in which case the end tag has to follow it directly.
 */
#include "xml/core/XmlWriter.h"

#include "misc/core/Cp932.h"

namespace qn::xml {


XmlWriter::XmlWriter() { out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }

void XmlWriter::Indent()
{
    if (!out_.empty() && out_.back() != '\n') out_.push_back('\n');
    // One blank per open element. Start calls this before pushing its name and End after popping
    // it, so both tags line up.
    out_.append(open_.size(), ' ');
}

void XmlWriter::Escaped(std::u16string_view text, bool attribute)
{
    std::u16string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pair) {
            // Takes both halves: i++ passes the first and the loop the second.
            escaped.append(text.substr(i++, 2));
            continue;
        }
        if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')) {
            // These cannot stand in XML even as references, so they are left out and counted.
            ++dropped_;
            continue;
        }
        switch (c) {
        case u'&': escaped += u"&amp;"; break;
        case u'<': escaped += u"&lt;"; break;
        case u'>': escaped += u"&gt;"; break;
        case u'"': escaped += attribute ? u"&quot;" : u"\""; break;
        case u'\'': escaped += attribute ? u"&apos;" : u"'"; break;
        // A reader would turn these into blanks or "\n": written as references they stay.
        case u'\r': escaped += u"&#13;"; break;
        case u'\n': escaped += attribute ? u"&#10;" : u"\n"; break;
        case u'\t': escaped += attribute ? u"&#9;" : u"\t"; break;
        default: escaped.push_back(c); break;
        }
    }
    out_ += misc::Utf16ToUtf8(escaped);
}

void XmlWriter::Start(std::string_view name,
                      const std::vector<std::pair<std::string_view, std::u16string_view>>& attributes)
{
    Indent();
    out_ += '<';
    // Names and keys are written as given, without escaping.
    out_ += name;
    for (const auto& [key, value] : attributes) {
        out_ += ' ';
        out_ += key;
        out_ += "=\"";
        Escaped(value, true);
        out_ += '"';
    }
    out_ += '>';
    open_.emplace_back(name);
    inText_ = false;
}

void XmlWriter::Text(std::u16string_view text)
{
    Escaped(text, false);
    // Set for empty text too, so a Leaf with "" gives "<a></a>" without a line break inside.
    inText_ = true;
}

void XmlWriter::End()
{
    if (open_.empty()) return;
    const std::string name = std::move(open_.back());
    open_.pop_back();
    // After text, a line break and blanks here would be read back as part of it.
    if (!inText_) Indent();
    out_ += "</";
    out_ += name;
    out_ += '>';
    inText_ = false;
    if (open_.empty()) out_ += '\n';
}

void XmlWriter::Leaf(std::string_view name, std::u16string_view text,
                     const std::vector<std::pair<std::string_view, std::u16string_view>>& attributes)
{
    Start(name, attributes);
    Text(text);
    End();
}

}  // namespace qn::xml

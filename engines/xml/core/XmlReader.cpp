/*
 * Turns XML text into a stream of start, text and end events, checking the form as it goes. Next
 * looks at what stands at pos_ and hands over to ReadCharacterData or ReadMarkup, which leave
 * their result in text_, name_ or attributes_ until a later event overwrites it. open_ holds the
 * names of the open elements, and depth_ moves in step with it. A fault is stored in error_, after
 * which Next returns nothing but Error. ReadElement sits on top of Next and builds a tree from the
 * same events.
 */
#include "xml/core/XmlReader.h"

#include "xml/core/XmlText.h"

namespace qn::xml {

namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// Characters XML allows in a document (surrogates arrive in checked pairs).
bool IsXmlChar(char32_t c)
{
    // Halves of a surrogate pair lie between 0x20 and 0xFFFD and pass, so callers can test one
    // UTF-16 unit at a time; ReadReference has to turn them away itself.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xFFFD && c != 0xFFFE) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsNameStart(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u':' ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0xFFFE);
}

bool IsNameChar(char16_t c)
{
    // Digits, '-' and '.' may continue a name but not open it: "a1" is a name, "1a" is not.
    return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == 0xB7;
}

}  // namespace

std::u16string_view XmlElement::LocalName() const
{
    // "x:row" gives "row". The result is a view into name, so it must not outlive the element or a
    // change of its name.
    const std::size_t colon = name.find(u':');
    return colon == std::u16string::npos ? std::u16string_view(name) : std::u16string_view(name).substr(colon + 1);
}

const std::u16string* XmlElement::Attribute(std::u16string_view attributeName) const
{
    for (const XmlAttribute& a : attributes)
        if (a.name == attributeName) return &a.value;
    return nullptr;
}

const XmlElement* XmlElement::Child(std::u16string_view localName) const
{
    // Looks at direct children only. The pointer goes into the children vector and dies when that
    // vector grows.
    for (const XmlElement& c : children)
        if (c.LocalName() == localName) return &c;
    return nullptr;
}

XmlReader::XmlReader(std::u16string_view text, XmlLimits limits) : text_in_(text), limits_(limits) {}

XmlReader::Event XmlReader::Fail(XmlError error)
{
    // The first reason is kept, so a caller failing again on the way out cannot hide it.
    if (error_ == XmlError::None) error_ = error;
    return Event::Error;
}

// substr cuts itself short near the end of the text, so no length check is needed, but it throws
// if pos_ is beyond the end; each step that moves pos_ has to keep it within the text.
bool XmlReader::Starts(std::u16string_view s) const { return text_in_.substr(pos_, s.size()) == s; }

void XmlReader::SkipSpace()
{
    while (!AtEnd() && IsSpace(text_in_[pos_])) ++pos_;
}

bool XmlReader::ReadName(std::u16string& out)
{
    out.clear();
    // A missing name is reported by false alone, without setting error_; the caller decides what
    // it means.
    if (AtEnd() || !IsNameStart(text_in_[pos_])) return false;
    const std::size_t start = pos_;
    while (!AtEnd() && IsNameChar(text_in_[pos_])) ++pos_;
    out.assign(text_in_.substr(start, pos_ - start));
    return true;
}

bool XmlReader::SkipUntil(std::u16string_view end)
{
    const std::size_t at = text_in_.find(end, pos_);
    if (at == std::u16string_view::npos) return false;
    pos_ = at + end.size();
    return true;
}

// At '&': appends what the reference stands for.
bool XmlReader::ReadReference(std::u16string& out)
{
    const std::size_t semicolon = text_in_.find(u';', pos_);
    // Bounds the distance to the semicolon, so a bare '&' in running text is not paired with one
    // far away. The longest code point, "&#x10FFFF;", has its semicolon at distance 9 and fits.
    if (semicolon == std::u16string_view::npos || semicolon - pos_ > 12) {
        Fail(XmlError::Syntax);
        return false;
    }
    const std::u16string_view name = text_in_.substr(pos_ + 1, semicolon - pos_ - 1);
    pos_ = semicolon + 1;
    if (name == u"lt") out.push_back(u'<');
    else if (name == u"gt") out.push_back(u'>');
    else if (name == u"amp") out.push_back(u'&');
    else if (name == u"quot") out.push_back(u'"');
    else if (name == u"apos") out.push_back(u'\'');
    else if (!name.empty() && name[0] == u'#') {
        const bool hex = name.size() > 1 && name[1] == u'x';
        const std::u16string_view digits = name.substr(hex ? 2 : 1);
        // "&#;" and "&#x;" are no references at all.
        if (digits.empty()) {
            Fail(XmlError::Syntax);
            return false;
        }
        char32_t value = 0;
        for (char16_t d : digits) {
            int v = -1;
            if (d >= u'0' && d <= u'9') v = d - u'0';
            else if (hex && d >= u'a' && d <= u'f') v = d - u'a' + 10;
            else if (hex && d >= u'A' && d <= u'F') v = d - u'A' + 10;
            if (v < 0) {
                Fail(XmlError::Syntax);
                return false;
            }
            // For "&#x41;" value goes 4, then 4 * 16 + 1 = 65, the letter A.
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(v);
            // Stopping here keeps value from overflowing: it is at most 0x10FFFF before the next
            // multiplication, which fits 32 bits. The excess value is then refused by the check
            // below.
            if (value > 0x10FFFF) break;
        }
        if (!IsXmlChar(value) || (value >= 0xD800 && value <= 0xDFFF)) {
            Fail(XmlError::Entity);
            return false;
        }
        AppendCodePoint(out, value);
    } else {
        // Only the five entities of XML itself: none of a DTD's.
        Fail(XmlError::Entity);
        return false;
    }
    return true;
}

bool XmlReader::ReadAttributes()
{
    attributes_.clear();
    for (;;) {
        const std::size_t before = pos_;
        SkipSpace();
        if (AtEnd()) return Fail(XmlError::Syntax), false;
        // The end of the tag is left unread, because ReadMarkup still has to see which of the two
        // forms it is.
        if (text_in_[pos_] == u'>' || Starts(u"/>")) return true;
        // No blank was passed, so this attribute touches what came before it, as in a="1"b="2".
        if (pos_ == before) return Fail(XmlError::Syntax), false;
        XmlAttribute attribute;
        if (!ReadName(attribute.name)) return Fail(XmlError::Syntax), false;
        SkipSpace();
        if (AtEnd() || text_in_[pos_] != u'=') return Fail(XmlError::Syntax), false;
        ++pos_;
        SkipSpace();
        if (AtEnd() || (text_in_[pos_] != u'"' && text_in_[pos_] != u'\'')) return Fail(XmlError::Syntax), false;
        const char16_t quote = text_in_[pos_++];
        for (;;) {
            if (AtEnd()) return Fail(XmlError::Syntax), false;
            const char16_t c = text_in_[pos_];
            if (c == quote) {
                ++pos_;
                break;
            }
            if (c == u'<') return Fail(XmlError::Syntax), false;
            if (c == u'&') {
                // The character is appended directly and so escapes the checks below: "&lt;" may
                // put a '<' into a value where a bare one is refused.
                if (!ReadReference(attribute.value)) return false;
                continue;
            }
            if (!IsXmlChar(c)) return Fail(XmlError::Syntax), false;
            // Line ends and tabs in a value are blanks (a written &#10; stays).
            if (c == u'\r' && pos_ + 1 < text_in_.size() && text_in_[pos_ + 1] == u'\n') ++pos_;
            // After CR LF, c still holds the CR while pos_ is on the LF, so the pair gives one
            // blank.
            attribute.value.push_back(IsSpace(c) ? u' ' : c);
            ++pos_;
        }
        // Compares with every attribute so far; maxAttributes keeps that cost small.
        for (const XmlAttribute& a : attributes_)
            if (a.name == attribute.name) return Fail(XmlError::Syntax), false;
        if (attributes_.size() >= limits_.maxAttributes) return Fail(XmlError::TooLarge), false;
        attributes_.push_back(std::move(attribute));
    }
}

XmlReader::Event XmlReader::ReadCharacterData()
{
    // One run of text can arrive as several Text events, since it stops at any '<': "a<!--x-->b"
    // gives "a" and then "b". A caller that wants it whole must join them, as ReadElement does.
    text_.clear();
    while (!AtEnd() && text_in_[pos_] != u'<') {
        const char16_t c = text_in_[pos_];
        if (c == u'&') {
            if (!ReadReference(text_)) return Event::Error;
            continue;
        }
        if (!IsXmlChar(c)) return Fail(XmlError::Syntax);
        if (c == u'\r') {
            text_.push_back(u'\n');
            ++pos_;
            if (!AtEnd() && text_in_[pos_] == u'\n') ++pos_;
            continue;
        }
        text_.push_back(c);
        ++pos_;
    }
    if (AtEnd()) return Fail(XmlError::Syntax);  // an element left open
    return Event::Text;
}

// At '<' inside or at the start of the root element.
XmlReader::Event XmlReader::ReadMarkup()
{
    if (Starts(u"<![CDATA[")) {
        if (depth_ == 0) return Fail(XmlError::Syntax);
        pos_ += 9;
        const std::size_t end = text_in_.find(u"]]>", pos_);
        if (end == std::u16string_view::npos) return Fail(XmlError::Syntax);
        text_.clear();
        // References are not resolved here: '&' and '<' stand for themselves. Only line ends are
        // changed, as in ReadCharacterData.
        for (std::size_t i = pos_; i < end; ++i) {
            const char16_t c = text_in_[i];
            if (!IsXmlChar(c)) return Fail(XmlError::Syntax);
            if (c == u'\r') {
                text_.push_back(u'\n');
                if (i + 1 < end && text_in_[i + 1] == u'\n') ++i;
            } else {
                text_.push_back(c);
            }
        }
        pos_ = end + 3;
        return Event::Text;
    }
    if (Starts(u"</")) {
        pos_ += 2;
        std::u16string closing;
        if (!ReadName(closing)) return Fail(XmlError::Syntax);
        SkipSpace();
        // The end tag must name the innermost open element, so "<a><b></a>" fails at "</a>".
        if (AtEnd() || text_in_[pos_] != u'>' || open_.empty() || open_.back() != closing)
            return Fail(XmlError::Syntax);
        ++pos_;
        name_ = std::move(closing);
        open_.pop_back();
        --depth_;
        return Event::EndElement;
    }
    ++pos_;
    if (!ReadName(name_)) return Fail(XmlError::Syntax);
    if (depth_ == 0 && rootSeen_) return Fail(XmlError::Syntax);
    // elements_ counts over the whole document and depth_ + 1 is the depth this element would
    // have, so the limits themselves are still allowed.
    if (++elements_ > limits_.maxElements || depth_ + 1 > limits_.maxDepth) return Fail(XmlError::TooLarge);
    if (!ReadAttributes()) return Event::Error;
    if (Starts(u"/>")) {
        pos_ += 2;
        // "<a/>" is reported as "<a></a>" would be: the element is opened below as usual, and the
        // next call to Next closes it.
        pendingEnd_ = true;
    } else {
        ++pos_;
    }
    rootSeen_ = true;
    open_.push_back(name_);
    ++depth_;
    return Event::StartElement;
}

XmlReader::Event XmlReader::Next()
{
    if (error_ != XmlError::None) return Event::Error;
    if (pendingEnd_) {
        pendingEnd_ = false;
        name_ = std::move(open_.back());
        open_.pop_back();
        --depth_;
        return Event::EndElement;
    }
    for (;;) {
        if (depth_ > 0 && !AtEnd() && text_in_[pos_] != u'<') return ReadCharacterData();
        if (depth_ == 0) {
            SkipSpace();
            if (AtEnd()) return rootSeen_ ? Event::End : Fail(XmlError::Syntax);
        }
        if (AtEnd()) return Fail(XmlError::Syntax);
        if (Starts(u"<!--")) {
            // Passing the opening first keeps its dashes from serving as part of the end, so
            // "<!-->" is not a whole comment.
            pos_ += 4;
            if (!SkipUntil(u"-->")) return Fail(XmlError::Syntax);
            continue;
        }
        if (Starts(u"<?")) {
            pos_ += 2;
            if (!SkipUntil(u"?>")) return Fail(XmlError::Syntax);
            continue;
        }
        // Must come before the general "<!" test, which would report the same text as a syntax
        // fault.
        if (Starts(u"<!DOCTYPE")) return Fail(XmlError::Doctype);
        if (Starts(u"<!") && !Starts(u"<![CDATA[")) return Fail(XmlError::Syntax);
        if (depth_ == 0 && (rootSeen_ || text_in_[pos_] != u'<'))
            return Fail(XmlError::Syntax);  // text outside the root, or a second root
        return ReadMarkup();
    }
}

bool XmlReader::ReadElement(XmlElement& element)
{
    // Copied before the first call to Next, which overwrites both. Text and children are appended,
    // so element should arrive empty.
    element.name = name_;
    element.attributes = attributes_;
    const int depth = depth_;
    for (;;) {
        switch (Next()) {
        case Event::StartElement: {
            XmlElement child;
            // The child's start tag is the last event, just what this call expects. It reads
            // through the child's end tag, and maxDepth bounds the recursion.
            if (!ReadElement(child)) return false;
            element.children.push_back(std::move(child));
            break;
        }
        case Event::Text:
            element.text += text_;
            break;
        case Event::EndElement:
            // depth counts this element itself, so falling below it means its own end tag was
            // read.
            if (depth_ < depth) return true;
            break;
        case Event::End:
        case Event::Error:
            // End carries no reason of its own; setting one keeps the rule that false comes with
            // an error.
            if (error_ == XmlError::None) error_ = XmlError::Syntax;
            return false;
        }
    }
}

}  // namespace qn::xml

/*
 * Turns the text of a parts library into a PartsNode tree and back. The reader checks the size and
 * the encoding first, then takes one line at a time: the leading tabs give the depth, and a chain
 * of open nodes tells where the new one is attached. It fills a tree of its own and hands the
 * children over only after the last line has passed. The writer walks the tree depth first and
 * escapes the three text fields, so that a tab or a line break in them cannot be taken for the end
 * of a field or a line.
 */
#include "parts/core/PartsFile.h"

#include <cstdio>
#include <vector>

#include "misc/core/Cp932.h"

namespace qn::parts {

namespace {

// UTF-8 that converts back to the same bytes (the converter replaces broken
// sequences, which would otherwise pass silently).
bool IsCleanPartsUtf8(std::string_view bytes) {
    return qn::misc::Utf16ToUtf8(qn::misc::Utf8ToUtf16(bytes)) == bytes;
}

// A line with n tabs gives n + 1 fields, empty ones included, so a field keeps its position when
// others are blank. The views point into the line's own bytes and must not outlive them.
std::vector<std::string_view> SplitPartsFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

// Eight digits at most, so the shifts never push a digit out of 32 bits. "1F" gives 1, then 1 x 16
// + 15 = 31. On failure value may hold a partial result.
bool ParsePartsHex(std::string_view field, std::uint32_t& value) {
    if (field.empty() || field.size() > 8)
        return false;
    value = 0;
    for (char c : field) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            return false;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return true;
}

bool ParsePartsDecimal(std::string_view field, std::uint32_t& value) {
    if (field.empty() || field.size() > 9)
        return false;
    value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return true;
}

// Fields after the known ones are written back byte for byte, so a control
// character in one could not come back the same (a CR at the end would be
// taken for the line's end): such a field is refused.
bool IsPlainExtraField(std::string_view field) {
    for (char c : field) {
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

// The result is false in all cases, so a check can report and give up in one statement. A null
// error only drops the details.
bool RejectPartsFile(PartsFileError* error, int line, const char* what) {
    if (error) {
        error->line = line;
        error->what = what;
    }
    return false;
}

void WritePartsNode(const PartsNode& node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth), '\t');
    out += node.IsItem() ? 'I' : 'C';
    for (const std::u16string* text : {&node.name, &node.data, &node.thumb}) {
        out += '\t';
        out += EscapePartsText(*text);
    }
    // The longest text is a tab, 8 digits, a tab, 10 digits and the closing null: 21 characters.
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "\t%08X\t%u", static_cast<unsigned>(node.flags), static_cast<unsigned>(node.attr));
    out += numbers;
    for (const std::string& field : node.extra) {
        out += '\t';
        out += field;
    }
    out += '\n';
    // Children come right after their parent and one tab deeper, which is the order the reader's
    // chain of parents depends on.
    for (const PartsNode& child : node.children)
        WritePartsNode(child, depth + 1, out);
}

}  // namespace

std::string EscapePartsText(std::u16string_view text) {
    std::u16string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // The backslash has to be doubled as well: otherwise a text that really holds a backslash
        // followed by n would be read back as a line break.
        if (c == u'\\') {
            escaped += u"\\\\";
        } else if (c == u'\t') {
            escaped += u"\\t";
        } else if (c == u'\r' || c == u'\n') {
            // CR LF, a lone CR and a lone LF are all one line break.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            escaped += u"\\n";
        } else {
            escaped += c;
        }
    }
    return qn::misc::Utf16ToUtf8(escaped);
}

// The text is emptied first and filled as the field is read, so after a failure it holds the part
// before the bad character.
bool UnescapePartsText(std::string_view field, std::u16string& text) {
    text.clear();
    const std::u16string wide = qn::misc::Utf8ToUtf16(field);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char16_t c = wide[i];
        if (c < 0x20)
            return false;
        if (c != u'\\') {
            text += c;
            continue;
        }
        // Steps on to the character after the backslash; a backslash that ends the field has none
        // and is refused.
        if (++i == wide.size())
            return false;
        switch (wide[i]) {
        case u'\\': text += u'\\'; break;
        case u't': text += u'\t'; break;
        case u'n': text += u"\r\n"; break;
        default: return false;
        }
    }
    return true;
}

bool ParsePartsFile(std::string_view bytes, PartsNode& root, PartsFileError* error) {
    if (bytes.size() > kMaxPartsFileSize)
        return RejectPartsFile(error, 0, "file too large");
    // A byte order mark would make the comparison with the header fail, so it goes first.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    if (!IsCleanPartsUtf8(bytes))
        return RejectPartsFile(error, 0, "not UTF-8");
    PartsNode parsed;
    // The chain of open nodes: parents[d] receives the nodes of depth d.
    std::vector<PartsNode*> parents{&parsed};
    bool header = false;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // The last line may lack its line feed: end is then the size, start moves past it and the
        // loop stops.
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The header has to be the very first line; even a blank line before it is refused.
        if (!header) {
            if (line != kPartsFileHeader)
                return RejectPartsFile(error, lineNumber, "not a parts file");
            header = true;
            continue;
        }
        // Blank lines are skipped but have been counted, so a reported number still matches the
        // file.
        if (line.empty())
            continue;
        int depth = 0;
        while (static_cast<std::size_t>(depth) < line.size() && line[static_cast<std::size_t>(depth)] == '\t')
            ++depth;
        line.remove_prefix(static_cast<std::size_t>(depth));
        if (depth > kMaxNodeDepth)
            return RejectPartsFile(error, lineNumber, "too deep");
        // After a node of depth 2 the chain has four entries, 0 to 3, so the next line may start
        // with three tabs at most.
        if (static_cast<std::size_t>(depth) >= parents.size())
            return RejectPartsFile(error, lineNumber, "deeper than its parent allows");
        const std::vector<std::string_view> fields = SplitPartsFields(line);
        if (fields.size() < 6)
            return RejectPartsFile(error, lineNumber, "missing fields");
        PartsNode node;
        if (fields[0] == "I")
            node.type = 1;
        else if (fields[0] == "C")
            node.type = 2;
        else
            return RejectPartsFile(error, lineNumber, "unknown node kind");
        if (!UnescapePartsText(fields[1], node.name) || !UnescapePartsText(fields[2], node.data) ||
            !UnescapePartsText(fields[3], node.thumb))
            return RejectPartsFile(error, lineNumber, "bad text");
        if (!ParsePartsHex(fields[4], node.flags) || !ParsePartsDecimal(fields[5], node.attr))
            return RejectPartsFile(error, lineNumber, "bad number");
        for (std::size_t i = 6; i < fields.size(); ++i) {
            if (!IsPlainExtraField(fields[i]))
                return RejectPartsFile(error, lineNumber, "control character in a field");
            node.extra.emplace_back(fields[i]);
        }
        PartsNode* parent = parents[static_cast<std::size_t>(depth)];
        // An item enters the chain like a category, so a line one tab deeper finds it as its
        // parent and is refused here.
        if (parent != &parsed && parent->IsItem())
            return RejectPartsFile(error, lineNumber, "a child under an item");
        parent->children.push_back(std::move(node));
        // Adding the node may have moved its earlier siblings in memory, so the chain's entries
        // past this depth can no longer be used. They are cut off and the new node takes their
        // place. The entries kept point to the parent and its ancestors, which did not move.
        parents.resize(static_cast<std::size_t>(depth) + 1);
        parents.push_back(&parent->children.back());
    }
    // Reached without a header only when there was no line at all, as any first line either sets
    // it or is refused.
    if (!header)
        return RejectPartsFile(error, 0, "empty file");
    root.children = std::move(parsed.children);
    return true;
}

// The root has no line of its own; its children are written at depth 0.
std::string WritePartsFile(const PartsNode& root) {
    std::string out(kPartsFileHeader);
    out += '\n';
    for (const PartsNode& child : root.children)
        WritePartsNode(child, 0, out);
    return out;
}

}  // namespace qn::parts

#include "address/importers/core/VCardReader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "address/importers/core/FileText.h"
#include "address/importers/core/ValueDecoding.h"
#include "misc/core/Cp932.h"

namespace qn::importers {

namespace {

// Views into the logical line, which stands while it is taken.
struct Param {
    std::string_view name, value;  // a bare parameter ("HOME" of 2.1) has no name
};

struct ContentLine {
    std::string_view name;  // without its group ("item1.")
    std::vector<Param> params;
    std::string_view value;
};

// The first ':' that is not inside a quoted parameter value.
std::size_t ValueColon(std::string_view line)
{
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return std::string_view::npos;
}

std::string_view Unquoted(std::string_view text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

// Into a line whose parameter list is kept from one line to the next.
bool Parse(std::string_view line, ContentLine& parsed)
{
    const std::size_t colon = ValueColon(line);
    if (colon == std::string_view::npos)
        return false;
    parsed.params.clear();
    parsed.value = line.substr(colon + 1);
    std::string_view head = line.substr(0, colon);
    bool quoted = false;
    std::size_t from = 0;
    bool first = true;
    for (std::size_t i = 0; i <= head.size(); ++i) {
        if (i < head.size() && head[i] == '"')
            quoted = !quoted;
        if (i < head.size() && (head[i] != ';' || quoted))
            continue;
        const std::string_view part = head.substr(from, i - from);
        from = i + 1;
        if (first) {
            first = false;
            const std::size_t dot = part.rfind('.');
            parsed.name = dot == std::string_view::npos ? part : part.substr(dot + 1);
            continue;
        }
        const std::size_t eq = part.find('=');
        if (eq == std::string_view::npos)
            parsed.params.push_back({{}, Unquoted(part)});
        else
            parsed.params.push_back({part.substr(0, eq), Unquoted(part.substr(eq + 1))});
    }
    return true;
}

const Param* FindParam(const ContentLine& line, std::string_view name)
{
    for (const Param& p : line.params)
        if (SameName(p.name, name))
            return &p;
    return nullptr;
}

// TYPE=home,work, TYPE="cell,voice" and 2.1's bare HOME alike.
bool HasType(const ContentLine& line, std::string_view type)
{
    for (const Param& p : line.params) {
        if (!p.name.empty() && !SameName(p.name, "type"))
            continue;
        std::string_view list = p.value;
        while (!list.empty()) {
            const std::size_t comma = list.find(',');
            if (SameName(list.substr(0, comma), type))
                return true;
            list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        }
    }
    return false;
}

// Whether a property's value continues on the next line after a soft "=".
bool IsQuotedPrintable(std::string_view line)
{
    const std::size_t colon = ValueColon(line);
    std::string_view head = line.substr(0, colon == std::string_view::npos ? line.size() : colon);
    for (std::size_t i = 0; i + 16 <= head.size(); ++i)
        if (SameName(head.substr(i, 16), "quoted-printable"))
            return true;
    return false;
}

// Pictures, sounds and keys, however large, are not kept while they are read.
bool IsPassedOver(std::string_view line)
{
    for (std::string_view name : {"PHOTO", "LOGO", "KEY", "SOUND"}) {
        if (line.size() > name.size() && SameName(line.substr(0, name.size()), name) &&
            (line[name.size()] == ';' || line[name.size()] == ':')) {
            // Japanese phones put the name's reading in SOUND;X-IRMC-N.
            const std::size_t colon = ValueColon(line);
            const std::string_view head = line.substr(0, colon == std::string_view::npos ? line.size() : colon);
            return !(name == "SOUND" && head.find("X-IRMC-N") != std::string_view::npos);
        }
    }
    return false;
}

std::vector<std::u16string> Components(std::u16string_view text, char16_t separator)
{
    std::vector<std::u16string> parts(1);
    std::size_t run = 0;  // where the characters taken as they stand begin
    const auto takeRun = [&](std::size_t end) { parts.back().append(text.substr(run, end - run)); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            takeRun(i);
            const char16_t next = text[++i];
            if (next == u'n' || next == u'N')
                parts.back() += u"\r\n";
            else if (next == u'\\' || next == u',' || next == u';' || next == u':')
                parts.back() += next;
            else
                parts.back() += std::u16string{c, next};
            run = i + 1;
        } else if (c == separator) {
            takeRun(i);
            parts.emplace_back();
            run = i + 1;
        }
    }
    takeRun(text.size());
    return parts;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

// Without blanks at either end, in the text's own storage.
std::u16string Trimmed(std::u16string&& text)
{
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    std::size_t begin = 0;
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    text.erase(end);
    text.erase(0, begin);
    return std::move(text);
}

// A reading written as one text: family and given part at the first blank.
std::pair<std::u16string, std::u16string> SplitAtBlank(const std::u16string& text)
{
    const std::size_t blank = text.find_first_of(u" \u3000");
    if (blank == std::u16string::npos)
        return {text, u""};
    return {Trimmed(text.substr(0, blank)), Trimmed(text.substr(blank + 1))};
}

class CCardBuilder {
public:
    CCardBuilder(bool fileIsUtf8, ReadResult& result) : m_fileIsUtf8(fileIsUtf8), m_result(result) {}

    bool SawCard() const { return m_sawCard; }
    void Take(std::string_view text, std::size_t line);
    void EndOfFile();

private:
    std::optional<std::u16string> Decode(const ContentLine& line, std::size_t at);
    void Property(const ContentLine& line, std::size_t at);
    void Address(const ContentLine& line, std::vector<std::u16string> parts, std::size_t at);
    void Phone(const ContentLine& line, std::u16string number);
    void Finish();
    void Note(std::size_t line, ReadProblem problem) { m_result.notes.push_back({line, problem}); }

    bool m_fileIsUtf8;
    ReadResult& m_result;
    ContentLine m_line;
    int m_depth = 0;
    bool m_sawCard = false;
    std::size_t m_start = 0;
    CMailContact m_card;
    bool m_homeTaken = false, m_workTaken = false;
    // Readings by where they came from, the first source in this order winning.
    std::u16string m_phonetic[2], m_sortAs[2], m_irmc[2], m_sortString;
};

std::optional<std::u16string> CCardBuilder::Decode(const ContentLine& line, std::size_t at)
{
    std::string_view bytes = line.value;
    std::string decodedBytes;  // holds the bytes an encoding gave
    std::string_view encoding;
    if (const Param* p = FindParam(line, "encoding"))
        encoding = p->value;
    for (const Param& p : line.params)
        if (p.name.empty() && (SameName(p.value, "quoted-printable") || SameName(p.value, "base64")))
            encoding = p.value;
    if (SameName(encoding, "quoted-printable")) {
        decodedBytes = DecodeQuotedPrintable(bytes);
        bytes = decodedBytes;
    } else if (SameName(encoding, "b") || SameName(encoding, "base64")) {
        std::optional<std::string> decoded = DecodeBase64(bytes);
        if (!decoded) {
            Note(at, ReadProblem::DamagedValue);
            return std::nullopt;
        }
        decodedBytes = std::move(*decoded);
        bytes = decodedBytes;
    } else if (!encoding.empty() && !SameName(encoding, "8bit") && !SameName(encoding, "7bit")) {
        Note(at, ReadProblem::UnknownEncoding);
        return std::nullopt;
    }
    if (const Param* charset = FindParam(line, "charset")) {
        std::optional<std::u16string> text = DecodeCharset(bytes, charset->value);
        if (!text)
            Note(at, IsUtf8(bytes) || !(SameName(charset->value, "utf-8") || SameName(charset->value, "utf8"))
                         ? ReadProblem::UnknownCharset
                         : ReadProblem::DamagedValue);
        return text;
    }
    // Without a character set: UTF-8 where the file or the value is, else Shift-JIS.
    if ((m_fileIsUtf8 && encoding.empty()) || IsUtf8(bytes))
        return misc::Utf8ToUtf16(bytes);
    return misc::Cp932ToUtf16(bytes);
}

void CCardBuilder::Take(std::string_view text, std::size_t at)
{
    if (!Parse(text, m_line))
        return;
    const ContentLine* line = &m_line;
    if (SameName(line->name, "begin") && SameName(line->value, "vcard")) {
        m_sawCard = true;
        if (m_depth++ == 0) {
            m_start = at;
            m_card = CMailContact();
            m_homeTaken = m_workTaken = false;
            for (auto* pair : {&m_phonetic, &m_sortAs, &m_irmc})
                (*pair)[0].clear(), (*pair)[1].clear();
            m_sortString.clear();
        }
        return;
    }
    if (m_depth == 0)
        return;
    if (SameName(line->name, "end") && SameName(line->value, "vcard")) {
        if (--m_depth == 0)
            Finish();
        return;
    }
    // A card inside a card (2.1's AGENT) is not a contact of the book.
    if (m_depth == 1)
        Property(*line, at);
}

void CCardBuilder::Property(const ContentLine& line, std::size_t at)
{
    // The name once in lower case: the properties are told apart by it (no
    // name of theirs is longer than the buffer).
    char lowered[32];
    if (line.name.size() > sizeof lowered)
        return;
    for (std::size_t i = 0; i < line.name.size(); ++i) {
        const char c = line.name[i];
        lowered[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::string_view name(lowered, line.name.size());
    const bool known = name == "n" || name == "fn" || name == "adr" || name == "tel" ||
                       name == "email" || name == "url" || name == "note" ||
                       name == "org" || name == "title" || name == "nickname" ||
                       name == "sound" || name == "sort-string" ||
                       name == "x-phonetic-last-name" || name == "x-phonetic-first-name";
    if (!known)
        return;
    std::optional<std::u16string> text = Decode(line, at);
    if (!text)
        return;
    // A single value: as it stands unless it has escapes.
    const auto one = [&] {
        return text->find(u'\\') == std::u16string::npos ? Trimmed(std::move(*text))
                                                          : Trimmed(std::move(Components(*text, u'\0').front()));
    };
    if (name == "n") {
        std::vector<std::u16string> parts = Components(*text, u';');
        m_card.SetIfEmpty("N-1", Trimmed(std::move(parts[0])));
        if (parts.size() > 1)
            m_card.SetIfEmpty("N-2", Trimmed(std::move(parts[1])));
        if (const Param* sortAs = FindParam(line, "sort-as")) {
            std::vector<std::u16string> reading = Components(misc::Utf8ToUtf16(sortAs->value), u',');
            m_sortAs[0] = Trimmed(std::move(reading[0]));
            m_sortAs[1] = reading.size() > 1 ? Trimmed(std::move(reading[1])) : u"";
        }
    } else if (name == "fn") {
        m_card.SetIfEmpty("FN", one());
    } else if (name == "x-phonetic-last-name") {
        m_phonetic[0] = one();
    } else if (name == "x-phonetic-first-name") {
        m_phonetic[1] = one();
    } else if (name == "sound") {
        std::vector<std::u16string> parts = Components(*text, u';');
        m_irmc[0] = Trimmed(std::move(parts[0]));
        m_irmc[1] = parts.size() > 1 ? Trimmed(std::move(parts[1])) : u"";
    } else if (name == "sort-string") {
        m_sortString = one();
    } else if (name == "adr") {
        Address(line, Components(*text, u';'), at);
    } else if (name == "tel") {
        Phone(line, one());
    } else if (name == "email") {
        m_card.SetIfEmpty("EMAIL;INTERNET", one());
    } else if (name == "url") {
        m_card.SetIfEmpty(HasType(line, "work") ? "URL;WORK" : "URL", one());
    } else if (name == "note") {
        m_card.SetIfEmpty("NOTE", Components(*text, u'\0').front());
    } else if (name == "org") {
        std::vector<std::u16string> parts = Components(*text, u';');
        m_card.SetIfEmpty("ORG-1", Trimmed(std::move(parts[0])));
        if (parts.size() > 1)
            m_card.SetIfEmpty("ORG-2", Trimmed(std::move(parts[1])));
    } else if (name == "title") {
        m_card.SetIfEmpty("TITLE", one());
    } else if (name == "nickname") {
        m_card.SetIfEmpty("NICKNAME", one());
    }
}

void CCardBuilder::Address(const ContentLine& line, std::vector<std::u16string> parts, std::size_t at)
{
    bool empty = true;
    for (const std::u16string& part : parts)
        empty = empty && std::all_of(part.begin(), part.end(), IsBlank);
    if (empty)
        return;
    // Home and work where the address says so; one that says neither takes the free place.
    bool home = HasType(line, "home"), work = !home && HasType(line, "work");
    if (!home && !work) {
        home = !m_homeTaken;
        work = !home && !m_workTaken;
    }
    if ((home && m_homeTaken) || (work && m_workTaken) || (!home && !work)) {
        Note(at, ReadProblem::ExtraAddress);
        return;
    }
    (home ? m_homeTaken : m_workTaken) = true;
    static const char* const kFields[2][7] = {
        {"ADR;HOME-1", "ADR;HOME-2", "ADR;HOME-3", "ADR;HOME-4", "ADR;HOME-5", "ADR;HOME-6", "ADR;HOME-7"},
        {"ADR;WORK-1", "ADR;WORK-2", "ADR;WORK-3", "ADR;WORK-4", "ADR;WORK-5", "ADR;WORK-6", "ADR;WORK-7"},
    };
    for (std::size_t i = 0; i < parts.size() && i < 7; ++i)
        m_card.SetIfEmpty(kFields[home ? 0 : 1][i], Trimmed(std::move(parts[i])));
}

void CCardBuilder::Phone(const ContentLine& line, std::u16string number)
{
    if (number.size() >= 4 && (number.compare(0, 4, u"tel:") == 0 || number.compare(0, 4, u"TEL:") == 0))
        number = number.substr(4);
    const char* field = "TEL;HOME;VOICE";
    if (HasType(line, "cell"))
        field = "TEL;CELL;VOICE";
    else if (HasType(line, "pager"))
        field = "TEL;PAGER;VOICE";
    else if (HasType(line, "fax"))
        field = HasType(line, "work") ? "TEL;WORK;FAX" : "TEL;HOME;FAX";
    else if (HasType(line, "work"))
        field = "TEL;WORK;VOICE";
    m_card.SetIfEmpty(field, std::move(number));
}

void CCardBuilder::Finish()
{
    for (const auto* source : {&m_phonetic, &m_sortAs, &m_irmc}) {
        if ((*source)[0].empty() && (*source)[1].empty())
            continue;
        m_card.SetIfEmpty("N-S1", (*source)[0]);
        m_card.SetIfEmpty("N-S2", (*source)[1]);
        break;
    }
    if (!m_card.Has("N-S1") && !m_card.Has("N-S2") && !m_sortString.empty()) {
        auto [family, given] = SplitAtBlank(m_sortString);
        m_card.SetIfEmpty("N-S1", std::move(family));
        m_card.SetIfEmpty("N-S2", std::move(given));
    }
    m_card.NameFromDisplayName();
    if (!m_card.WorthImporting()) {
        Note(m_start, ReadProblem::NothingToTake);
        return;
    }
    m_result.contacts.push_back(std::move(m_card));
    m_card = CMailContact();
}

void CCardBuilder::EndOfFile()
{
    if (m_depth == 0)
        return;
    Note(m_start, ReadProblem::CardNotEnded);
    m_depth = 0;
    Finish();
}

}  // namespace

ReadResult ReadVCards(std::string_view file)
{
    std::string converted;
    const std::string_view text = WithoutByteOrderMark(file, converted);
    ReadResult result;
    CCardBuilder builder(IsUtf8(text), result);
    CLineCursor lines(text);
    std::string logical;
    std::size_t logicalAt = 0;
    bool passingOver = false, quotedPrintable = false;
    const auto flush = [&] {
        if (!logical.empty() && !passingOver)
            builder.Take(logical, logicalAt);
        logical.clear();
    };
    std::string_view line;
    while (lines.Next(line)) {
        // A folded line goes on with a blank; a soft break of quoted-printable with "=".
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && logicalAt != 0 && (!logical.empty() || passingOver)) {
            if (!passingOver)
                logical.append(line.substr(1));
            continue;
        }
        if (quotedPrintable && !logical.empty() && logical.back() == '=') {
            logical.append("\n").append(line);
            continue;
        }
        flush();
        logicalAt = lines.Number();
        passingOver = IsPassedOver(line);
        if (!passingOver)
            logical.assign(line);
        quotedPrintable = !passingOver && IsQuotedPrintable(line);
    }
    flush();
    builder.EndOfFile();
    if (!builder.SawCard())
        result.notes.push_back({1, ReadProblem::NotAnAddressBook});
    return result;
}

}  // namespace qn::importers

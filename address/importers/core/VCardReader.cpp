#include "address/importers/core/VCardReader.h"

#include <algorithm>
#include <memory>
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
    // Most lines quote nothing before their first ':'.
    const std::size_t first = line.find(':');
    if (first == std::string_view::npos || line.substr(0, first).find('"') == std::string_view::npos)
        return first;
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
    // The ';' that ends a part, not one inside a quoted value; most heads
    // quote nothing and are cut where find() says.
    const bool quotes = head.find('"') != std::string_view::npos;
    const auto partEnd = [&](std::size_t from) {
        if (!quotes)
            return std::min(head.find(';', from), head.size());
        bool quoted = false;
        for (std::size_t i = from; i < head.size(); ++i) {
            if (head[i] == '"')
                quoted = !quoted;
            else if (head[i] == ';' && !quoted)
                return i;
        }
        return head.size();
    };
    bool first = true;
    for (std::size_t from = 0; from <= head.size();) {
        const std::size_t end = partEnd(from);
        const std::string_view part = head.substr(from, end - from);
        from = end + 1;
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
    // The encoding is a parameter: a line without one has none.
    if (head.find(';') == std::string_view::npos)
        return false;
    for (std::size_t i = 0; i + 16 <= head.size(); ++i)
        if (SameName(head.substr(i, 16), "quoted-printable"))
            return true;
    return false;
}

// Pictures, sounds and keys, however large, are not kept while they are read.
bool IsPassedOver(std::string_view line)
{
    // Most lines begin with another letter.
    const char first = line.empty() ? '\0' : static_cast<char>(line[0] & ~0x20);
    if (first != 'P' && first != 'L' && first != 'K' && first != 'S')
        return false;
    static constexpr std::string_view kNames[] = {"PHOTO", "LOGO", "KEY", "SOUND"};
    for (std::string_view name : kNames) {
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

// The properties taken, told apart once per line.
enum class Known { None, N, Fn, Adr, Tel, Email, Url, Note, Org, Title, Nickname, Sound, SortString, PhoneticLast,
                   PhoneticFirst };

Known KnownProperty(std::string_view lowered)
{
    static constexpr std::pair<std::string_view, Known> kProperties[] = {
        {"n", Known::N},         {"fn", Known::Fn},           {"adr", Known::Adr},
        {"tel", Known::Tel},     {"email", Known::Email},     {"url", Known::Url},
        {"note", Known::Note},   {"org", Known::Org},         {"title", Known::Title},
        {"nickname", Known::Nickname}, {"sound", Known::Sound}, {"sort-string", Known::SortString},
        {"x-phonetic-last-name", Known::PhoneticLast}, {"x-phonetic-first-name", Known::PhoneticFirst},
    };
    for (const auto& [name, property] : kProperties)
        if (name == lowered)
            return property;
    return Known::None;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

// Without blanks at either end.
std::u16string_view Trimmed(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// A structured value's parts at its separators, escapes undone, each
// trimmed unless asked not to: views into the text, or into a buffer when
// escapes were undone, which stand until the next call. The parts
// are never longer than the text (an escape takes two characters and gives
// at most two), so the buffer is not moved while it is written.
class CComponents {
public:
    const std::vector<std::u16string_view>& Split(std::u16string_view text, char16_t separator, bool trim = true)
    {
        m_parts.clear();
        // Without escapes, most values, the parts are views of the text itself.
        if (text.find(u'\\') == std::u16string_view::npos) {
            for (std::size_t from = 0;;) {
                const std::size_t end = text.find(separator, from);
                const std::u16string_view part = text.substr(from, end - from);
                m_parts.push_back(trim ? Trimmed(part) : part);
                if (end == std::u16string_view::npos)
                    return m_parts;
                from = end + 1;
            }
        }
        m_buffer.clear();
        m_buffer.reserve(text.size());
        m_ends.clear();
        std::size_t run = 0;  // where the characters taken as they stand begin
        const auto takeRun = [&](std::size_t end) { m_buffer.append(text.substr(run, end - run)); };
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            if (c == u'\\' && i + 1 < text.size()) {
                takeRun(i);
                const char16_t next = text[++i];
                if (next == u'n' || next == u'N')
                    m_buffer += u"\r\n";
                else if (next == u'\\' || next == u',' || next == u';' || next == u':')
                    m_buffer += next;
                else
                    m_buffer.append({c, next});
                run = i + 1;
            } else if (c == separator) {
                takeRun(i);
                m_ends.push_back(m_buffer.size());
                run = i + 1;
            }
        }
        takeRun(text.size());
        m_ends.push_back(m_buffer.size());
        std::size_t begin = 0;
        for (const std::size_t end : m_ends) {
            const std::u16string_view part = std::u16string_view(m_buffer).substr(begin, end - begin);
            m_parts.push_back(trim ? Trimmed(part) : part);
            begin = end;
        }
        return m_parts;
    }

private:
    std::u16string m_buffer;
    std::vector<std::size_t> m_ends;
    std::vector<std::u16string_view> m_parts;
};

// A reading written as one text: family and given part at the first blank.
std::pair<std::u16string_view, std::u16string_view> SplitAtBlank(std::u16string_view text)
{
    const std::size_t blank = text.find_first_of(u" \u3000");
    if (blank == std::u16string_view::npos)
        return {text, u""};
    return {Trimmed(text.substr(0, blank)), Trimmed(text.substr(blank + 1))};
}

class CCardBuilder {
public:
    explicit CCardBuilder(ReadResult& result) : m_result(result) {}

    bool SawCard() const { return m_sawCard; }
    void Take(std::string_view text, std::size_t line);
    void EndOfFile();

private:
    // The value's text into m_value; false when it cannot be taken.
    bool Decode(const ContentLine& line, std::size_t at);
    void Property(const ContentLine& line, std::size_t at);
    void Address(const ContentLine& line, const std::vector<std::u16string_view>& parts, std::size_t at);
    void Phone(const ContentLine& line, std::u16string_view number);
    void Finish();
    void Note(std::size_t line, ReadProblem problem) { m_result.notes.push_back({line, problem}); }

    ReadResult& m_result;
    ContentLine m_line;
    int m_depth = 0;
    bool m_sawCard = false;
    std::size_t m_start = 0;
    // The values of all the file's contacts, in one text.
    std::shared_ptr<std::u16string> m_values = std::make_shared<std::u16string>();
    std::size_t m_cardValuesFrom = 0;
    CMailContact m_card;
    bool m_homeTaken = false, m_workTaken = false;
    // Readings by where they came from, the first source in this order winning.
    std::u16string m_phonetic[2], m_sortAs[2], m_irmc[2], m_sortString;
    // Kept from value to value: their room is reused.
    std::u16string m_value, m_sortAsText;
    std::string m_decodedBytes;
    CComponents m_parts;
};

bool CCardBuilder::Decode(const ContentLine& line, std::size_t at)
{
    std::string_view bytes = line.value;
    std::string_view encoding;
    if (const Param* p = FindParam(line, "encoding"))
        encoding = p->value;
    for (const Param& p : line.params)
        if (p.name.empty() && (SameName(p.value, "quoted-printable") || SameName(p.value, "base64")))
            encoding = p.value;
    if (SameName(encoding, "quoted-printable")) {
        m_decodedBytes = DecodeQuotedPrintable(bytes);
        bytes = m_decodedBytes;
    } else if (SameName(encoding, "b") || SameName(encoding, "base64")) {
        std::optional<std::string> decoded = DecodeBase64(bytes);
        if (!decoded) {
            Note(at, ReadProblem::DamagedValue);
            return false;
        }
        m_decodedBytes = std::move(*decoded);
        bytes = m_decodedBytes;
    } else if (!encoding.empty() && !SameName(encoding, "8bit") && !SameName(encoding, "7bit")) {
        Note(at, ReadProblem::UnknownEncoding);
        return false;
    }
    if (const Param* charset = FindParam(line, "charset")) {
        std::optional<std::u16string> text = DecodeCharset(bytes, charset->value);
        if (!text) {
            Note(at, IsUtf8(bytes) || !(SameName(charset->value, "utf-8") || SameName(charset->value, "utf8"))
                         ? ReadProblem::UnknownCharset
                         : ReadProblem::DamagedValue);
            return false;
        }
        m_value = std::move(*text);
        return true;
    }
    // Without a character set: UTF-8 where the value is, else Shift-JIS. (A
    // value of a UTF-8 file is UTF-8: the file is cut only at ASCII bytes.)
    if (!Utf8ToUtf16Checked(bytes, m_value))
        m_value = misc::Cp932ToUtf16(bytes);
    return true;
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
            m_cardValuesFrom = m_values->size();
            m_card = CMailContact(m_values);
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
    const Known property = KnownProperty(std::string_view(lowered, line.name.size()));
    if (property == Known::None || !Decode(line, at))
        return;
    const std::u16string_view text = m_value;
    // A single value: as it stands unless it has escapes.
    const auto one = [&] {
        return text.find(u'\\') == std::u16string_view::npos ? Trimmed(text) : m_parts.Split(text, u'\0').front();
    };
    if (property == Known::N) {
        const std::vector<std::u16string_view>& parts = m_parts.Split(text, u';');
        m_card.SetIfEmpty(ContactField("N-1"), parts[0]);
        if (parts.size() > 1)
            m_card.SetIfEmpty(ContactField("N-2"), parts[1]);
        if (const Param* sortAs = FindParam(line, "sort-as")) {
            misc::Utf8ToUtf16Into(sortAs->value, m_sortAsText);
            const std::vector<std::u16string_view>& reading = m_parts.Split(m_sortAsText, u',');
            m_sortAs[0] = reading[0];
            m_sortAs[1] = reading.size() > 1 ? reading[1] : u"";
        }
    } else if (property == Known::Fn) {
        m_card.SetIfEmpty(ContactField("FN"), one());
    } else if (property == Known::PhoneticLast) {
        m_phonetic[0] = one();
    } else if (property == Known::PhoneticFirst) {
        m_phonetic[1] = one();
    } else if (property == Known::Sound) {
        const std::vector<std::u16string_view>& parts = m_parts.Split(text, u';');
        m_irmc[0] = parts[0];
        m_irmc[1] = parts.size() > 1 ? parts[1] : u"";
    } else if (property == Known::SortString) {
        m_sortString = one();
    } else if (property == Known::Adr) {
        Address(line, m_parts.Split(text, u';'), at);
    } else if (property == Known::Tel) {
        Phone(line, one());
    } else if (property == Known::Email) {
        m_card.SetIfEmpty(ContactField("EMAIL;INTERNET"), one());
    } else if (property == Known::Url) {
        m_card.SetIfEmpty(HasType(line, "work") ? ContactField("URL;WORK") : ContactField("URL"), one());
    } else if (property == Known::Note) {
        // A note keeps its blanks.
        m_card.SetIfEmpty(ContactField("NOTE"), m_parts.Split(text, u'\0', false).front());
    } else if (property == Known::Org) {
        const std::vector<std::u16string_view>& parts = m_parts.Split(text, u';');
        m_card.SetIfEmpty(ContactField("ORG-1"), parts[0]);
        if (parts.size() > 1)
            m_card.SetIfEmpty(ContactField("ORG-2"), parts[1]);
    } else if (property == Known::Title) {
        m_card.SetIfEmpty(ContactField("TITLE"), one());
    } else if (property == Known::Nickname) {
        m_card.SetIfEmpty(ContactField("NICKNAME"), one());
    }
}

void CCardBuilder::Address(const ContentLine& line, const std::vector<std::u16string_view>& parts, std::size_t at)
{
    // The parts are trimmed: a part of blanks alone is empty.
    if (std::all_of(parts.begin(), parts.end(), [](std::u16string_view part) { return part.empty(); }))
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
    static constexpr int kFields[2][7] = {
        {ContactField("ADR;HOME-1"), ContactField("ADR;HOME-2"), ContactField("ADR;HOME-3"),
         ContactField("ADR;HOME-4"), ContactField("ADR;HOME-5"), ContactField("ADR;HOME-6"),
         ContactField("ADR;HOME-7")},
        {ContactField("ADR;WORK-1"), ContactField("ADR;WORK-2"), ContactField("ADR;WORK-3"),
         ContactField("ADR;WORK-4"), ContactField("ADR;WORK-5"), ContactField("ADR;WORK-6"),
         ContactField("ADR;WORK-7")},
    };
    for (std::size_t i = 0; i < parts.size() && i < 7; ++i)
        m_card.SetIfEmpty(kFields[home ? 0 : 1][i], parts[i]);
}

void CCardBuilder::Phone(const ContentLine& line, std::u16string_view number)
{
    if (number.size() >= 4 && (number.substr(0, 4) == u"tel:" || number.substr(0, 4) == u"TEL:"))
        number.remove_prefix(4);
    int field = ContactField("TEL;HOME;VOICE");
    if (HasType(line, "cell"))
        field = ContactField("TEL;CELL;VOICE");
    else if (HasType(line, "pager"))
        field = ContactField("TEL;PAGER;VOICE");
    else if (HasType(line, "fax"))
        field = HasType(line, "work") ? ContactField("TEL;WORK;FAX") : ContactField("TEL;HOME;FAX");
    else if (HasType(line, "work"))
        field = ContactField("TEL;WORK;VOICE");
    m_card.SetIfEmpty(field, number);
}

void CCardBuilder::Finish()
{
    constexpr int familyReading = ContactField("N-S1"), givenReading = ContactField("N-S2");
    for (const auto* source : {&m_phonetic, &m_sortAs, &m_irmc}) {
        if ((*source)[0].empty() && (*source)[1].empty())
            continue;
        m_card.SetIfEmpty(familyReading, (*source)[0]);
        m_card.SetIfEmpty(givenReading, (*source)[1]);
        break;
    }
    if (m_card.Value(familyReading).empty() && m_card.Value(givenReading).empty() && !m_sortString.empty()) {
        const auto [family, given] = SplitAtBlank(m_sortString);
        m_card.SetIfEmpty(familyReading, family);
        m_card.SetIfEmpty(givenReading, given);
    }
    m_card.NameFromDisplayName();
    if (!m_card.WorthImporting()) {
        Note(m_start, ReadProblem::NothingToTake);
        // Its values go: no other contact has added any since.
        m_card = CMailContact();
        m_values->resize(m_cardValuesFrom);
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
    CCardBuilder builder(result);
    CLineCursor lines(text);
    // A logical line of one physical line is taken where it stands; only
    // one that goes on over folds or soft breaks is put together in joined.
    std::string_view single;
    std::string joined;
    bool isJoined = false;
    std::size_t logicalAt = 0;
    bool passingOver = false;
    std::string_view first;  // the logical line's first line, which names its encoding
    const auto logical = [&] { return isJoined ? std::string_view(joined) : single; };
    const auto join = [&] {
        if (!isJoined)
            joined.assign(single);
        isJoined = true;
    };
    const auto flush = [&] {
        if (!logical().empty() && !passingOver)
            builder.Take(logical(), logicalAt);
        single = {};
        isJoined = false;
    };
    std::string_view line;
    while (lines.Next(line)) {
        // A folded line goes on with a blank; a soft break of quoted-printable with "=".
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && logicalAt != 0 &&
            (!logical().empty() || passingOver)) {
            if (!passingOver) {
                join();
                joined.append(line.substr(1));
            }
            continue;
        }
        if (!logical().empty() && logical().back() == '=' && IsQuotedPrintable(first)) {
            join();
            joined.append("\n").append(line);
            continue;
        }
        flush();
        logicalAt = lines.Number();
        passingOver = IsPassedOver(line);
        if (!passingOver)
            single = line;
        first = line;
    }
    flush();
    builder.EndOfFile();
    if (!builder.SawCard())
        result.notes.push_back({1, ReadProblem::NotAnAddressBook});
    return result;
}

}  // namespace qn::importers

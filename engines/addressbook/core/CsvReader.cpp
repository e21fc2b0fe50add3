#include "addressbook/core/CsvReader.h"

#include <algorithm>
#include <cstdio>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <filesystem>
#include <memory>

#include "addressbook/core/TextCut.h"
#include "misc/core/Cp932.h"
#include "viewsupport/core/FileIo.h"

namespace qn::adl {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Bom = "\xFF\xFE";

struct Utf8Scan {
    bool valid = true;
    bool implausibleAs932 = false;  // a sequence code page 932 Japanese would hardly make
};

// Strict UTF-8 (no overlongs, no surrogates). Code page 932 text is valid
// UTF-8 only by accident, almost always as pairs of half-width katakana
// (0xA1-0xDF): a two-byte sequence whose second byte lies below 0xA1, or any
// longer sequence, is taken as real UTF-8.
Utf8Scan ScanUtf8(std::string_view s)
{
    Utf8Scan scan;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            scan.valid = false;
            return scan;
        }
        if (i + len > n || p[i + 1] < lo || p[i + 1] > hi) {
            scan.valid = false;
            return scan;
        }
        for (std::size_t k = 2; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80) {
                scan.valid = false;
                return scan;
            }
        if (len > 2 || p[i + 1] < 0xA1) scan.implausibleAs932 = true;
        i += len;
    }
    return scan;
}

// Where text[from, n) first holds a, b or c; n when nowhere. Eight units at
// a time with SSE2 (the 32-bit build keeps the plain loop): finding where
// fields end is most of the reading.
std::size_t FindAny(const char16_t* t, std::size_t from, std::size_t n, char16_t a, char16_t b, char16_t c)
{
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
    const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
    const __m128i wantC = _mm_set1_epi16(static_cast<short>(c));
    for (; i + 8 <= n; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(block, wantA), _mm_cmpeq_epi16(block, wantB)),
                                          _mm_cmpeq_epi16(block, wantC));
        // Two bits for each unit found.
        if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits)))
            return i + static_cast<std::size_t>(__builtin_ctz(mask)) / 2;
    }
#endif
    for (; i < n; ++i)
        if (t[i] == a || t[i] == b || t[i] == c) return i;
    return n;
}

// The separator is judged on the first row, outside quoted fields.
char16_t SeparatorOf(std::u16string_view text)
{
    bool tab = false, comma = false, inQuotes = false;
    for (char16_t c : text) {
        if (c == u'"') inQuotes = !inQuotes;
        if (inQuotes) continue;
        if (c == u'\r' || c == u'\n') break;
        tab = tab || c == u'\t';
        comma = comma || c == u',';
    }
    return tab && !comma ? u'\t' : u',';
}

// Decodes into out (room for bytes.size() units); the units written.
std::size_t DecodeCp932(std::string_view bytes, char16_t* out, CsvReport& report)
{
    report.codePage = kCodePage932;
    bool valid = true;
    const std::size_t n = qn::misc::Cp932ToUtf16(bytes.data(), bytes.size(), out, bytes.size(), &valid);
    if (!valid) report.invalidBytes = true;
    return n;
}

}  // namespace

int CsvReader::DetectCodePage(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8Bom)) return kCodePageUtf8;
    if (bytes.starts_with(kUtf16Bom)) return kCodePageUtf16;
    const Utf8Scan scan = ScanUtf8(bytes);
    return scan.valid && scan.implausibleAs932 ? kCodePageUtf8 : kCodePage932;
}

std::u16string CsvReader::Decode(std::string_view bytes, CsvReport& report, int codePage)
{
    if (codePage == 0) codePage = DetectCodePage(bytes);
    report.codePage = codePage;
    switch (codePage) {
    case kCodePageUtf8: {
        if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
        if (!ScanUtf8(bytes).valid) report.invalidBytes = true;
        return qn::misc::Utf8ToUtf16(bytes);
    }
    case kCodePageUtf16: {
        if (bytes.starts_with(kUtf16Bom)) bytes.remove_prefix(kUtf16Bom.size());
        if (bytes.size() % 2) report.invalidBytes = true;
        std::u16string out(bytes.size() / 2, u'\0');
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
        return out;
    }
    default: {
        std::u16string out(bytes.size(), u'\0');
        out.resize(DecodeCp932(bytes, out.data(), report));
        return out;
    }
    }
}

void CsvReader::ParseInto(std::u16string_view text, CsvTable& table, CsvReport& report, const CsvDialect& dialect)
{
    // Fields are unquoted as they are written: each one goes where the
    // previous one ended, which never overtakes what is still to be read
    // when the text is the table's own.
    const char16_t sep = SeparatorOf(text);
    const char16_t* const t = text.data();
    char16_t* const out = table.text();
    using Traits = std::char_traits<char16_t>;
    const std::size_t n = text.size();
    auto lineEnd = [](char16_t c) { return c == u'\r' || c == u'\n'; };
    auto blank = [&](char16_t c) { return dialect.blanksAroundFields && c != sep && (c == u' ' || c == u'\t'); };
    auto opensQuote = [&](char16_t c) { return c == u'"' || (dialect.singleQuotes && c == u'\''); };
    auto keep = [&](std::size_t& w, std::size_t from, std::size_t count) {
        if (out + w != t + from) Traits::move(out + w, t + from, count);
        w += count;
    };
    int width = 0;  // fields of the first row
    std::size_t i = 0;  // read
    std::size_t w = 0;  // written
    while (i < n) {
        if (lineEnd(t[i])) {  // a blank line
            ++i;
            continue;
        }
        for (;;) {
            const std::size_t start = w;
            while (i < n && blank(t[i])) ++i;
            // Only a quoted field can hold a line break.
            const bool quoted = i < n && opensQuote(t[i]);
            if (quoted) {
                // Quoted: runs up to each quote; a doubled quote stands for one.
                const char16_t quote = t[i];
                ++i;
                for (;;) {
                    const std::size_t at = FindAny(t, i, n, quote, quote, quote);
                    if (at == n) {
                        keep(w, i, n - i);
                        report.unterminatedQuote = true;
                        i = n;
                        break;
                    }
                    keep(w, i, at - i);
                    i = at + 1;
                    if (i < n && t[i] == quote) {
                        out[w++] = quote;
                        ++i;
                        continue;
                    }
                    break;
                }
            }
            // Plain text, or whatever follows a closing quote, up to the field's end.
            const std::size_t j = FindAny(t, i, n, sep, u'\r', u'\n');
            std::size_t end = j;
            while (end > i && blank(t[end - 1])) --end;
            keep(w, i, end - i);
            i = j;
            if (w - start > kMaxCsvField) {
                w = start + CutLength(std::u16string_view(out + start, w - start), kMaxCsvField);
                ++report.truncatedFields;
                report.cutFields.push_back({table.rowCount() + 1, table.pendingFields() + 1});
            }
            table.endField(w, quoted);
            if (i < n && t[i] == sep) {
                ++i;
                if (dialect.separatorEndsRow) {
                    std::size_t k = i;
                    while (k < n && blank(t[k])) ++k;
                    if (k >= n || lineEnd(t[k])) {
                        i = k;
                        break;
                    }
                }
                continue;
            }
            break;
        }
        if (i < n) i += (t[i] == u'\r' && i + 1 < n && t[i + 1] == u'\n') ? 2 : 1;
        const int fields = table.pendingFields();
        table.endRow();
        if (table.rowCount() == 1) {
            width = fields;
        } else if (fields != width) {
            ++report.raggedRows;
            if (fields > width) report.longRows.push_back(table.rowCount());
        }
    }
}

CsvTable CsvReader::ParseTable(std::u16string_view text, CsvReport& report, const CsvDialect& dialect)
{
    CsvTable table;
    table.makeText(text.size());
    ParseInto(text, table, report, dialect);
    return table;
}

CsvTable CsvReader::ReadTable(std::string_view bytes, CsvReport& report, int codePage, const CsvDialect& dialect)
{
    if (codePage == 0) codePage = DetectCodePage(bytes);
    if (codePage == kCodePageUtf8 || codePage == kCodePageUtf16)
        return ParseTable(Decode(bytes, report, codePage), report, dialect);
    // A code page 932 character is never fewer units than bytes.
    CsvTable table;
    char16_t* text = table.makeText(bytes.size());
    const std::size_t n = DecodeCp932(bytes, text, report);
    ParseInto(std::u16string_view(text, n), table, report, dialect);
    return table;
}

std::vector<CsvRow> CsvReader::Parse(std::u16string_view text, CsvReport& report)
{
    return ParseTable(text, report).rows();
}

std::vector<CsvRow> CsvReader::ParseBytes(std::string_view bytes, CsvReport& report, int codePage)
{
    return ReadTable(bytes, report, codePage).rows();
}

bool ReadWholeFile(const std::u16string& path, std::string& bytes)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(qn::vda::OpenBinaryFile(std::filesystem::path(path), "rb"),
                                                      &std::fclose);
    if (!f) return false;
    const auto size = qn::vda::SizeOfOpenFile(f.get());
    if (!size || !qn::vda::SeekTo(f.get(), 0)) return false;
    bytes.resize(static_cast<std::size_t>(*size));
    return std::fread(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
}

bool CsvReader::ReadFile(const std::u16string& path, CsvTable& table, CsvReport& report, int codePage)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    table = ReadTable(bytes, report, codePage);
    return true;
}

}  // namespace qn::adl

#include "addressbook/core/CsvReader.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "misc/core/Cp932.h"
#include "viewsupport/core/FileIo.h"

namespace qn::adl {

namespace {

// Strict UTF-8 (no overlongs, no surrogates); sets hasMultiByte.
bool IsUtf8(std::string_view s, bool& hasMultiByte)
{
    hasMultiByte = false;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        hasMultiByte = true;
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
            return false;
        }
        if (i + len > n) return false;
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        for (std::size_t k = 2; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

}  // namespace

std::u16string CsvReader::Decode(std::string_view bytes, CsvReport& report)
{
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
        bool multi = false;
        if (!IsUtf8(bytes, multi)) report.invalidBytes = true;
        return qn::misc::Utf8ToUtf16(bytes);
    }
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE")) {
        bytes.remove_prefix(2);
        if (bytes.size() % 2) report.invalidBytes = true;
        std::u16string out(bytes.size() / 2, u'\0');
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
        return out;
    }
    bool multi = false;
    if (IsUtf8(bytes, multi) && multi) return qn::misc::Utf8ToUtf16(bytes);
    bool valid = true;
    std::u16string out = qn::misc::Cp932ToUtf16(bytes, &valid);
    if (!valid) report.invalidBytes = true;
    return out;
}

std::vector<CsvRow> CsvReader::Parse(std::u16string_view text, CsvReport& report)
{
    std::vector<CsvRow> rows;
    // The separator is judged on the first row, outside quoted fields.
    bool tab = false, comma = false, inQuotes = false;
    for (char16_t c : text) {
        if (c == u'"') inQuotes = !inQuotes;
        if (inQuotes) continue;
        if (c == u'\r' || c == u'\n') break;
        tab = tab || c == u'\t';
        comma = comma || c == u',';
    }
    const char16_t sep = tab && !comma ? u'\t' : u',';

    CsvRow row;
    std::u16string field;
    bool quoted = false;      // inside quotes
    bool fieldStarted = false;  // the row has content (a blank line has none)
    auto endField = [&] {
        if (field.size() > kMaxCsvField) {
            field.resize(kMaxCsvField);
            ++report.truncatedFields;
        }
        row.push_back(std::move(field));
        field.clear();
    };
    auto endRow = [&] {
        if (fieldStarted || !row.empty()) {
            endField();
            if (!rows.empty() && row.size() != rows.front().size()) ++report.raggedRows;
            rows.push_back(std::move(row));
        }
        row.clear();
        field.clear();
        fieldStarted = false;
    };

    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char16_t c = text[i];
        if (quoted) {
            // Copy the run up to the next quote in one go.
            const std::size_t q = text.find(u'"', i);
            if (q == std::u16string_view::npos) {
                field.append(text.substr(i));
                report.unterminatedQuote = true;
                i = n;
                break;
            }
            field.append(text.substr(i, q - i));
            if (q + 1 < n && text[q + 1] == u'"') {
                field.push_back(u'"');
                i = q + 2;
            } else {
                quoted = false;
                i = q + 1;
            }
            continue;
        }
        if (c == sep) {
            endField();
            fieldStarted = true;
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            endRow();
            i += (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
        } else if (c == u'"' && field.empty()) {
            quoted = true;
            fieldStarted = true;
            ++i;
        } else {
            // Plain run up to the next separator or line end.
            std::size_t j = i;
            while (j < n && text[j] != sep && text[j] != u'\r' && text[j] != u'\n') ++j;
            field.append(text.substr(i, j - i));
            fieldStarted = true;
            i = j;
        }
    }
    endRow();
    return rows;
}

std::vector<CsvRow> CsvReader::ParseBytes(std::string_view bytes, CsvReport& report)
{
    const std::u16string text = Decode(bytes, report);
    return Parse(text, report);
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

bool CsvReader::ReadFile(const std::u16string& path, std::vector<CsvRow>& rows, CsvReport& report)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    rows = ParseBytes(bytes, report);
    return true;
}

}  // namespace qn::adl

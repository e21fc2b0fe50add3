/*
 * Turns rows of texts into CSV bytes in one code page. For each row, addRow first checks every
 * field for characters the code page would change, then sets the row out as UTF-16 in line_,
 * encodes it and appends it to bytes_. The notes it returns pair a field's 0-based index with what
 * happens to it, while lost_ stays set across rows once a field has lost something.
 */
#include "addressbook/core/CsvWriter.h"

#include <cstdio>
#include <optional>

#include "misc/core/Cp932.h"

namespace qn::adl {

namespace {

// What writing text in the code page does to it: nothing, a best fit, or a loss.
std::optional<TransferNote> ChangeOf(const std::u16string& text, int codePage)
{
    bool bestFit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (codePage == kCodePageUtf8) {
            // Only a surrogate without its other half has no UTF-8 form.
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
                ++i;
            else if (c >= 0xD800 && c <= 0xDFFF)
                return TransferNote::Lost;
            continue;
        }
        if (c < 0x80) continue;
        switch (qn::misc::Cp932FitOf(c)) {
        case qn::misc::Cp932Fit::Exact: break;
        case qn::misc::Cp932Fit::BestFit: bestFit = true; break;
        case qn::misc::Cp932Fit::None: return TransferNote::Lost;
        }
    }
    // A loss returns at once from the loop, so it outranks a best fit seen earlier in the text.
    if (bestFit) return TransferNote::BestFit;
    return std::nullopt;
}

}  // namespace

CsvWriter::CsvWriter(int codePage) : codePage_(Supported(codePage) ? codePage : kCodePage932)
{
    // The byte-order mark goes in once, ahead of the first row; CsvReader::DetectCodePage then
    // knows the encoding without weighing the bytes.
    if (codePage_ == kCodePageUtf8) bytes_ = "\xEF\xBB\xBF";
}

FieldChanges CsvWriter::addRow(const std::vector<std::u16string>& fields, const CsvRowForm& form)
{
    FieldChanges changes;
    line_.clear();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line_ += form.blankAfterSeparator ? u", " : u",";
        const std::u16string& f = fields[i];
        if (const auto note = ChangeOf(f, codePage_)) {
            changes.emplace_back(i, *note);
            if (*note == TransferNote::Lost) lost_ = true;
        }
        // Besides the leading fields the form wants quoted, a field needs quotes when a separator,
        // quote or line break in it would split or garble it, or when a reader that drops blanks
        // around fields would trim its ends.
        const bool quote = i < form.quotedFields || f.find_first_of(u",\"\r\n\t") != std::u16string::npos ||
                           (!f.empty() && (f.front() == u' ' || f.back() == u' '));
        if (!quote) {
            line_ += f;
            continue;
        }
        line_.push_back(u'"');
        for (char16_t c : f) {
            // A quote inside is doubled: a"b is written as "a""b".
            if (c == u'"') line_.push_back(u'"');
            line_.push_back(c);
        }
        line_.push_back(u'"');
    }
    if (form.separatorEndsRow) line_.push_back(u',');
    line_ += u"\r\n";
    bytes_ += codePage_ == kCodePageUtf8 ? qn::misc::Utf16ToUtf8(line_) : qn::misc::Utf16ToCp932(line_);
    return changes;
}

// Numbers and dates come out as ASCII, so widening them char by char is enough; 5 March 2024 gives
// 2024/03/05, and an empty value an empty text.
std::u16string CsvWriter::FieldText(const Value& value)
{
    switch (value.type) {
    case Value::Type::Text: return value.text;
    case Value::Type::Int: {
        const std::string s = std::to_string(value.number);
        return std::u16string(s.begin(), s.end());
    }
    case Value::Type::Date: {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", static_cast<int>(value.date().year),
                      static_cast<int>(value.date().month), static_cast<int>(value.date().day));
        const std::string s(buf);
        return std::u16string(s.begin(), s.end());
    }
    case Value::Type::Empty: break;
    }
    return {};
}

}  // namespace qn::adl

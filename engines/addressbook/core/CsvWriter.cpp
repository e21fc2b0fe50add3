#include "addressbook/core/CsvWriter.h"

#include <cstdio>

#include "misc/core/Cp932.h"

namespace qn::adl {

void CsvWriter::addRow(const std::vector<std::u16string>& fields)
{
    line_.clear();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line_.push_back(u',');
        const std::u16string& f = fields[i];
        const bool quote = f.find_first_of(u",\"\r\n\t") != std::u16string::npos ||
                           (!f.empty() && (f.front() == u' ' || f.back() == u' '));
        if (!quote) {
            line_ += f;
            continue;
        }
        line_.push_back(u'"');
        for (char16_t c : f) {
            if (c == u'"') line_.push_back(u'"');
            line_.push_back(c);
        }
        line_.push_back(u'"');
    }
    line_ += u"\r\n";
    bool mapped = true;
    bytes_ += qn::misc::Utf16ToCp932(line_, &mapped);
    if (!mapped) lost_ = true;
}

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
        std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", static_cast<int>(value.date.year),
                      static_cast<int>(value.date.month), static_cast<int>(value.date.day));
        const std::string s(buf);
        return std::u16string(s.begin(), s.end());
    }
    case Value::Type::Empty: break;
    }
    return {};
}

}  // namespace qn::adl

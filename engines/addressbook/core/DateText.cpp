#include "addressbook/core/DateText.h"

#include <algorithm>
#include <array>

#include "misc/core/Calendar.h"

namespace qn::adl {

namespace {

struct Era {
    std::u16string_view name;
    char16_t letter;
    Date start;  // first day of the era
};

constexpr std::array<Era, 5> kEras{{
    {u"明治", u'M', {1868, 1, 25}},
    {u"大正", u'T', {1912, 7, 30}},
    {u"昭和", u'S', {1926, 12, 25}},
    {u"平成", u'H', {1989, 1, 8}},
    {u"令和", u'R', {2019, 5, 1}},
}};
static_assert(kErrDateInMeiji + kEras.size() - 1 == kErrDateInReiwa);

// No date is written in more characters than this, blanks around it aside.
constexpr size_t kLongestDate = 40;
using DateChars = std::array<char16_t, kLongestDate>;

// Folds full-width digits, letters and the usual separators to ASCII so that
// one reader serves both widths; into buf, which every date fits (a longer
// text folds to nothing). Every date of an import is read here: a string
// made for each cost two allocations a row.
std::u16string_view Fold(std::u16string_view text, DateChars& buf)
{
    // Surrounding blanks (half- and full-width) do not matter; none folds
    // into or out of another character.
    auto blank = [](char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.size() > buf.size()) return {};
    size_t n = 0;
    for (char16_t c : text) {
        if (c >= u'０' && c <= u'９')
            c = static_cast<char16_t>(u'0' + (c - u'０'));
        else if (c >= u'Ａ' && c <= u'Ｚ')
            c = static_cast<char16_t>(u'A' + (c - u'Ａ'));
        else if (c >= u'ａ' && c <= u'ｚ')
            c = static_cast<char16_t>(u'A' + (c - u'ａ'));
        else if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(u'A' + (c - u'a'));
        else if (c == u'／')
            c = u'/';
        else if (c == u'－' || c == u'ー' || c == u'‐')
            c = u'-';
        else if (c == u'．')
            c = u'.';
        buf[n++] = c;
    }
    return std::u16string_view(buf.data(), n);
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Splits "a<sep>b<sep>c" into three numbers; sep is one of the given set,
// the same one twice. Each number at most maxDigits[i] digits.
bool SplitThree(std::u16string_view s, std::u16string_view seps, int (&out)[3], int firstMax)
{
    int part = 0;
    int digits = 0;
    char16_t sep = 0;
    out[0] = out[1] = out[2] = 0;
    for (char16_t c : s) {
        if (IsDigit(c)) {
            const int limit = part == 0 ? firstMax : 2;
            if (++digits > limit) return false;
            out[part] = out[part] * 10 + (c - u'0');
            continue;
        }
        if (seps.find(c) == std::u16string_view::npos || digits == 0 || part == 2) return false;
        if (sep != 0 && c != sep) return false;
        sep = c;
        ++part;
        digits = 0;
    }
    return part == 2 && digits > 0;
}

// "N年M月D日" with N possibly "元"; the 日 may be left out.
bool ParseKanjiDate(std::u16string_view s, int (&out)[3], int firstMax)
{
    static constexpr std::u16string_view kMarks = u"年月日";
    out[0] = out[1] = out[2] = 0;
    size_t i = 0;
    for (int part = 0; part < 3; ++part) {
        int digits = 0;
        if (part == 0 && s.substr(i, 1) == u"元") {
            out[0] = 1;
            digits = 1;
            ++i;
        }
        while (i < s.size() && IsDigit(s[i])) {
            if (++digits > (part == 0 ? firstMax : 2)) return false;
            out[part] = out[part] * 10 + (s[i] - u'0');
            ++i;
        }
        if (digits == 0) return false;
        if (i == s.size()) return part == 2;  // "…月D" without 日
        if (s[i] != kMarks[static_cast<size_t>(part)]) return false;
        ++i;
    }
    return i == s.size();
}

bool BeforeDate(const Date& a, const Date& b) { return a.packed() < b.packed(); }

}  // namespace

bool IsValidDate(const Date& d)
{
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    return d.day <= misc::DaysInMonth(d.year, d.month);
}

uint32_t ReadDateText(std::u16string_view text, const Date& today, Date& out)
{
    DateChars folded;
    const std::u16string_view s = Fold(text, folded);
    if (s.empty()) return kErrDateUnreadable;
    int n[3];
    Date d;
    // Japanese era: full name or its letter (never a digit: most dates of
    // an import are looked at no further).
    for (size_t e = 0; e < kEras.size() && !IsDigit(s[0]); ++e) {
        const Era& era = kEras[e];
        std::u16string_view rest;
        if (s.compare(0, era.name.size(), era.name) == 0)
            rest = std::u16string_view(s).substr(era.name.size());
        else if (s[0] == era.letter)
            rest = std::u16string_view(s).substr(1);
        else
            continue;
        if (!(ParseKanjiDate(rest, n, 2) || SplitThree(rest, u"/.-", n, 2)) || n[0] < 1) return kErrDateUnreadable;
        d = {era.start.year + n[0] - 1, n[1], n[2]};
        if (!IsValidDate(d)) return kErrDateNotExist;
        const bool past = e + 1 < kEras.size() && !BeforeDate(d, kEras[e + 1].start);
        if (BeforeDate(d, era.start) || past) {
            // Name the era the day belongs to.
            size_t right = kEras.size();
            while (right > 0 && BeforeDate(d, kEras[right - 1].start)) --right;
            return right == 0 ? kErrDateBeforeEras : kErrDateInMeiji + static_cast<uint32_t>(right - 1);
        }
        out = d;
        return 0;
    }
    if (s.size() == 8 && std::all_of(s.begin(), s.end(), IsDigit)) {
        auto num = [&](size_t at, size_t len) {
            int v = 0;
            for (size_t i = at; i < at + len; ++i) v = v * 10 + (s[i] - u'0');
            return v;
        };
        d = {num(0, 4), num(4, 2), num(6, 2)};
    } else if (ParseKanjiDate(s, n, 4) || SplitThree(s, u"/.-", n, 4)) {
        d = {n[0], n[1], n[2]};
        // Which form the year had decides: two digits pick the century.
        size_t yearDigits = 0;
        while (yearDigits < s.size() && IsDigit(s[yearDigits])) ++yearDigits;
        if (yearDigits <= 2) {
            const int yy = today.year % 100;
            d.year += (n[0] > yy ? 1900 : 2000) + (today.year / 100 - 20) * 100;
        } else if (yearDigits != 4) {
            return kErrDateUnreadable;
        }
    } else {
        return kErrDateUnreadable;
    }
    if (!IsValidDate(d)) return kErrDateNotExist;
    out = d;
    return 0;
}

std::u16string FormatDate(const Date& date)
{
    if (date.empty()) return {};
    char16_t buf[16];
    int y = date.year;
    buf[0] = static_cast<char16_t>(u'0' + (y / 1000) % 10);
    buf[1] = static_cast<char16_t>(u'0' + (y / 100) % 10);
    buf[2] = static_cast<char16_t>(u'0' + (y / 10) % 10);
    buf[3] = static_cast<char16_t>(u'0' + y % 10);
    buf[4] = u'/';
    buf[5] = static_cast<char16_t>(u'0' + (date.month / 10) % 10);
    buf[6] = static_cast<char16_t>(u'0' + date.month % 10);
    buf[7] = u'/';
    buf[8] = static_cast<char16_t>(u'0' + (date.day / 10) % 10);
    buf[9] = static_cast<char16_t>(u'0' + date.day % 10);
    return std::u16string(buf, 10);
}

int AgeOn(const Date& birth, const Date& today)
{
    if (!IsValidDate(birth) || BeforeDate(today, birth)) return -1;
    int age = today.year - birth.year;
    // A birthday of 29 February counts from 1 March in common years.
    if (today.month < birth.month || (today.month == birth.month && today.day < birth.day)) --age;
    return age;
}

}  // namespace qn::adl

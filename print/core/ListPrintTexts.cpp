/*
 * Builds the small texts of the print job and makes its small choices: stamps, header codes, page
 * numbers, copies, error codes and line widths. The functions keep no state and work from their
 * arguments alone, except that the header code menu's texts also serve as the source of the codes
 * WithHeaderCode appends.
 */
#include "print/core/ListPrintTexts.h"

namespace {

std::u16string TwoDigits(int value)
{
    // The second remainder keeps negative values in 0 to 99, so both digits stay digits: 2025
    // gives 25 and -1 gives 99.
    value = ((value % 100) + 100) % 100;
    return {static_cast<char16_t>(u'0' + value / 10), static_cast<char16_t>(u'0' + value % 10)};
}

std::u16string Decimal(int value)
{
    std::u16string digits;
    const bool negative = value < 0;
    // Negating as unsigned also handles the smallest int, whose positive value does not fit an
    // int. The do loop below runs at least once, so 0 gives "0".
    unsigned magnitude = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude);
    if (negative)
        digits.insert(digits.begin(), u'-');
    return digits;
}

// The code letter, half- or full-width, folded to upper-case ASCII.
char16_t CodeLetter(char16_t c)
{
    // The steps build on each other: a full-width small letter becomes a half-width one here and
    // is raised to upper case by the last step.
    if (c >= u'ａ' && c <= u'ｚ')
        c = static_cast<char16_t>(c - u'ａ' + u'a');
    if (c >= u'Ａ' && c <= u'Ｚ')
        c = static_cast<char16_t>(c - u'Ａ' + u'A');
    if (c >= u'a' && c <= u'z')
        c = static_cast<char16_t>(c - u'a' + u'A');
    return c;
}

}  // namespace

ListPrintStamp MakeListPrintStamp(int year, int month, int day, int hour, int minute)
{
    return {TwoDigits(year) + u"/" + TwoDigits(month) + u"/" + TwoDigits(day),
            TwoDigits(hour) + u":" + TwoDigits(minute)};
}

// Reads only the original text, so a code inside an inserted name is not expanded again. An
// unknown code gives up just its "%", and the next character is examined afresh: "%%D" becomes "%"
// and the date.
std::u16string ExpandHeaderText(const std::u16string& text, const std::u16string& bookName,
                                const ListPrintStamp& stamp, const std::u16string& fileTitle)
{
    constexpr std::size_t kLimit = 256;
    std::u16string out;
    for (std::size_t i = 0; i < text.size() && out.size() < kLimit; ++i) {
        const char16_t c = text[i];
        if ((c == u'%' || c == u'％') && i + 1 < text.size()) {
            const std::u16string* insert = nullptr;
            switch (CodeLetter(text[i + 1])) {
            case u'F': insert = &bookName; break;
            case u'D': insert = &stamp.date; break;
            case u'T': insert = &stamp.time; break;
            case u'M': insert = &fileTitle; break;
            default: break;
            }
            if (insert) {
                out += *insert;
                ++i;
                continue;
            }
        }
        out += c;
    }
    // The loop stops at the limit, but the last insertion may have run past it.
    if (out.size() > kLimit)
        out.resize(kLimit);
    return out;
}

// Page 3, part 2 of 4 in the template "- ? -" gives "- 3-2 -". Only the first "?" is replaced, and
// a template without one is dropped altogether.
std::u16string PageNumberText(const std::u16string& pageTemplate, int page, int part, int parts)
{
    std::u16string number = Decimal(page);
    if (parts > 1)
        number += u"-" + Decimal(part);
    const std::size_t mark = pageTemplate.find(u'?');
    if (pageTemplate.empty() || mark == std::u16string::npos)
        return number;
    return pageTemplate.substr(0, mark) + number + pageTemplate.substr(mark + 1);
}

// The work is not shared: 3 copies on a driver limited to 2 are all repeated by the program,
// giving {1, 3}.
ListPrintCopies PlanListPrintCopies(int wanted, int printerMaxCopies)
{
    if (printerMaxCopies > 1 && printerMaxCopies >= wanted)
        return {wanted, 1};
    return {1, wanted};
}

std::uint32_t MapListPrintError(int result, std::uint32_t lastError, std::uint32_t fallback)
{
    using namespace list_print;
    // The spooler's own result comes first; lastError counts only when that says nothing specific,
    // and has to be the value taken at the failure.
    switch (result) {
    case -5: return kNoMemory;     // SP_OUTOFMEMORY
    case -4: return kNoSpace;      // SP_OUTOFDISK
    case -3:                       // SP_USERABORT
    case -2: return kCancelled;    // SP_APPABORT
    default: break;
    }
    switch (lastError) {
    case 8:      // ERROR_NOT_ENOUGH_MEMORY
    case 14:     // ERROR_OUTOFMEMORY
        return kNoMemory;
    case 15:     // ERROR_INVALID_DRIVE
    case 1905:   // ERROR_PRINTER_DELETED
        return kPrinterGone;
    case 112:    // ERROR_DISK_FULL
    case 39:     // ERROR_HANDLE_DISK_FULL
    case 62:     // ERROR_NO_SPOOL_SPACE
        return kNoSpace;
    case 63:     // ERROR_PRINT_CANCELLED
    case 1223:   // ERROR_CANCELLED
        return kCancelled;
    default:
        return fallback;
    }
}

// Style 1 gives 20, which is 0.2 mm; a style outside 1 to 15 gives 0.
int BorderLineWidth(int style)
{
    switch (style) {
    case 1: case 4: case 8: case 10: return 20;
    case 2: case 5: case 9: case 11: return 40;
    case 3: case 6: return 60;
    case 7: case 12: case 13: case 15: return 80;
    case 14: return 120;
    default: return 0;
    }
}

const char16_t* const kHeaderCodeItems[4] = {u"%D－日付", u"%T－時刻", u"%F－ファイル名", u"%M－ファイル見出し"};

std::u16string WithHeaderCode(const std::u16string& text, int item, std::size_t maxChars)
{
    if (item < 0 || item > 3)
        return text;
    // The code is the first two characters of the menu text, so each menu text must begin with a
    // code ExpandHeaderText knows. A code that does not fit whole is not added.
    const std::u16string code(kHeaderCodeItems[item], 2);
    return text.size() + code.size() > maxChars ? text : text + code;
}

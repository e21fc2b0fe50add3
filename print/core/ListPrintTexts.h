#pragma once
// The texts and small rules of the address-list print job: the header and
// footer codes, the page number, the date and time, the copies the driver
// makes and the spooler's failures as message codes.
#include <cstdint>
#include <string>

struct ListPrintStamp {
    std::u16string date;  // "yy/mm/dd"
    std::u16string time;  // "hh:mm"
};
ListPrintStamp MakeListPrintStamp(int year, int month, int day, int hour, int minute);

// "%F" the book's name, "%D" the date, "%T" the time, "%M" the file title;
// "%" and "％" with half- or full-width letters of either case. Any other
// "%" stays; the result is cut at 256 characters.
std::u16string ExpandHeaderText(const std::u16string& text, const std::u16string& bookName,
                                const ListPrintStamp& stamp, const std::u16string& fileTitle);

// The header dialog's code menu: the text with the code of item 0 to 3
// ("%D", "%T", "%F", "%M") at its end, unchanged when that would pass
// maxChars or for another item.
std::u16string WithHeaderCode(const std::u16string& text, int item, std::size_t maxChars);
// The menu's texts, code first ("%D－日付").
extern const char16_t* const kHeaderCodeItems[4];

// The template's text before and after "?" around the page number, with
// "-part" when the page has several parts; empty gives the number alone.
std::u16string PageNumberText(const std::u16string& pageTemplate, int page, int part, int parts);

// Copies: the driver makes them when it can make that many, else the
// program repeats the pages.
struct ListPrintCopies {
    int driverCopies = 1;
    int softwareCopies = 1;
};
ListPrintCopies PlanListPrintCopies(int wanted, int printerMaxCopies);

// A spooler result (SP_* or failure) as a message code; for a plain failure
// the system's last error decides, else the caller's code stands.
std::uint32_t MapListPrintError(int result, std::uint32_t lastError, std::uint32_t fallback);

// Pen width in 0.01 mm of the table's border styles 1 to 15.
int BorderLineWidth(int style);

// Message codes of the list print.
namespace list_print {
constexpr std::uint32_t kInvalid = 0x01010001;
constexpr std::uint32_t kNoMemory = 0x0101000A;
constexpr std::uint32_t kTooLarge = 0x0F8010C2;
constexpr std::uint32_t kShrinkTooSmall = 0x0F8010C3;
constexpr std::uint32_t kStartDocFailed = 0x0F8010BE;
constexpr std::uint32_t kStartPageFailed = 0x0F8010BF;
constexpr std::uint32_t kEndPageFailed = 0x0F8010C0;
constexpr std::uint32_t kEndDocFailed = 0x0F8010C1;
constexpr std::uint32_t kCancelled = 0x01040A32;
constexpr std::uint32_t kNoSpace = 0x01040A33;
constexpr std::uint32_t kPrinterGone = 0x01040A34;
}  // namespace list_print

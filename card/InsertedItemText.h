#pragma once
// The text of an inserted-item frame and of the personal-message frame,
// composed from the current address record: each element of the frame's
// list is an address item (or a field of the card window) shown in a
// display format, numbers written for the frame's direction, chosen
// separators turned into line breaks.
#include <cstdint>
#include <string>
#include <string_view>

#include "layout/Pcx.h"

inline constexpr std::uint32_t kItemNotComposed = 0x01010001;

// Where a composition reads its values: the address-book engine's current
// record and the card window's fields.
class IItemTextSource {
public:
    virtual ~IItemTextSource() = default;
    // The item's data kind (1 text, with sub-kind 1 a personal name; 4 a
    // date; 6 a personal message); false when the book does not define it.
    virtual bool ItemKind(int item, int& kind, int& subKind) = 0;
    virtual bool ReadItem(int item, std::u16string& out) = 0;
    // The record's message of a greeting kind (0 New Year, 1 summer) and year.
    virtual bool PersonalMessage(int kind, int year, std::u16string& out) = 0;
    // The card window's text of a field; false when it has none.
    virtual bool FieldText(int source, int item, std::u16string_view extra, std::u16string& out) = 0;
    // Today as year, month and day.
    virtual void Today(int& year, int& month, int& day) = 0;
};

// The address-book engine's current record; the fields are the current
// sender's (the card window's sender source).
class CAddressBookItemSource : public IItemTextSource {
public:
    bool ItemKind(int item, int& kind, int& subKind) override;
    bool ReadItem(int item, std::u16string& out) override;
    bool PersonalMessage(int kind, int year, std::u16string& out) override;
    bool FieldText(int source, int item, std::u16string_view extra, std::u16string& out) override;
    void Today(int& year, int& month, int& day) override;
};

// Number-conversion flags: a master bit per direction and one bit per kind
// of item and direction.
namespace NumberConversion {
inline constexpr std::uint32_t kVertical = 0x2000, kHorizontal = 0x4000;
}

// "1980/05/07" into its three parts, each losing one leading "0"; false
// with fewer than two "/".
bool SplitDateText(std::u16string_view text, std::u16string& year, std::u16string& month, std::u16string& day);
// Completed years from the date to now (plus one when asked).
int YearsBetween(int year, int month, int day, int nowYear, int nowMonth, int nowDay, bool plusOne);
// Forms 0 "5月7日", 1 "1980年5月7日", 2 "5/7", 3 "1980/5/7", 4 age, 5 age + 1;
// others leave the text. 0, or kItemNotComposed for a text that is no date.
std::uint32_t FormatDate(std::u16string& text, int form, IItemTextSource& source);
// Names: 1 the family name, 2 the given name, 3 the family name and the space.
std::u16string FormatName(std::u16string_view name, int form);
bool ShouldConvertNumbers(int source, int item, bool vertical, std::uint32_t flags);
bool IsNumberConversionExempt(int source, int item, std::u16string_view text);
std::u16string ConvertItemNumbers(std::u16string_view text, bool vertical);
// Classes 0-7 turn their two characters into line feeds, -1 nothing; false
// for any other class.
bool ReplaceSeparators(std::u16string& text, int separatorClass);

// Appends the area's composed text to out; 0, or kItemNotComposed when an
// item cannot be read or the separator class is invalid.
std::uint32_t ComposeAreaText(const PcxAreaRecord& area, std::u16string& out, int direction, std::uint32_t flags,
                              IItemTextSource& source);
// Composes one inserted-item or message frame's text with the card's number
// settings and lays it out; an item without a value (no record shown, say)
// leaves its part empty. 0 or the engine's error.
std::uint32_t ShowInsertedItemArea(PCXDOC document, int index, IItemTextSource& source);
// Puts the composed texts into every inserted-item and message frame of the
// document and lays them out, neither as an undo step nor as a change of
// the card. 0 or the first failure's code.
std::uint32_t RefreshInsertedItemAreas(PCXDOC document, std::uint32_t flags, IItemTextSource& source);

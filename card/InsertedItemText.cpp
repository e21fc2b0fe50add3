#include "card/InsertedItemText.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "addressbook/Adl.h"
#include "card/AddresseeSide.h"
#include "card/CardDocument.h"
#include "card/design/SenderSource.h"
#include "card/LayoutDataHelpers.h"
#include "card/UndoStorageLock.h"
#include "runtime/core/SprData.h"
#include "uilib/text/CharacterForm.h"

namespace {

constexpr int kAddressItem = -1;
constexpr int kPersonalMessageKind = 6;
constexpr int kFirstMessageItem = 163;
constexpr int kNeverConvertedItem = 45;

struct ItemCategory {
    int item;
    int category;
    int sub;
};

// The categories of the number conversion: 0 postal code, 1 address (sub 0
// first line, 1 second), 2 company, 3 department, 4 title, 5 name, 6 honorific.
constexpr ItemCategory kItemCategories[] = {
    {33, 0, 0},  {49, 0, 0},  {122, 0, 0}, {137, 0, 0}, {152, 0, 0}, {34, 1, 0},  {50, 1, 0},  {123, 1, 0},
    {138, 1, 0}, {153, 1, 0}, {35, 1, 1},  {51, 1, 1},  {124, 1, 1}, {139, 1, 1}, {154, 1, 1}, {46, 2, 0},
    {119, 2, 0}, {134, 2, 0}, {149, 2, 0}, {47, 3, 0},  {120, 3, 0}, {135, 3, 0}, {150, 3, 0}, {178, 3, 1},
    {179, 3, 1}, {180, 3, 1}, {181, 3, 1}, {48, 4, 0},  {121, 4, 0}, {136, 4, 0}, {151, 4, 0}, {14, 5, 0},
    {18, 5, 1},  {21, 5, 2},  {24, 5, 3},  {27, 5, 4},  {16, 6, 0},  {19, 6, 1},  {22, 6, 2},  {25, 6, 3},
    {28, 6, 4},
};

// Items that hold codes and numbers of their own (telephone, mail, messages).
constexpr int kExemptItems[] = {42, 43, 44, 58, 59, 60, 131, 132, 133, 146, 147, 148, 161, 162, 163};

constexpr std::array<std::array<char16_t, 2>, 8> kSeparators{{{u' ', u'\u3000'},
                                                              {u',', u'\uFF0C'},
                                                              {u'/', u'\uFF0F'},
                                                              {u'*', u'\uFF0A'},
                                                              {u'\\', u'\uFFE5'},
                                                              {u':', u'\uFF1A'},
                                                              {u';', u'\uFF1B'},
                                                              {u'!', u'\uFF01'}}};

// The category and sub-category of an element; false for an address item without one.
bool CategoryOf(int source, int item, int& category, int& sub) {
    if (source != kAddressItem) {
        category = source;
        sub = item;
        return true;
    }
    for (const ItemCategory& c : kItemCategories)
        if (c.item == item) {
            category = c.category;
            sub = c.sub;
            return true;
        }
    return false;
}

bool IsLatinLetter(char16_t ch) {
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'\uFF21' && ch <= u'\uFF3A') ||
           (ch >= u'\uFF41' && ch <= u'\uFF5A');
}

std::u16string Convert(std::u16string_view text, std::uint32_t type) {
    CSprString converted;
    if (ConvertCharacterForm(CSprString(text), converted, type) != 0)
        return std::u16string(text);
    return converted.Str();
}

std::u16string Number(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

bool ParseInt(const std::u16string& text, int& value) {
    std::string ascii;
    for (char16_t ch : text) {
        if (ch < u'0' || ch > u'9')
            return false;
        ascii.push_back(static_cast<char>(ch));
    }
    return !ascii.empty() && std::from_chars(ascii.data(), ascii.data() + ascii.size(), value).ec == std::errc{};
}

std::u16string Own(const PcxChar* text) {
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string();
}

// The element's value as the frame shows it, before the number conversion.
std::uint32_t ElementValue(const PcxListElement& element, IItemTextSource& source, std::u16string& text,
                           bool& personalMessage) {
    personalMessage = false;
    if (element.source == kAddressItem) {
        int kind = 0, subKind = 0;
        if (!source.ItemKind(element.item, kind, subKind))
            return kItemNotComposed;
        if (kind == kPersonalMessageKind) {
            personalMessage = true;
            return source.PersonalMessage(element.item - kFirstMessageItem, element.format, text) ? 0
                                                                                                 : kItemNotComposed;
        }
        if (!source.ReadItem(element.item, text))
            return kItemNotComposed;
        if (kind == 1 && subKind == 1)
            text = FormatName(text, element.format);
        else if (kind == 4 && !text.empty())
            return FormatDate(text, element.format, source);
        return 0;
    }
    if (!source.FieldText(element.source, element.item, Own(element.senderName), text))
        return 0;
    // Fields of kind 5 are names.
    if (element.source == 5)
        text = FormatName(text, element.format);
    return 0;
}

}  // namespace

bool CAddressBookItemSource::ItemKind(int item, int& kind, int& subKind) {
    CSprData value;
    if (ADL_GetMandataOne(2, item, 2, value) == -1)
        return false;
    kind = value.ToInt32();
    subKind = 0;
    if (kind == 1 && ADL_GetMandataOne(2, item, 3, value) != -1)
        subKind = value.ToInt32();
    return true;
}

bool CAddressBookItemSource::ReadItem(int item, std::u16string& out) {
    // The item as the record holds it, whatever its print switch says.
    CSprData value;
    const int record = ADL_GetRidNow(1);
    // The engine answers 1 for a read item.
    if (record <= 0 || ADL_GetRecordItem(record, 2, item, value, 1) == 0)
        return false;
    out = value.IsNil() ? std::u16string() : value.ToText().Str();
    return true;
}

bool CAddressBookItemSource::PersonalMessage(int kind, int year, std::u16string& out) {
    CSprString text;
    if (ADL_GetMimaiComment(ADL_GetRidNow(1), kind, year, text) != 0)
        return false;
    out = text.Str();
    return true;
}

bool CAddressBookItemSource::FieldText(int source, int item, std::u16string_view senderName, std::u16string& out) {
    const ISenderSource* sender = CardSenderSource();
    const auto text = !sender               ? std::nullopt
                      : senderName.empty() ? sender->GetSenderElementText(source, item)
                                           : sender->GetNamedSenderElementText(senderName, source, item);
    if (!text)
        return false;
    out.assign(text->begin(), text->end());
    return true;
}

void CAddressBookItemSource::Today(int& year, int& month, int& day) {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    year = now.wYear;
    month = now.wMonth;
    day = now.wDay;
}

bool SplitDateText(std::u16string_view text, std::u16string& year, std::u16string& month, std::u16string& day) {
    const std::size_t first = text.find(u'/');
    const std::size_t second = first == std::u16string_view::npos ? first : text.find(u'/', first + 1);
    if (second == std::u16string_view::npos)
        return false;
    const auto part = [](std::u16string_view p) {
        return std::u16string(!p.empty() && p.front() == u'0' ? p.substr(1) : p);
    };
    year = part(text.substr(0, first));
    month = part(text.substr(first + 1, second - first - 1));
    day = part(text.substr(second + 1));
    return true;
}

int YearsBetween(int year, int month, int day, int nowYear, int nowMonth, int nowDay, bool plusOne) {
    int years = nowYear - year;
    if (nowMonth < month || (nowMonth == month && nowDay < day))
        --years;
    return years + (plusOne ? 1 : 0);
}

std::uint32_t FormatDate(std::u16string& text, int form, IItemTextSource& source) {
    std::u16string year, month, day;
    if (!SplitDateText(text, year, month, day))
        return kItemNotComposed;
    switch (form) {
    case 0: text = month + u"月" + day + u"日"; break;
    case 1: text = year + u"年" + month + u"月" + day + u"日"; break;
    case 2: text = month + u"/" + day; break;
    case 3: text = year + u"/" + month + u"/" + day; break;
    case 4:
    case 5: {
        int y = 0, m = 0, d = 0, nowY = 0, nowM = 0, nowD = 0;
        if (!ParseInt(year, y) || !ParseInt(month, m) || !ParseInt(day, d))
            return kItemNotComposed;
        source.Today(nowY, nowM, nowD);
        text = Number(YearsBetween(y, m, d, nowY, nowM, nowD, form == 5));
        break;
    }
    default: break;
    }
    return 0;
}

std::u16string FormatName(std::u16string_view name, int form) {
    const std::size_t blank = name.find_first_of(u" \u3000");
    if (blank == std::u16string_view::npos)
        return std::u16string(name);
    switch (form) {
    case 1: return std::u16string(name.substr(0, blank));
    case 2: return std::u16string(name.substr(blank + 1));
    case 3: return std::u16string(name.substr(0, blank + 1));
    default: return std::u16string(name);
    }
}

bool ShouldConvertNumbers(int source, int item, bool vertical, std::uint32_t flags) {
    int category = 0, sub = 0;
    if (!CategoryOf(source, item, category, sub))
        return false;
    if (!(flags & (vertical ? NumberConversion::kVertical : NumberConversion::kHorizontal)))
        return false;
    std::uint32_t bit = 0;
    switch (category) {
    case 0: bit = vertical ? 0x10000 : 0x20000; break;
    case 1: bit = sub == 0 ? (vertical ? 0x2 : 0x40) : (vertical ? 0x4 : 0x80); break;
    case 2:
    case 3:
    case 4: bit = vertical ? 0x8 : 0x100; break;
    case 6: bit = vertical ? 0x10 : 0x200; break;
    case 7: bit = vertical ? 0x20 : 0x400; break;
    default: return false;
    }
    return (flags & bit) != 0;
}

bool IsNumberConversionExempt(int source, int item, std::u16string_view text) {
    if (source == kAddressItem)
        return std::find(std::begin(kExemptItems), std::end(kExemptItems), item) != std::end(kExemptItems);
    return source == 7 && std::any_of(text.begin(), text.end(), IsLatinLetter);
}

std::u16string ConvertItemNumbers(std::u16string_view text, bool vertical) {
    // Full width first for vertical writing, then the digits as kanji numerals.
    return Convert(vertical ? Convert(text, 0x1D0007) : std::u16string(text), 0x10003);
}

bool ReplaceSeparators(std::u16string& text, int separatorClass) {
    if (separatorClass == -1)
        return true;
    if (separatorClass < 0 || separatorClass >= static_cast<int>(kSeparators.size()))
        return false;
    const auto& pair = kSeparators[static_cast<std::size_t>(separatorClass)];
    std::replace_if(text.begin(), text.end(), [&](char16_t ch) { return ch == pair[0] || ch == pair[1]; }, u'\n');
    return true;
}

std::uint32_t ComposeAreaText(const PcxAreaRecord& area, std::u16string& out, int direction, std::uint32_t flags,
                              IItemTextSource& source) {
    const PcxElementList& list = area.elementList;
    const bool vertical = direction == 1;
    out += Own(list.prefixText);
    for (int i = 0; i < list.elementCount; ++i) {
        const PcxListElement& element = list.elements[i];
        std::u16string text;
        bool personalMessage = false;
        if (const std::uint32_t code = ElementValue(element, source, text, personalMessage))
            return code;
        if (!text.empty()) {
            const bool exempt = personalMessage || (element.source == kAddressItem && element.item == kNeverConvertedItem) ||
                                IsNumberConversionExempt(element.source, element.item, text);
            if (!exempt) {
                if (ShouldConvertNumbers(element.source, element.item, vertical, flags))
                    text = ConvertItemNumbers(text, vertical);
                else if (vertical)
                    text = Convert(text, 0x1D0007);
                if (vertical)
                    std::replace_if(text.begin(), text.end(), [](char16_t ch) { return ch == u'-' || ch == u'\uFF0D'; },
                                    u'\u30FC');
            }
        }
        if (area.areaType == 9 && !ReplaceSeparators(text, area.wrapChar))
            return kItemNotComposed;
        out += text;
        out += Own(element.joinText);
    }
    out += Own(list.suffixText);
    return 0;
}

std::uint32_t ShowInsertedItemArea(PCXDOC document, int index, IItemTextSource& source) {
    PcxAreaRecord* area = PCX_GetAreaData(document, index);
    const PcxDocumentData* data = PCX_GetDocumentData(document);
    if (!area || !data)
        return kItemNotComposed;
    std::u16string text;
    ComposeAreaText(*area, text, area->writingDirection, static_cast<std::uint32_t>(data->numeralWord), source);
    AssignWideBuffer(area->frameText, std::wstring(text.begin(), text.end()));
    if (CCardDocument::LayoutArea(document, index))
        return 0;
    const std::uint32_t code = PCX_GetLastError(document);
    return code ? code : kItemNotComposed;
}

std::uint32_t RefreshInsertedItemAreas(PCXDOC document, std::uint32_t flags, IItemTextSource& source) {
    // Showing another record is no edit of the card.
    const CKeepModifiedState keep(document);
    const CUndoStorageLock lock(document);
    std::uint32_t result = 0;
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i) {
        PcxAreaRecord* area = PCX_GetAreaData(document, i);
        if (!area || (area->areaType != 9 && area->areaType != 10))
            continue;
        std::u16string text;
        const std::uint32_t code = ComposeAreaText(*area, text, area->writingDirection, flags, source);
        AssignWideBuffer(area->frameText, std::wstring(text.begin(), text.end()));
        if (!CCardDocument::LayoutArea(document, i) && result == 0)
            result = PCX_GetLastError(document);
        if (code && result == 0)
            result = code;
    }
    return result;
}

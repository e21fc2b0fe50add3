/*
 * Maps a person of a record (0 the main person, 1-4 the joint ones) to item numbers, and builds
 * the texts shown for birthdays and for the head-person choice. The item functions answer 0 for a
 * bad person, and the display functions read the record through them. HeadPersonLabel is the
 * common source for both the entries and the selection, so a changed label would no longer match
 * what records already store.
 */
#include "address/card/core/PersonItems.h"

#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"

namespace {

// Each table is indexed by person. The main person's toggle, 97, does not follow the joint
// persons' pattern, so these numbers cannot be computed from one another.
constexpr std::array<int, kPersonCount> kNames{14, 18, 21, 24, 27};
constexpr std::array<int, kPersonCount> kHonorifics{16, 19, 22, 25, 28};
constexpr std::array<int, kPersonCount> kToggles{97, 20, 23, 26, 29};
constexpr int kFirstPersonalItem = 62;
constexpr int kPersonalStride = 7;

bool IsPerson(int person) { return person >= 0 && person < kPersonCount; }

}  // namespace

int PersonalItem(int person, int field)
{
    if (!IsPerson(person) || field < 0 || field >= kPersonalStride)
        return 0;
    // The birthday of joint name 1 is 62 + 1 * 7 + 2 = 71.
    return kFirstPersonalItem + person * kPersonalStride + field;
}

int PersonNameItem(int person) { return IsPerson(person) ? kNames[person] : 0; }
int PersonHonorificItem(int person) { return IsPerson(person) ? kHonorifics[person] : 0; }
int PersonPrintToggle(int person) { return IsPerson(person) ? kToggles[person] : 0; }

std::u16string BirthdayAge(std::u16string_view birthday)
{
    ADLT_DATE date{};
    if (birthday.empty() || !ADL_ChgDateStr2DateStruct(CSprString(std::u16string(birthday)), &date))
        return {};
    const int years = ADL_GetDateAge(&date);
    // A negative age is treated like an unreadable date and gives no text.
    if (years < 0)
        return {};
    const std::string digits = std::to_string(years);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string PersonalItemDisplay(std::int32_t rid, int person, int field)
{
    const std::u16string text = GetRecordItemText(rid, PersonalItem(person, field));
    if (field != kPersonBirthday || text.empty())
        return text;
    const std::u16string age = BirthdayAge(text);
    return text + u"　" + (age.empty() ? std::u16string() : age + u"歳");
}

std::u16string HeadPersonLabel(int person)
{
    if (!IsPerson(person))
        return {};
    if (person == 0)
        return u"氏名";
    // One character is enough for the number, since person is 1-4 here.
    return u"連名" + std::u16string(1, static_cast<char16_t>(u'0' + person));
}

std::vector<std::u16string> HeadPersonEntries(std::int32_t rid)
{
    std::array<std::u16string, kPersonCount> names;
    for (int person = 0; person < kPersonCount; ++person)
        names[static_cast<std::size_t>(person)] = GetRecordItemText(rid, PersonNameItem(person));
    return HeadPersonEntriesOf(names);
}

std::vector<std::u16string> HeadPersonEntriesOf(const std::array<std::u16string, kPersonCount>& names)
{
    std::vector<std::u16string> entries;
    for (int person = 0; person < kPersonCount; ++person)
        entries.push_back(HeadPersonLabel(person) + u" ：" + names[static_cast<std::size_t>(person)]);
    return entries;
}

int HeadPersonSelection(std::int32_t rid)
{
    const std::u16string label = GetRecordItemText(rid, kItemHeadPerson);
    // An empty item matches no entry. A stored 連名2 is person 2 and gives 3, leaving 0 free for no
    // match.
    for (int person = 0; person < kPersonCount; ++person)
        if (!label.empty() && label == HeadPersonLabel(person))
            return person + 1;
    return 0;
}

#pragma once
// The items of the persons of a record: the main person (0) and the joint
// persons 1-4. Each has a name, an honorific, a print toggle and seven
// personal items at a stride of 7.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum PersonalField : int {
    kPersonSex = 0,
    kPersonBloodType = 1,
    kPersonBirthday = 2,
    kPersonFormerSurname = 3,
    kPersonNickname = 4,
    kPersonHobby = 5,
    kPersonMemo = 6,
};
inline constexpr int kPersonCount = 5;

// 0 for a person outside 0-4.
int PersonalItem(int person, int field);
int PersonNameItem(int person);
int PersonHonorificItem(int person);
int PersonPrintToggle(int person);
// The order in which a page's personal controls are renumbered.
inline constexpr std::array<int, 7> kPersonalRenumberOrder{kPersonFormerSurname, kPersonNickname, kPersonHobby,
                                                            kPersonMemo,          kPersonSex,      kPersonBloodType,
                                                            kPersonBirthday};

// The age in years of a birthday as digits, empty when the engine cannot
// read the text as a date.
std::u16string BirthdayAge(std::u16string_view birthday);

// A person's personal item as the greeting panel shows it: a birthday with
// the age after a full-width blank ("1975/11/03　50歳", the date alone when
// it is no date the engine reads), any other item as stored.
std::u16string PersonalItemDisplay(std::int32_t rid, int person, int field);

// The head-person choice: "氏名 ：name", "連名1 ：name" … for the five
// persons of the record, and the label each entry stores in item 61.
std::u16string HeadPersonLabel(int person);
std::vector<std::u16string> HeadPersonEntries(std::int32_t rid);
// The same for the five names given (name, joint names 1-4).
std::vector<std::u16string> HeadPersonEntriesOf(const std::array<std::u16string, kPersonCount>& names);
// The 1-based entry whose label is the record's item 61, 0 for none.
int HeadPersonSelection(std::int32_t rid);

#pragma once
// The part of an address record that changes with the events of a life —
// marriage, children, a death — and the notes kept about the people: the
// relations wizard edits a working copy of these items and writes it back
// as one undo step.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// In the order they are written.
inline constexpr std::array<int, 29> kRelationsItems{
    71,  78,  85,  92,             // birthdays of the joint names 1-4
    19,  22,  25,  28,             // their honorifics
    65,  72,                       // maiden names of the name and of joint name 1
    61,                            // the person the addressee block starts with
    20,  23,  26,  29,  97,        // print marks of the joint names 1-4 and of the name
    18,  21,  24,  27,  14,        // joint names 1-4, name
    112, 113, 114, 115, 116,       // user memos
    117, 118,                      // user checks
    17};                           // relation

// The mark text of an on mark and of a ticked check.
inline constexpr char16_t kRelationsOnMark[] = u"○";

class CRelationsCopy {
public:
    void Read(std::int32_t rid);
    // Items outside the table read empty and are not kept.
    const std::u16string& Get(int item) const;
    void Set(int item, std::u16string_view text);
    bool IsOn(int item) const { return Get(item) == kRelationsOnMark; }
    void SetOn(int item, bool on) { Set(item, on ? kRelationsOnMark : u""); }

private:
    std::array<std::u16string, kRelationsItems.size()> m_texts;
};

enum RelationsWriteResult : int {
    kRelationsWritten = 0,
    kRelationsItemInfoError = 1,  // "GetItemInfo Error": the items after it are not written
    kRelationsListError = 2,      // "関係リスト Read Error": the items are written, the list is not
};
// The plain text the wizard shows for a result other than written.
std::u16string RelationsWriteError(RelationsWriteResult result);

// Writes the copy into record rid as one undo step: the printed marks 10
// and 11 when the person died or came back, every text, choice, mark and
// date item of the table, and a new relation into the book's relation list.
RelationsWriteResult WriteRelationsCopy(std::int32_t rid, const CRelationsCopy& copy);

// Puts a relation the list lacks at its top, a deceased one ("(故)…") at
// its end; an empty relation or one in the list leaves it. True when the
// list changed.
bool AddRelationToList(std::vector<std::u16string>& list, std::u16string_view relation);

// A birthday as stored: "yyyy/mm/dd" for a date the book reads, empty for
// empty; false (out unchanged) for a text that is no date.
bool NormalizedBirthday(std::u16string_view text, std::u16string& out);
// The age the birthday gives: "　歳" for an empty one, else the years and "歳".
std::u16string BirthdayAgeText(std::u16string_view birthday);

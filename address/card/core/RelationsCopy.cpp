/*
 * Holds the relations items of one record as texts while they are edited, then writes them back
 * item by item. Read has to come before WriteRelationsCopy, because the write goes through the
 * whole table and a copy that was not filled would put empty texts into the record. The order of
 * kRelationsItems is both the write order and the layout of m_texts. The birthday helpers at the
 * end stand apart and touch no record.
 */
#include "address/card/core/RelationsCopy.h"

#include <algorithm>
#include <cstdio>

#include "services/records/AddressUndo.h"
#include "address/card/core/PersonItems.h"
#include "services/records/RecordItems.h"
#include "address/card/core/RecordOperations.h"
#include "address/card/core/RelationChange.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"

namespace {

constexpr int kRelationList = 2;

int RelationsIndex(int item)
{
    const auto* at = std::find(kRelationsItems.begin(), kRelationsItems.end(), item);
    return at == kRelationsItems.end() ? -1 : static_cast<int>(at - kRelationsItems.begin());
}

}  // namespace

void CRelationsCopy::Read(std::int32_t rid)
{
    for (std::size_t i = 0; i < kRelationsItems.size(); ++i)
        m_texts[i] = GetRecordItemText(rid, kRelationsItems[i]);
}

const std::u16string& CRelationsCopy::Get(int item) const
{
    // Get returns a reference, so the empty text for an unknown item has to outlive the call.
    static const std::u16string none;
    const int index = RelationsIndex(item);
    return index < 0 ? none : m_texts[static_cast<std::size_t>(index)];
}

void CRelationsCopy::Set(int item, std::u16string_view text)
{
    if (const int index = RelationsIndex(item); index >= 0)
        m_texts[static_cast<std::size_t>(index)] = text;
}

std::u16string RelationsWriteError(RelationsWriteResult result)
{
    switch (result) {
    case kRelationsItemInfoError:
        return u"GetItemInfo Error";
    case kRelationsListError:
        return u"関係リスト Read Error";
    default:
        return {};
    }
}

bool AddRelationToList(std::vector<std::u16string>& list, std::u16string_view relation)
{
    if (relation.empty() || std::find(list.begin(), list.end(), relation) != list.end())
        return false;
    if (IsDeceasedRelation(relation))
        list.emplace_back(relation);
    else
        list.emplace(list.begin(), relation);
    return true;
}

RelationsWriteResult WriteRelationsCopy(std::int32_t rid, const CRelationsCopy& copy)
{
    CAddrUndoScope undo;
    ADL_SaveUndoData();
    // Read before the loop, which overwrites the relation as its last item; afterwards the old and
    // new relation could no longer be compared.
    const std::u16string oldRelation = GetRecordItemText(rid, kItemRelation);
    const std::u16string& newRelation = copy.Get(kItemRelation);
    ApplyRelationChange(rid, oldRelation, newRelation, kOriginOtherView);
    for (int item : kRelationsItems) {
        int kind = 0;
        // Leaving here keeps the items already written; the undo scope still closes on return.
        if (!GetItemDefInt(item, kDefKind, kind))
            return kRelationsItemInfoError;
        // Kinds outside the range from text to date are passed over without an error.
        if (kind < kKindText || kind > kKindDate)
            continue;
        const std::u16string& text = copy.Get(item);
        // Dates need their own path because the engine takes a date value, not the text. The
        // result is not looked at, so a text that is no date leaves that item alone and the loop
        // goes on.
        if (kind == kKindDate) {
            SetRecordDateItem(rid, item, text);
            continue;
        }
        // The blank record becomes a record with its first write.
        if (const std::int32_t written = WriteRecordItem(rid, item, text, kOriginOtherView); written > 0)
            rid = written;
    }
    std::vector<std::u16string> relations;
    if (!ReadBookList(kRelationList, relations))
        return kRelationsListError;
    // The book's list is written only when the relation was really added.
    if (AddRelationToList(relations, newRelation))
        WriteBookList(kRelationList, relations);
    return kRelationsWritten;
}

bool NormalizedBirthday(std::u16string_view text, std::u16string& out)
{
    if (text.empty()) {
        out.clear();
        return true;
    }
    ADLT_DATE date{};
    if (!ADL_ChgDateStr2DateStruct(CSprString(std::u16string(text)), &date))
        return false;
    char digits[32] = {};
    // Pads month and day to two digits, so a date read as 1975, 11, 3 becomes "1975/11/03".
    std::snprintf(digits, sizeof digits, "%04d/%02d/%02d", static_cast<int>(date.year), static_cast<int>(date.month),
                  static_cast<int>(date.day));
    out.assign(digits, digits + std::char_traits<char>::length(digits));
    return true;
}

std::u16string BirthdayAgeText(std::u16string_view birthday)
{
    if (birthday.empty())
        return u"　歳";
    // A text that is no date has an empty age, which leaves "歳" alone without the blank.
    return BirthdayAge(birthday) + u"歳";
}

#pragma once
// A relation (item 17) that begins with "(故)" marks a deceased person, who
// gets no more cards: setting it excludes the record from printing on both
// sides ("×" in the printed marks 10 and 11), taking it away lets the record
// be printed again.
#include <cstdint>
#include <string_view>

bool IsDeceasedRelation(std::u16string_view relation);

// After the relation of record rid went from oldRelation to newRelation:
// writes the printed marks when the deceased state changed (origin as for
// WriteRecordItem). False when a mark could not be written.
bool ApplyRelationChange(std::int32_t rid, std::u16string_view oldRelation, std::u16string_view newRelation,
                         int origin);

#pragma once
// The fields of a sender record and how the card layout names them. A sender
// record is an engine value keyed by field kind: 10-32 the texts, 100 the
// group shown on the panel, 101 whether both groups are printed.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/SprData.h"

inline constexpr int kFirstSenderField = 10;
inline constexpr int kLastSenderField = 32;
inline constexpr int kSenderKindKey = 100;       // 1 joint names, 2 company
inline constexpr int kSenderAllLabelsKey = 101;  // print both groups
inline constexpr int kMaxSenders = 30;

// Every field present: "TEL", "FAX", "e-mail" as the contact labels, other
// texts empty, the joint names shown, not both groups printed.
void ResetSenderRecord(CSprData& record);

// The layout pair (type, index) of a field kind; other kinds leave it as it is.
void SenderFieldToLayout(int kind, int& type, int& index);
// The field kind of a layout pair; false for a pair that names no field.
bool SenderFieldFromLayout(int type, int index, int& kind);
// The label index of an item pair (group, variant) in the label list: the
// field kind of the pair, where the postal code (0), the company (2) and the
// title (4) take any variant; any other pair gives the variant itself.
int GetItemLabelIndex(int group, int variant);

// The field name the user sees ("氏名", "連名1" ...) of a layout pair.
bool SenderFieldName(int type, int index, std::u16string& out);
// The pair of a field name (exact comparison); the outputs stay as they are when unknown.
bool SenderFieldFromName(std::u16string_view name, int& type, int& index);
// The 23 field names in the order of the field lists.
void ListSenderFieldNames(std::vector<std::u16string>& out);

// The text of a field; empty when the record lacks it or holds no text there.
std::u16string SenderFieldText(const CSprData& record, int kind);

/*
 * Maps between three ways of naming a sender's field: its kind, its layout pair and the name shown
 * to the user. One table holds all three, and the lookups search it from the top by kind, by pair
 * or by name. ResetSenderRecord builds a record with every kind present, while SenderFieldText
 * reads a field without relying on that.
 */
#include "services/senders/core/SenderFields.h"

#include <array>

namespace {

// Each kind, each pair and each name occurs once in the table. The first match wins, so a second
// row with the same key would never be found.
struct FieldRow {
    int kind;
    int type;
    int index;
    const char16_t* name;
};

constexpr std::array<FieldRow, 23> kFields{{
    {10, 5, 0, u"氏名"},          {11, 6, 0, u"備考"},          {12, 0, 0, u"〒"},
    {13, 1, 0, u"住所1"},         {14, 1, 1, u"住所2"},         {15, 7, 0, u"連絡先1"},
    {16, 7, 1, u"連絡先2"},       {17, 7, 2, u"連絡先3"},       {18, 8, 0, u"連絡先見出し1"},
    {19, 8, 1, u"連絡先見出し2"}, {20, 8, 2, u"連絡先見出し3"}, {21, 5, 1, u"連名1"},
    {22, 5, 2, u"連名2"},         {23, 5, 3, u"連名3"},         {24, 5, 4, u"連名4"},
    {25, 6, 1, u"備考1"},         {26, 6, 2, u"備考2"},         {27, 6, 3, u"備考3"},
    {28, 6, 4, u"備考4"},         {29, 2, 0, u"会社名"},        {30, 3, 0, u"部署名1"},
    {31, 4, 0, u"役職名"},        {32, 3, 1, u"部署名2"},
}};

// The order of the field lists: each joint name before its note, contact
// labels before their values, the title last.
constexpr std::array<int, 23> kListOrder{10, 11, 12, 13, 14, 21, 25, 22, 26, 23, 27, 24,
                                         28, 18, 15, 19, 16, 20, 17, 29, 30, 32, 31};

const FieldRow* RowOfKind(int kind) {
    for (const FieldRow& row : kFields)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// Both halves must match: (5, 1) is kind 21, while (6, 1) is kind 25.
const FieldRow* RowOfPair(int type, int index) {
    for (const FieldRow& row : kFields)
        if (row.type == type && row.index == index)
            return &row;
    return nullptr;
}

}  // namespace

void ResetSenderRecord(CSprData& record) {
    // The old value goes first, so nothing of an earlier record stays under keys that are not set
    // below.
    record.Release();
    record.MakeAssoc();
    for (int kind = kFirstSenderField; kind <= kLastSenderField; ++kind)
        record.At(kind).SetText(kind == 18 ? u"TEL" : kind == 19 ? u"FAX" : kind == 20 ? u"e-mail" : u"");
    record.At(kSenderKindKey).SetLong(1);
    record.At(kSenderAllLabelsKey).SetBool(false);
}

void SenderFieldToLayout(int kind, int& type, int& index) {
    if (const FieldRow* row = RowOfKind(kind)) {
        type = row->type;
        index = row->index;
    }
}

bool SenderFieldFromLayout(int type, int index, int& kind) {
    const FieldRow* row = RowOfPair(type, index);
    if (!row)
        return false;
    kind = row->kind;
    return true;
}

// (2, 5) is looked up as (2, 0) and gives 29; (3, 1) gives 32; (3, 7), which no row has, gives 7
// back.
int GetItemLabelIndex(int group, int variant) {
    // These groups have one label each, whatever the variant.
    const bool single = group == 0 || group == 2 || group == 4;
    const FieldRow* row = RowOfPair(group, single ? 0 : variant);
    return row ? row->kind : variant;
}

bool SenderFieldName(int type, int index, std::u16string& out) {
    const FieldRow* row = RowOfPair(type, index);
    if (!row)
        return false;
    out = row->name;
    return true;
}

bool SenderFieldFromName(std::u16string_view name, int& type, int& index) {
    for (const FieldRow& row : kFields)
        if (name == row.name) {
            type = row.type;
            index = row.index;
            return true;
        }
    return false;
}

void ListSenderFieldNames(std::vector<std::u16string>& out) {
    out.clear();
    // The row is used without a null test, so every kind in kListOrder must have a row in kFields.
    for (int kind : kListOrder)
        out.emplace_back(RowOfKind(kind)->name);
}

std::u16string SenderFieldText(const CSprData& record, int kind) {
    const CSprData* value = record.Find(kind);
    // The type is tested before the text is read, so a number stored under the key gives an empty
    // text and is not converted.
    if (!value || value->Deref().Tag() != qn::spr::kTagString)
        return {};
    return std::u16string(value->Deref().TextView());
}

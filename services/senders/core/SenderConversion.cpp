/*
 * Converts between an address record and a sender record, both associative values keyed by number,
 * and finds a free name for a new sender. Fixed tables tie address items to sender fields.
 * Contacts have no fixed field: a sender has three pairs of label and value, filled from the first
 * contacts that have text, and the way back finds the address item from the label's wording.
 */
#include "services/senders/core/SenderConversion.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "services/senders/core/SenderFields.h"
#include "misc/core/Text.h"

namespace {

// Address item -> sender field.
struct ItemField {
    int item;
    int kind;
};
constexpr std::array<ItemField, 5> kPersonal{{{14, 10}, {36, 11}, {33, 12}, {34, 13}, {35, 14}}};
constexpr std::array<ItemField, 8> kJointAndWork{
    {{18, 21}, {21, 22}, {24, 23}, {27, 24}, {46, 29}, {47, 30}, {178, 32}, {48, 31}}};
// The postal code and address lines are written twice into a record, the
// second time sixteen ids higher, as every contact item.
constexpr int kSecondItem = 16;

// The label is the text stored in the sender. Each one also needs an entry in kLabelWords, or
// SenderToAddressRecord could not find the way back and would drop the pair.
struct Contact {
    int item;
    const char16_t* label;
};
// In the order the sender's three pairs are filled.
constexpr std::array<Contact, 7> kContacts{{{37, u"TEL"},
                                            {39, u"携帯"},
                                            {42, u"e-mail"},
                                            {38, u"FAX"},
                                            {40, u"Pﾍﾞﾙ"},
                                            {41, u"PHS"},
                                            {44, u"ﾎｰﾑﾍﾟｰｼﾞ"}}};

struct LabelWord {
    const char16_t* word;
    std::uint32_t mode;  // CompareText flags: 3 case and width, 7 also kana
    int item;
};
// Tried in this order; the first match decides.
constexpr std::array<LabelWord, 17> kLabelWords{{
    {u"TEL", 3, 37},          {u"電話", 3, 37},         {u"電話番号", 3, 37}, {u"でんわ", 7, 37},
    {u"携帯", 3, 39},         {u"携帯電話", 3, 39},     {u"e-mail", 3, 42},   {u"ﾒｰﾙ", 7, 42},
    {u"ﾒｰﾙｱﾄﾞﾚｽ", 7, 42},     {u"FAX", 3, 38},          {u"ﾌｧｯｸｽ", 7, 38},    {u"Pﾍﾞﾙ", 7, 40},
    {u"ﾎﾟｹﾍﾞﾙ", 7, 40},       {u"PHS", 3, 41},          {u"ﾎｰﾑﾍﾟｰｼﾞ", 7, 44}, {u"HOMEPAGE", 3, 44},
    {u"ﾎｰﾑﾍﾟｰｼﾞｱﾄﾞﾚｽ", 7, 44},
}};

// A missing value and one that is not text both count as absent; an empty string is still text and
// is returned.
const CSprData* TextItem(const CSprData& record, int key) {
    const CSprData* value = record.Find(key);
    if (!value || value->Deref().Tag() != qn::spr::kTagString)
        return nullptr;
    return &value->Deref();
}

}  // namespace

// The second item is sixteen higher: 携帯 gives 39 and 55. An unknown label leaves both outputs
// unchanged.
bool ContactLabelToItems(std::u16string_view label, int& first, int& second) {
    for (const LabelWord& word : kLabelWords)
        if (qn::misc::CompareText(label, word.word, word.mode) == 0) {
            first = word.item;
            second = word.item + kSecondItem;
            return true;
        }
    return false;
}

std::optional<std::u16string> NewSenderName(const std::vector<std::u16string>& existing) {
    if (existing.size() >= static_cast<std::size_t>(kMaxSenders))
        return std::nullopt;
    // With 差出人1 and 差出人3 taken the result is 差出人2. The loop ends because the list is finite and
    // each number gives a different name.
    for (int n = 1;; ++n) {
        const std::string digits = std::to_string(n);
        const std::u16string name = u"差出人" + std::u16string(digits.begin(), digits.end());
        if (std::find(existing.begin(), existing.end(), name) == existing.end())
            return name;
    }
}

bool SenderFromAddressRecord(const CSprData& address, CSprData& sender) {
    // Tested before the reset, so an address that is no associative value leaves the sender as it
    // was. A false at the end, by contrast, comes with a sender already reset.
    if (address.Tag() != qn::spr::kTagAssoc)
        return false;
    ResetSenderRecord(sender);
    bool any = false;
    for (const auto& table : {std::span<const ItemField>(kPersonal), std::span<const ItemField>(kJointAndWork)})
        for (const ItemField& pair : table)
            if (const CSprData* text = TextItem(address, pair.item)) {
                sender.At(pair.kind).SetText(text->TextView());
                any = true;
            }
    int pair = 0;  // 0-2: labels 18-20, values 15-17
    for (const Contact& contact : kContacts) {
        // Only three pairs exist, so with TEL, 携帯 and e-mail all filled, a FAX number is not
        // carried over.
        if (pair == 3)
            break;
        const CSprData* text = TextItem(address, contact.item);
        if (!text)
            continue;
        any = true;
        // An empty contact counts as found but takes no pair: with TEL empty and 携帯 and FAX
        // filled, these two take pairs 0 and 1.
        if (text->TextView().empty())
            continue;
        sender.At(18 + pair).SetText(contact.label);
        sender.At(15 + pair).SetText(text->TextView());
        ++pair;
    }
    sender.At(kSenderKindKey).SetLong(1);
    sender.At(kSenderAllLabelsKey).SetBool(false);
    return any;
}

void SenderToAddressRecord(const CSprData& sender, CSprData& address) {
    // The old content goes first, so the result holds only what the sender supplies. For the same
    // reason the two arguments must be different objects.
    address.Release();
    address.MakeAssoc();
    for (const ItemField& pair : kPersonal)
        if (const CSprData* text = TextItem(sender, pair.kind)) {
            address.At(pair.item).SetText(text->TextView());
            // Fields 12 to 14 are the postal code and address lines: field 12 goes to items 33 and
            // 49, while the name in field 10 goes to 14 alone.
            if (pair.kind >= 12)
                address.At(pair.item + kSecondItem).SetText(text->TextView());
        }
    // Items already claimed by a label. Pairs labelled TEL and 電話 both mean item 37, so the later
    // one is skipped instead of overwriting the first.
    std::vector<int> taken;
    for (int i = 0; i < 3; ++i) {
        const CSprData* label = TextItem(sender, 18 + i);
        const CSprData* value = TextItem(sender, 15 + i);
        int first = 0, second = 0;
        if (!label || label->TextView().empty() || !ContactLabelToItems(label->TextView(), first, second))
            continue;
        if (std::find(taken.begin(), taken.end(), first) != taken.end())
            continue;
        taken.push_back(first);
        if (!value)
            continue;
        address.At(first).SetText(value->TextView());
        address.At(second).SetText(value->TextView());
    }
    // These fields are written once, with no second copy sixteen ids higher.
    for (const ItemField& pair : kJointAndWork)
        if (const CSprData* text = TextItem(sender, pair.kind))
            address.At(pair.item).SetText(text->TextView());
}

/*
 * Turns one sender text into numbered layout elements in two independent steps. SplitRecord takes
 * the name off the front, and the rest it returns has the shape ParseSenderText reads. That parser
 * first collects the terminated fields, then copies plain fields, joint names and contacts into
 * the element map, each group only as far as the record reaches.
 */
#include "services/settings/ZuriSenderImport.h"

#include <array>
#include <vector>

namespace {

constexpr std::u16string_view kSeparator = u",//";
constexpr std::size_t kNameLength = 12;
constexpr int kContactSlots = 3;
constexpr int kFirstContact = 15;
constexpr int kFirstContactLabel = 18;
constexpr int kFirstJointName = 21;
constexpr int kJointNames = 4;

struct PlainField {
    int element;
    std::size_t limit;  // 0: none
};
// Fields 1-7 in order.
constexpr std::array<PlainField, 7> kPlainFields = {{{12, 12}, {13, 60}, {14, 60}, {10, 0}, {29, 60}, {30, 60}, {31, 60}}};

enum Contact { kTel, kFax, kPager, kMobile, kPhs, kMail, kMail2, kHome, kContactCount };
const char16_t* const kLabels[kContactCount] = {u"TEL", u"FAX", u"Pﾍﾞﾙ", u"携帯", u"PHS", u"e-mail", u"e-mail", u"ﾎｰﾑﾍﾟｰｼﾞ"};
// Field 8 onwards, by contact (field 10 holds the joint names).
constexpr int kFieldOfContact[kContactCount] = {8, 9, 11, 12, 13, 14, 15, 16};
// Priority when more contacts are filled than there are slots. With TEL, FAX, mobile and the first
// mail filled, elements 15 to 17 get TEL, mobile and mail, and FAX is dropped.
constexpr Contact kPlacementOrder[] = {kTel, kMobile, kMail, kMail2, kPhs, kFax, kPager, kHome};

// A limit of 0 keeps the whole text; lengths count UTF-16 units.
std::u16string Cut(std::u16string_view text, std::size_t limit) {
    return std::u16string(limit && text.size() > limit ? text.substr(0, limit) : text);
}

}  // namespace

bool CZuriSenderImport::SplitRecord(std::u16string_view record, std::u16string& name, std::u16string& rest) {
    std::size_t at = record.find(kSeparator);
    if (at == std::u16string_view::npos)
        return false;
    name = Cut(record.substr(0, at), kNameLength);
    rest = std::u16string(record.substr(at + kSeparator.size()));
    return true;
}

bool CZuriSenderImport::ParseSenderText(std::u16string_view text, SenderLayoutFields& out) {
    // Cleared before anything can fail, so a false return leaves no elements and kind 0.
    out = SenderLayoutFields{};
    std::vector<std::u16string_view> fields;
    for (std::size_t start = 0;;) {
        std::size_t at = text.find(kSeparator, start);
        if (at == std::u16string_view::npos)
            break;
        fields.push_back(text.substr(start, at - start));
        start = at + kSeparator.size();
    }
    if (fields.empty())
        return false;
    // A short record leaves its later elements out of the map, while an empty field is stored as
    // an empty text.
    for (std::size_t i = 0; i < kPlainFields.size() && i < fields.size(); ++i)
        out.texts[kPlainFields[i].element] = Cut(fields[i], kPlainFields[i].limit);
    if (fields.size() >= 10) {
        std::u16string_view names = fields[9];
        int slot = 0;
        // "A//B" fills elements 21 and 23 and leaves 22 empty, since an empty part still uses a
        // slot. Names after the fourth are ignored.
        for (std::size_t start = 0; slot < kJointNames;) {
            std::size_t slash = names.find(u'/', start);
            out.texts[kFirstJointName + slot++] = Cut(names.substr(start, slash == names.npos ? names.npos : slash - start), 30);
            if (slash == std::u16string_view::npos)
                break;
            start = slash + 1;
        }
    }
    if (fields.size() >= 8) {
        std::array<std::u16string_view, kContactCount> contacts{};
        for (int c = 0; c < kContactCount; ++c) {
            std::size_t field = static_cast<std::size_t>(kFieldOfContact[c]);
            if (field <= fields.size())
                contacts[static_cast<std::size_t>(c)] = fields[field - 1];
        }
        int slot = 0;
        for (Contact c : kPlacementOrder) {
            if (slot == kContactSlots)
                break;
            const std::u16string_view value = contacts[c];
            // Empty contacts use no slot, so the filled ones close up. The second mail counts only
            // when the first is empty.
            if (value.empty() || (c == kMail2 && !contacts[kMail].empty()))
                continue;
            out.texts[kFirstContact + slot] = std::u16string(value);
            out.texts[kFirstContactLabel + slot] = kLabels[c];
            ++slot;
        }
    }
    out.kind = 1;
    out.imported = true;
    return true;
}

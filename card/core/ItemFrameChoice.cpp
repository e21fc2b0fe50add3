#include "card/core/ItemFrameChoice.h"

#include <array>

#include "services/senders/core/SenderFields.h"

namespace itemframe {

namespace {

constexpr std::array<std::array<int, 2>, kCombinedCount> kCombinedPairs{{
    {34, 35}, {47, 178}, {50, 51}, {120, 179}, {123, 124}, {135, 180}, {138, 139}, {150, 181}, {153, 154}}};

constexpr std::array<int, kLineBreakEntries> kLineBreakCodes{-1, 1, 2, 3, 0, 4, 7, 5, 6};

constexpr std::array<std::u16string_view, 3> kJoinTexts{u"", u" ", u"\r\n"};

constexpr std::u16string_view kLineBreak = u"\r\n";

// The joint-name family element that precedes a joint name.
constexpr int kNameItem = 14;
constexpr int kSenderNameGroup = 5;

bool IsFamilyElement(const Element& e) {
    return (e.source == kSenderNameGroup && e.item == 0) || (e.source == -1 && e.item == kNameItem);
}

}  // namespace

bool IsCombinedId(int id) { return id >= kFirstCombinedId && id < kFirstCombinedId + kCombinedCount; }

bool CombinedPair(int combinedId, int& first, int& second) {
    if (!IsCombinedId(combinedId))
        return false;
    const auto& pair = kCombinedPairs[static_cast<std::size_t>(combinedId - kFirstCombinedId)];
    first = pair[0];
    second = pair[1];
    return true;
}

int CombinedIdOfSecond(int item) {
    for (std::size_t i = 0; i < kCombinedPairs.size(); ++i)
        if (kCombinedPairs[i][1] == item)
            return kFirstCombinedId + static_cast<int>(i);
    return -1;
}

int CombinedIdOfFirst(int item) {
    for (std::size_t i = 0; i < kCombinedPairs.size(); ++i)
        if (kCombinedPairs[i][0] == item)
            return kFirstCombinedId + static_cast<int>(i);
    return -1;
}

int LineBreakCodeAt(int position) {
    return position >= 0 && position < kLineBreakEntries ? kLineBreakCodes[static_cast<std::size_t>(position)] : -1;
}

int LineBreakPositionOf(int code) {
    for (std::size_t i = 0; i < kLineBreakCodes.size(); ++i)
        if (kLineBreakCodes[i] == code)
            return static_cast<int>(i);
    return 0;
}

std::u16string_view JoinTextAt(int position) {
    return position >= 0 && position < static_cast<int>(kJoinTexts.size()) ? kJoinTexts[static_cast<std::size_t>(position)]
                                                                            : std::u16string_view();
}

int JoinPositionOf(std::u16string_view text) {
    for (std::size_t i = 0; i < kJoinTexts.size(); ++i)
        if (kJoinTexts[i] == text)
            return static_cast<int>(i);
    return 0;
}

int PopupForAddressItem(int id, int type, int subType) {
    if (id == kNameItem)
        return kNamePopup;
    if (subType == 102 || subType == 103 || subType == 106 || subType == 107)
        return id >= kFirstCombinedId ? kJoinPopup : kLineBreakPopup;
    if (type == 4)
        return id == 64 || id == 71 || id == 78 || id == 85 || id == 92 ? kDatePopup : kDateFormatPopup;
    if (subType == 1)
        return kJointNamePopup;
    if (type == 9 && subType == 801)
        return kPicturePopup;
    return kNoOptionPopup;
}

int PopupForSenderItem(std::u16string_view name) {
    if (name == u"氏名")
        return kNamePopup;
    if (name == kSenderAddresses || name == kSenderDepartments)
        return kJoinPopup;
    if (name == u"住所1" || name == u"住所2" || name == u"部署名1" || name == u"部署名2")
        return kLineBreakPopup;
    if (name == u"連名1" || name == u"連名2" || name == u"連名3" || name == u"連名4")
        return kJointNamePopup;
    return kNoOptionPopup;
}

Content BuildContent(const Choice& choice) {
    Content content;
    int format = choice.format;
    const bool jointFamily = choice.popup == kJointNamePopup && format == 1;
    if (!choice.senderTab) {
        int id = choice.itemId, first = 0, second = 0;
        if (CombinedPair(id, first, second)) {
            content.elements.push_back({-1, first, 0, std::u16string(JoinTextAt(format)), {}});
            format = 0;
            id = second;
        } else if (jointFamily) {
            content.elements.push_back({-1, kNameItem, 3, {}, {}});
            format = 0;
        }
        content.elements.push_back({-1, id, format, {}, {}});
    } else {
        std::u16string name = choice.senderItem;
        const bool combined = name == kSenderAddresses || name == kSenderDepartments;
        if (name == kSenderAddresses)
            name = u"住所1";
        else if (name == kSenderDepartments)
            name = u"部署名1";
        int group = -1, index = -1;
        if (!SenderFieldFromName(name, group, index))
            return content;
        if (combined) {
            content.elements.push_back({group, index, 0, std::u16string(JoinTextAt(format)), choice.senderName});
            ++index;
            format = 0;
        } else if (jointFamily) {
            content.elements.push_back({kSenderNameGroup, 0, 1, u" ", choice.senderName});
            format = 0;
        }
        content.elements.push_back({group, index, format, {}, choice.senderName});
    }
    if (choice.useTexts) {
        content.hasTexts = true;
        content.prefix = choice.prefix + (choice.prefixBreak ? std::u16string(kLineBreak) : std::u16string());
        content.suffix = (choice.suffixBreak ? std::u16string(kLineBreak) : std::u16string()) + choice.suffix;
    }
    content.wrapCode = choice.popup == kLineBreakPopup || choice.popup == kJoinPopup ? choice.wrapCode : -1;
    return content;
}

bool ReadContent(const Content& content, Choice& choice) {
    choice = Choice{};
    if (content.elements.empty())
        return false;
    // The line break the check boxes add is shown by the boxes, not in the
    // texts, so that applying again does not add a second one.
    choice.prefix = content.prefix;
    if (choice.prefix.ends_with(kLineBreak)) {
        choice.prefix.resize(choice.prefix.size() - kLineBreak.size());
        choice.prefixBreak = true;
    }
    choice.suffix = content.suffix;
    if (choice.suffix.starts_with(kLineBreak)) {
        choice.suffix.erase(0, kLineBreak.size());
        choice.suffixBreak = true;
    }
    choice.useTexts = !content.prefix.empty() || !content.suffix.empty();
    choice.wrapCode = content.wrapCode;

    const Element& first = content.elements.front();
    const bool several = content.elements.size() >= 2;
    const bool family = several && IsFamilyElement(first);
    const bool combined = several && !family;
    const Element& shown = family ? content.elements[1] : first;
    choice.senderTab = shown.source != -1;
    choice.senderName = shown.sender;
    if (combined)
        choice.format = JoinPositionOf(first.join);
    else if (family)
        choice.format = 1;
    else
        choice.format = shown.format;
    if (!choice.senderTab) {
        const int combinedId = combined ? CombinedIdOfFirst(shown.item) : -1;
        choice.itemId = combinedId >= 0 ? combinedId : shown.item;
        return true;
    }
    std::u16string name;
    if (!SenderFieldName(shown.source, shown.item, name))
        return false;
    if (combined && name == u"住所1")
        name = kSenderAddresses;
    else if (combined && name == u"部署名1")
        name = kSenderDepartments;
    choice.senderItem = name;
    return true;
}

}  // namespace itemframe

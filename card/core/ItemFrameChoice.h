#pragma once
// What the item frames dialog writes into an inserted-item frame and reads
// back from it: the chosen address-book or sender item with its display
// option, the texts around it, and the character that breaks its lines.
#include <string>
#include <string_view>
#include <vector>

namespace itemframe {

// The option pop-up an item shows, by its template.
enum Popup : int {
    kNamePopup = 1547,
    kLineBreakPopup = 1548,
    kJoinPopup = 1549,
    kJointNamePopup = 1550,
    kDatePopup = 1551,
    kDateFormatPopup = 1552,
    kNoOptionPopup = 1553,
    kPicturePopup = 1554,  // shown in the 1553 pop-up's place
};

// Address items that go into a frame as one entry: 10000 + the pair's row.
inline constexpr int kFirstCombinedId = 10000;
inline constexpr int kCombinedCount = 9;
bool IsCombinedId(int id);
// The pair of a combined entry; false for any other id.
bool CombinedPair(int combinedId, int& first, int& second);
// The combined entry whose second (or first) item this is; -1 for none.
int CombinedIdOfSecond(int item);
int CombinedIdOfFirst(int item);

// The sender's combined entries and their first items.
inline constexpr char16_t kSenderAddresses[] = u"住所1＋住所2";
inline constexpr char16_t kSenderDepartments[] = u"部署名1＋部署名2";

// The line-break combo: position 0-8 to the frame's code and back; a code
// outside -1..7 shows as position 0.
int LineBreakCodeAt(int position);
int LineBreakPositionOf(int code);
inline constexpr int kLineBreakEntries = 9;

// The joining combo: nothing, a blank, a line break.
std::u16string_view JoinTextAt(int position);
// The position of a joining text; 0 when it is none of them.
int JoinPositionOf(std::u16string_view text);

// The pop-up of an address-book entry by its id, data type and sub-type.
int PopupForAddressItem(int id, int type, int subType);
// The pop-up of a sender entry by its name.
int PopupForSenderItem(std::u16string_view name);

// One element of a frame's list.
struct Element {
    int source = -1;  // -1 the address book, else the sender's item group
    int item = -1;
    int format = 0;
    std::u16string join;
    std::u16string sender;  // empty: the sender current when the card is laid out
    friend bool operator==(const Element&, const Element&) = default;
};

// Everything a frame holds of the choice.
struct Content {
    std::vector<Element> elements;
    bool hasTexts = false;  // prefix and suffix set (possibly empty)
    std::u16string prefix, suffix;
    int wrapCode = -1;
    friend bool operator==(const Content&, const Content&) = default;
};

// The dialog's choice as values.
struct Choice {
    bool senderTab = false;
    int itemId = 0;             // address tab: the entry's id (combined ones 10000+)
    std::u16string senderItem;  // sender tab: the entry's name
    std::u16string senderName;  // sender tab: a stored sender, empty for the current one
    int popup = kNoOptionPopup;
    int format = 0;     // as the pop-up gives it
    int wrapCode = -1;  // the line-break code the pop-up gives
    bool useTexts = false;
    std::u16string prefix, suffix;
    bool prefixBreak = false, suffixBreak = false;
    friend bool operator==(const Choice&, const Choice&) = default;
};

// The frame's content for a choice; an unknown sender item gives no elements.
Content BuildContent(const Choice& choice);
// The choice that gives a frame's content (the pop-up is not set: the caller
// finds it from the entry); false for a frame without elements.
bool ReadContent(const Content& content, Choice& choice);

}  // namespace itemframe

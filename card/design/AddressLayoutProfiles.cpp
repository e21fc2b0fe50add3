/*
 * Supplies the starting layout of new sender and addressee frames and works out where they stand
 * on the card. For each profile one function maps item numbers to record fields; it serves both
 * the exchange with the settings and the copying between records, so the two cannot drift apart.
 * Constructing a profile loads it, ApplyTo writes it into a frame or document, and TakeFrom
 * followed by Save keeps new values. InitAreaDefaults joins the steps for a new area: profile by
 * type, fixed values, place, then fonts.
 */
#include "card/design/AddressLayoutProfiles.h"

#include <cstdlib>
#include <cstring>

#include "card/AddressFontProfile.h"
#include "card/LayoutDataHelpers.h"
#include "layout/core/PrintPlan.h"
#include "layout/text/PostalBoxes.h"

namespace {

// The fields both profiles keep as plain 32-bit items, by item number.
template <typename Record>
auto SenderField(Record& r, int item) -> decltype(&r.nameGap) {
    // The numbers are the keys of the stored items, so renumbering a case would attach saved
    // values to another field. Numbers without a field here give null, which CopyFields skips and
    // ExchangeItem takes as a sign to look among the profile's own members.
    switch (item) {
    case 1: return &r.autoWrapAddress;
    case 2: return &r.jointAlign;
    case 3: return &r.arrangement;
    case 5: return &r.nameSizeMode;
    case 6: return &r.expandCorporate;
    case 7: return &r.wrapAddress1;
    case 8: return &r.wrapAddress2;
    case 9: return &r.wrapDepartment;
    case 10: return &r.postalPosition;
    case 11: return &r.remarkPosition;
    case 12: return &r.titleThreshold;
    case 13: return &r.titlePosition;
    case 14: return &r.contactHeading;
    case 15: return &r.address2Start;
    case 16: return &r.address2Indent;
    case 17: return &r.departmentIndent;
    case 18: return &r.departmentStep;
    case 66: return &r.nameGap;
    case 67: return &r.suffixGap;
    case 70: return &r.contactAlign;
    case 71: return &r.wrapChar;
    default:
        if (item >= 19 && item <= 22)
            return &r.itemOrder[item - 19];
        // Twenty items run row by row through the 4 by 5 table: item 30 is 7 past the start, so
        // row 7 / 5 = 1, column 7 % 5 = 2.
        if (item >= 23 && item <= 42)
            return &r.itemLayout[(item - 23) / 5][(item - 23) % 5];
        return nullptr;
    }
}

// The addressee's numbering is separate from the sender's: nameGap is item 22 here and 66 there.
// The two functions must not be exchanged for one another.
template <typename Record>
auto AddresseeField(Record& r, int item) -> decltype(&r.nameGap) {
    switch (item) {
    case 1: return &r.titlePosition;
    case 2: return &r.titleThreshold;
    case 3: return &r.jointAlign;
    case 10: return &r.expandCorporate;
    case 11: return &r.autoWrapAddress;
    case 12: return &r.prefectureFlags;
    case 13: return &r.longHonorific;
    case 14: return &r.wrapAddress1;
    case 15: return &r.wrapAddress2;
    case 16: return &r.wrapDepartment;
    case 18: return &r.address2Start;
    case 19: return &r.address2Indent;
    case 20: return &r.departmentIndent;
    case 21: return &r.departmentStep;
    case 22: return &r.nameGap;
    case 23: return &r.suffixGap;
    case 66: return &r.wrapChar;
    default:
        if (item >= 24 && item <= 43)
            return &r.itemLayout[(item - 24) / 5][(item - 24) % 5];
        return nullptr;
    }
}

// Copies the fields that fieldOf names for items 1..last from one record to the other.
template <typename FieldOf>
void CopyFields(FieldOf fieldOf, int last, const PcxAreaRecord& from, PcxAreaRecord& to) {
    // Both records are asked for the same item, so a null for the target means a null for the
    // source too, and one test covers both.
    for (int item = 1; item <= last; ++item)
        if (std::int32_t* target = fieldOf(to, item))
            *target = *fieldOf(from, item);
}

// Generic lambdas let one mapping serve a const source and a writable target: the return type
// follows the record's constness, so the source yields pointers to const.
constexpr auto kSender = [](auto& r, int item) { return SenderField(r, item); };
constexpr auto kAddressee = [](auto& r, int item) { return AddresseeField(r, item); };

// The usual places of the frames on an upright card, in thousandths of its width and height.
struct Place {
    int left, top, right, bottom;
};
// The three upright places are columns from right to left that leave 40 thousandths between them:
// the sender ends at 350, the name spans 390 to 700 and the address starts at 740.
constexpr Place kAddressPlace{740, 160, 930, 870};
constexpr Place kNamePlace{390, 170, 700, 820};
constexpr Place kSenderPlace{50, 420, 350, 820};
// On a card written across: the lines run below the boxes, the sender's
// above its own boxes at the foot.
constexpr Place kAddressAcross{100, 200, 920, 380};
constexpr Place kNameAcross{100, 400, 920, 600};
constexpr Place kSenderAcross{50, 640, 700, 860};
// Room between the addressee's postal-code boxes and the frames below them, 0.01 mm.
constexpr std::int32_t kBelowBoxes = 300;

}  // namespace

// The record is cleared before loading, so no layout field is left undefined. The load belongs in
// this constructor: during the base constructor a virtual call would not yet reach this class's
// ExchangeItem.
CSenderLayoutProfile::CSenderLayoutProfile() : CDialogProfile(kId) {
    std::memset(&layout, 0, sizeof layout);
    Load(kExchangeLoad);
}

void CSenderLayoutProfile::ExchangeItem(int item, int kind, int mode) {
    // The separator is a character stored as a short, so it passes through a local that is written
    // back after the exchange. Going back by way of uint16_t keeps a code above 0x7FFF, which is
    // negative as a short, at its own value.
    if (item == 4 && kind == kItemShort) {
        std::int16_t separator = static_cast<std::int16_t>(layout.jointSeparator);
        ExchangeShort(item, separator, kind, mode);
        layout.jointSeparator = static_cast<PcxChar>(static_cast<std::uint16_t>(separator));
        return;
    }
    if (kind != kItemInt)
        return;
    // The record's fields are tried first; the branches below take numbers the map leaves free.
    // Item 50, for example, is initialItemLayout[1][2].
    if (std::int32_t* field = SenderField(layout, item))
        ExchangeInt(item, *field, kind, mode);
    else if (item >= 43 && item <= 62)
        ExchangeInt(item, initialItemLayout[(item - 43) / 5][(item - 43) % 5], kind, mode);
    else if (item == 63)
        ExchangeInt(item, preview, kind, mode);
    else if (item == 64 || item == 65)
        ExchangeInt(item, item == 64 ? x : y, kind, mode);
    else if (item == 68 || item == 69)
        ExchangeInt(item, item == 68 ? initialNameGap : initialSuffixGap, kind, mode);
}

void CopySenderLayout(const PcxAreaRecord& from, PcxAreaRecord& to) {
    // 71 is the highest item in the sender's map. The separator is not a 32-bit field and so is
    // not in that map; it has to be copied by itself.
    CopyFields(kSender, 71, from, to);
    to.jointSeparator = from.jointSeparator;
}

void CSenderLayoutProfile::ApplyTo(PcxAreaRecord& record) const {
    CopySenderLayout(layout, record);
    // The sender's map has no item for these flags, so they are set here to keep a frame from
    // retaining an earlier value.
    record.prefectureFlags = 0;
}

void CSenderLayoutProfile::TakeFrom(const PcxAreaRecord& record) { CopySenderLayout(record, layout); }

CAddresseeLayoutProfile::CAddresseeLayoutProfile() : CDialogProfile(kId) {
    std::memset(&layout, 0, sizeof layout);
    Load(kExchangeLoad);
}

void CAddresseeLayoutProfile::ExchangeItem(int item, int kind, int mode) {
    if (item >= 7 && item <= 9 && kind == kItemWideString) {
        ExchangeWideString(item, honorifics[item - 7], kind, mode);
        return;
    }
    if (kind != kItemInt)
        return;
    // As with the sender, the map goes first and the remaining numbers belong to the profile
    // itself. The initial layout starts at 44 here, not 43.
    if (std::int32_t* field = AddresseeField(layout, item))
        ExchangeInt(item, *field, kind, mode);
    else if (item == 17)
        ExchangeInt(item, jointNamesWithCompany, kind, mode);
    else if (item >= 44 && item <= 63)
        ExchangeInt(item, initialItemLayout[(item - 44) / 5][(item - 44) % 5], kind, mode);
    else if (item == 4)
        ExchangeInt(item, preview, kind, mode);
    else if (item == 5 || item == 6)
        ExchangeInt(item, item == 5 ? x : y, kind, mode);
    else if (item == 64 || item == 65)
        ExchangeInt(item, item == 64 ? initialNameGap : initialSuffixGap, kind, mode);
}

void AddresseeLayoutValues::ApplyTo(PcxAreaRecord& record) const {
    CopyFields(kAddressee, 66, layout, record);
    // The addressee's items hold no name size mode, unlike the sender's item 5, so it is put to a
    // fixed value.
    record.nameSizeMode = 0;
}

void AddresseeLayoutValues::TakeFrom(const PcxAreaRecord& record) { CopyFields(kAddressee, 66, record, layout); }

void AddresseeLayoutValues::ApplyTo(PcxDocumentData& document) const {
    AssignWideBuffer(document.companyHonorific, honorifics[0]);
    AssignWideBuffer(document.departmentHonorific, honorifics[1]);
    AssignWideBuffer(document.titleHonorific, honorifics[2]);
    document.jointNamesWithCompany = jointNamesWithCompany;
}

void AddresseeLayoutValues::TakeFrom(const PcxDocumentData& document) {
    honorifics[0] = WideBufferText(document.companyHonorific);
    honorifics[1] = WideBufferText(document.departmentHonorific);
    honorifics[2] = WideBufferText(document.titleHonorific);
    jointNamesWithCompany = document.jointNamesWithCompany;
}

int InitSenderFrameDefaults(PcxAreaRecord& record) {
    // A profile is built for each call, so the frame gets the settings as they are at that moment.
    const CSenderLayoutProfile profile;
    profile.ApplyTo(record);
    return 0;
}

int InitAddresseeFrameDefaults(PcxAreaRecord& record) {
    const CAddresseeLayoutProfile profile;
    profile.ApplyTo(record);
    return 0;
}

std::optional<PcxRect> AddressFramePlace(const PcxDocumentData& data, int areaType) {
    // A sideways card is laid out turned: its upright places, turned, are
    // the wide frames of the lines across.
    const bool across = data.documentDirection == 2;
    const Place* place = areaType == 1   ? (across ? &kAddressAcross : &kAddressPlace)
                         : areaType == 2 ? (across ? &kNameAcross : &kNamePlace)
                         : areaType == 3 ? (across ? &kSenderAcross : &kSenderPlace)
                                         : nullptr;
    if (!place)
        return std::nullopt;
    // On a label sheet the frames go on the label, not across the sheet.
    const qn::pcx::PrintSheet sheet(data);
    const bool label = sheet.IsLabelSheet();
    const SIZE paper = label ? SIZE{sheet.CardWidth(), sheet.CardHeight()} : GetDocPaperSize(data);
    // Multiplying before dividing keeps the thousandths from being lost. On paper of 10000 by
    // 14800 the upright address frame runs from 7400, 2368 to 9300, 12876.
    PcxRect rect{paper.cx * place->left / 1000, paper.cy * place->top / 1000, paper.cx * place->right / 1000,
                 paper.cy * place->bottom / 1000};
    // A short label puts the usual places into the postal-code boxes:
    // the addressee's frames start below them.
    if (label && areaType != 3) {
        const qn::pcx::text::PostalBoxFrame boxes = qn::pcx::text::StandardAddresseeBoxes(paper.cx);
        const std::int32_t below = boxes.y + boxes.height + kBelowBoxes;
        // The top moves only when the line below the boxes falls inside the frame, so the
        // rectangle never turns upside down. A frame that already starts lower stays put.
        if (rect.top < below && below < rect.bottom)
            rect.top = below;
    }
    return label ? rect : AddEnvelopeOffset(data, rect);
}

std::uint32_t InitAreaDefaults(PCXDOC document, int index) {
    PcxAreaRecord* record = PCX_GetAreaData(document, index);
    const PcxDocumentData* data = PCX_GetDocumentData(document);
    if (!record || !data)
        return PCX_GetLastError(document);
    const int type = record->areaType;
    // Areas outside types 0 to 4 are left untouched, and that counts as success.
    if (type < 0 || type > 4)
        return 0;
    // Type 4 takes neither profile; types 0, 1 and 2 share the addressee's.
    if (type == 3)
        InitSenderFrameDefaults(*record);
    else if (type != 4)
        InitAddresseeFrameDefaults(*record);
    record->writingDirection = data->documentDirection == 2 || data->documentDirection == 3 ? 2 : 1;
    record->charSize = 0;
    record->fitRatio = 100;
    record->boundItem = -1;
    record->visibility = 0;
    // Types 0 and 4 have no usual place, so their rectangle stays as it was.
    if (const std::optional<PcxRect> place = AddressFramePlace(*data, type))
        record->rect = *place;
    // The fonts last confirmed in the address-side font dialog for the kind.
    return ApplyAddressFontDefaults(document, *record);
}

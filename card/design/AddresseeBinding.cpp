/*
 * Brings the texts of the current address record and of the sender into the frames of the card.
 * OnUpdate turns each hint into a refill, a relabelling or a change of single items. Record items
 * pass through PlaceRecordItem, which may move a person to another slot, then PlaceItemText, which
 * finds the element; sender labels come through WriteLabelIntoFrames. Both ways end in
 * PlaceElementText, which writes the text and, if asked, lays the frame out. The methods share the
 * record context, the document index that HeadPerson reads, and a counter of changed texts.
 */
#include "card/design/AddresseeBinding.h"

#include "addressbook/Adl.h"
#include "card/CardDocument.h"
#include "card/CustomerBarcodeFrame.h"
#include "card/InsertedItemText.h"
#include "card/LayoutDataHelpers.h"
#include "card/PaperClass.h"
#include "card/UndoStorageLock.h"
#include "card/design/AddressLayoutProfiles.h"
#include "card/design/ItemLabels.h"

namespace {

// On the front of a reply card this replaces whatever text is passed for kind 6.
constexpr wchar_t kReplyHonorific[] = L"行";

// Sets the record context for the length of one operation when nobody set it.
class ContextScope {
public:
    // Scopes may nest: only the one that found the context unset selects a record and resets it at
    // the end. Inside an outer scope the record given here is not used.
    explicit ContextScope(AddresseeRecordRef& context, int record = -1) : m_context(context) {
        if (!m_context.IsSet()) {
            m_context.Select(record);
            m_owner = true;
        }
    }
    ~ContextScope() {
        if (m_owner)
            m_context.Reset();
    }
    // A copy would reset the context a second time, possibly while another scope still relies on
    // it.
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    AddresseeRecordRef& m_context;
    bool m_owner = false;
};

void SetElementText(PcxElementRecord& element, const std::wstring& text) { AssignWideBuffer(element.text, text); }

int AreaTypeOf(PCXDOC document, int index) {
    const PcxAreaRecord* r = PCX_GetAreaData(document, index);
    return r ? r->areaType : -1;
}

bool HasAreaOfType(PCXDOC document, int type) { return FindAreaOfType(document, type) >= 0; }

// The sender element's addressee area on a reply card, -1 when it has none.
int ReplyCardArea(int kind) {
    // Kinds 0 and 1 go to the area of the same number and kinds 2 to 6 share area 2. Kinds beyond
    // that have no place on the card's front, and WriteLabelIntoFrames drops them on -1.
    if (kind == 0)
        return 0;
    if (kind == 1)
        return 1;
    return kind >= 2 && kind <= 6 ? 2 : -1;
}

}  // namespace

// The sender, the item source and the reporter are optional; the methods test them before use and
// skip the step that needs them.
CAddresseeBinding::CAddresseeBinding(CCardDocument* cards, const ISenderSource* sender, Reporter report,
                                     IItemTextSource* items)
    : m_cards(cards), m_sender(sender), m_report(std::move(report)), m_items(items) {}

void CAddresseeBinding::RefreshInsertedItems(int documentIndex) {
    PCXDOC document = DocumentAt(documentIndex);
    if (!document)
        return;
    // The barcode follows the record on screen and in print alike.
    CAddressBookItemSource book;
    // Without an item source of its own the binding reads from a local address book source, so the
    // barcode is updated even when the inserted items below are skipped.
    if (const std::uint32_t code = UpdateBarcodeFromRecord(document, m_items ? *m_items : book); code && m_report)
        m_report(code);
    if (!m_items)
        return;
    // The card's numeral word holds the user's number settings in the bits
    // the composition reads. An item the book lacks leaves its frame short,
    // as the card pane always did, rather than stopping each record move
    // with a message.
    const PcxDocumentData* data = PCX_GetDocumentData(document);
    RefreshInsertedItemAreas(document, data ? static_cast<std::uint32_t>(data->numeralWord) : 0, *m_items);
}

bool CAddresseeBinding::IsReplyCardPaper(PCXDOC document) { return IsSpecialLayoutPaper(document); }

PCXDOC CAddresseeBinding::DocumentAt(int documentIndex) const {
    if (!m_cards)
        return nullptr;
    // -1 stands for the active document throughout this class.
    return documentIndex == -1 ? m_cards->GetActiveDoc() : m_cards->GetDoc(documentIndex);
}

bool CAddresseeBinding::JointNamesWithCompany(PCXDOC document) const {
    const PcxDocumentData* data = PCX_GetDocumentData(document);
    return data && data->jointNamesWithCompany != 0;
}

void CAddresseeBinding::LayOut(PCXDOC document, int index) {
    if (!CCardDocument::LayoutArea(document, index) && m_report)
        m_report(PCX_GetLastError(document));
}

void CAddresseeBinding::OnUpdate(int hint, const CUpdateHint* data) {
    if (!m_cards)
        return;
    PCXDOC active = m_cards->GetActiveDoc();
    if (!active)
        return;
    // These locals are destroyed in reverse order: the record context is given up first, then the
    // undo lock, and the modified-state keeper goes last, after the whole update is done.
    const CKeepModifiedState keep(active);
    const CUndoStorageLock undo(active);
    const ContextScope context(m_context);
    // A null text becomes an empty one here. The cases that must tell "no text given" from "text
    // made empty" test data->text itself.
    const std::wstring text = data && data->text ? data->text : L"";
    switch (hint) {
    case kHintItemChanged:
    case kHintSendReceiveChanged: RefreshInsertedItems(-1); break;
    case kHintRecordChanged:
    case kHintDestinationChanged:
        FillFromRecord(data ? data->recordId : -1, true, -1);
        break;
    case kHintSenderFieldChanged:
        RefreshInsertedItems(-1);
        if (data && data->text)
            WriteLabelIntoFrames(data->itemId, data->index, text, true);
        break;
    case kHintSenderChanged: RefreshItemLabels(true); break;
    case kHintOneItemChanged:
        if (data && data->text)
            ApplyItemChange(data->itemId, text);
        break;
    case kHintItemPairChanged:
    case kHintItemPairChanged2:
        if (data)
            ApplyItemPairChange(data->itemId, data->text, data->secondText);
        break;
    case kHintPersonChanged:
        if (data)
            ApplyPersonChange(data->itemId, text, data->secondText ? data->secondText : L"");
        break;
    case kHintRefreshAll:
        // The force flag has to span both the record and the sender pass. The early returns of the
        // two methods come back here, so the flag is still cleared.
        PCX_SetForceUpdate(active);
        FillFromRecord(-1, true, -1);
        RefreshItemLabels(true);
        PCX_ClearForceUpdate(active);
        break;
    case kHintHeadPersonChanged:
        if (data)
            ApplyHeadPersonChange(data->itemId);
        break;
    default: break;
    }
}

int CAddresseeBinding::FillFromRecord(int record, bool layOut, int documentIndex) {
    // The context is set before anything else, because the inserted items, the barcode and the
    // item reads below all have to see the same record.
    const ContextScope context(m_context, record);
    PCXDOC document = DocumentAt(documentIndex);
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return 0;
    RefreshInsertedItems(documentIndex);
    // The inserted items are already refreshed at this point, so a back without a type 9 frame, or
    // a reply card, still gets those. Only the placing of the record's own items is left out.
    if ((data->side != 0 && !HasAreaOfType(document, 9)) || IsReplyCardPaper(document))
        return 0;
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i) {
        const int type = AreaTypeOf(document, i);
        // Types 3 and 4 carry the sender's texts, which do not change with the record.
        if (type == 3 || type == 4)
            continue;
        // Blanking comes before filling, so an element that gets nothing from this record does not
        // keep the previous one's text.
        for (int e = 0, count = PCX_ElementCount(document, i); e < count; ++e)
            if (PcxElementRecord* element = PCX_GetElementData(document, i, e))
                SetElementText(*element, L"");
    }
    // HeadPerson finds its document through this member rather than a parameter. It is set for the
    // loop and then put back, so that a call for one document does not redirect a later one.
    const int previous = m_documentIndex;
    m_documentIndex = documentIndex;
    // The record's texts are placed as they are stored, so one head person
    // serves all its name and honorific items.
    const int head = HeadPerson(-1, -1, nullptr);
    for (int row = 0; row < GetAddressItemCount(); ++row) {
        const int item = GetAddressItemAt(row);
        if (!IsItemOfTab(item, m_context.GetTab()) && !IsBorrowedCompanyItem(row))
            continue;
        std::wstring text;
        ReadItemText(m_context.GetRecordId(), item, text);
        // Nothing is laid out while items are placed; the loop further down lays out each frame
        // once, when all its texts are in.
        PlaceRecordItem(item, text, false, documentIndex, head);
    }
    m_documentIndex = previous;
    if (layOut)
        for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i) {
            const int type = AreaTypeOf(document, i);
            if (type == 0 || type == 1 || type == 2 || type == 9)
                LayOut(document, i);
        }
    return 0;
}

bool CAddresseeBinding::IsBorrowedCompanyItem(int row) const {
    // The company, departments and title of the tab a nameless record is
    // written to, when that is not its addressee tab.
    const AddressItemRow* r = GetAddressItemRow(row);
    const int tab = m_context.GetCompanyTab();
    return r && tab != m_context.GetTab() && r->areaType == 2 && r->pair.kind >= 2 && r->pair.kind <= 4 &&
           IsItemOfTab(r->item, tab);
}

std::wstring CAddresseeBinding::Printable(int item, int knownItem, const std::wstring* knownText) const {
    // The text handed in wins over the record's, so a changed item can be placed before or without
    // being read back from the address book.
    if (item == knownItem && knownText)
        return *knownText;
    std::wstring text;
    ReadItemText(m_context.GetRecordId(), item, text);
    return text;
}

int CAddresseeBinding::HeadPerson(int head, int knownItem, const std::wstring* knownText) {
    PCXDOC document = DocumentAt(m_documentIndex);
    // When the company heads the address, the record's choice of head person is not consulted and
    // the first person leads, unless joint names are to stand with a company.
    const bool companyHeads =
        HasCompanyAddress(m_context.GetCompanyTab()) && !(document && JointNamesWithCompany(document));
    if (head < 0) {
        head = kPersonNameItems[0];
        CSprData value;
        // The record names its head person by a label, which is compared with the label of each
        // name item. An empty or unmatched label leaves the first person as head.
        if (!companyHeads && ADL_GetRecordItem(m_context.GetRecordId(), 2, kHeadPersonItem, value, 1) != 0) {
            const std::u16string label = value.ToText().Str();
            for (int item : kPersonNameItems) {
                std::wstring name;
                if (!label.empty() && GetMasterDataText(item, 20, name) &&
                    name == std::wstring(label.begin(), label.end())) {
                    head = item;
                    break;
                }
            }
        }
    }
    // A head without a name would leave the leading slot empty, so the first person who has one
    // takes over, or the first slot if nobody has. A text in item 14 keeps the choice as it is,
    // even when the name is empty.
    if (Printable(head, knownItem, knownText).empty() && Printable(14, knownItem, knownText).empty()) {
        head = kPersonNameItems[0];
        if (!companyHeads)
            for (int item : kPersonNameItems)
                if (!Printable(item, knownItem, knownText).empty()) {
                    head = item;
                    break;
                }
    }
    return head;
}

CAddresseeBinding::Slot CAddresseeBinding::ResolvePersonSlot(int item, int knownItem, const std::wstring* knownText,
                                                             int head) {
    const ContextScope context(m_context);
    // Items that are neither a name nor an honorific keep their slot, whoever the head person is.
    if (PersonOfName(item) < 0 && PersonOfHonorific(item) < 0)
        return {item, Printable(item, knownItem, knownText)};
    return PersonSlot(item, knownItem, knownText, HeadPerson(head, knownItem, knownText));
}

CAddresseeBinding::Slot CAddresseeBinding::PersonSlot(int item, int knownItem, const std::wstring* knownText, int h) {
    const ContextScope context(m_context);
    const bool isName = PersonOfName(item) >= 0;
    const int person = isName ? PersonOfName(item) : PersonOfHonorific(item);
    const int headPerson = PersonOfName(h);
    // The head moves to the front and those before it shift back by one. With person 2 as head,
    // persons 0, 1, 2, 3, 4 land in slots 1, 2, 0, 3, 4. Honorifics use the same rule, so each
    // stays beside its name.
    const int position = person == headPerson ? 0 : person < headPerson ? person + 1 : person;
    Slot slot{isName ? kPersonNameItems[position] : kPersonHonorificItems[position],
              Printable(item, knownItem, knownText)};
    if (!isName || h == kPersonNameItems[0])
        return slot;
    const std::wstring headText = Printable(h, knownItem, knownText);
    // A head whose name contains a blank is taken to carry a family name already, so nothing is
    // borrowed from the first person.
    if (headText.empty() || FindFirstBlank(headText) < headText.size())
        return slot;
    const std::wstring first = Printable(kPersonNameItems[0], knownItem, knownText);
    const std::size_t separator = FindFirstBlank(first);
    if (separator >= first.size())
        return slot;
    // The family name moves along with the lead. If the first person is "Family One" and the head
    // is "Two", the leading slot gets "Family Two" and the first person's new slot only "One".
    // Other persons keep their text.
    if (slot.item == kPersonNameItems[0])
        slot.text = first.substr(0, separator + 1) + slot.text;
    else if (item == kPersonNameItems[0])
        slot.text = first.substr(separator + 1);
    return slot;
}

int CAddresseeBinding::PlaceRecordItem(int item, const std::wstring& text, bool layOut, int documentIndex, int head) {
    if (PersonOfName(item) < 0 && PersonOfHonorific(item) < 0)
        return PlaceItemText(item, text, layOut, documentIndex);
    const int previous = m_documentIndex;
    m_documentIndex = documentIndex;
    // A caller that places many items passes the head it has already chosen; a negative head has
    // it worked out here, with this item's new text taken into account.
    const Slot slot = head < 0 ? ResolvePersonSlot(item, item, &text) : PersonSlot(item, item, &text, head);
    m_documentIndex = previous;
    return PlaceItemText(slot.item, slot.text, layOut, documentIndex);
}

int CAddresseeBinding::PlaceItemText(int slotItem, const std::wstring& text, bool layOut, int documentIndex) {
    PCXDOC document = DocumentAt(documentIndex);
    // Reply cards take no texts from the record: their addressee frames are filled with the
    // sender's labels by WriteLabelIntoFrames.
    if (!document || IsReplyCardPaper(document))
        return 0;
    ElementPair pair;
    const int type = GetAddressItemPair(pair, slotItem);
    // A negative type means the item has no element on the card, and it is passed over without an
    // error.
    if (type >= 0)
        PlaceElementText(type, pair, text, layOut, documentIndex);
    return 0;
}

std::uint32_t CAddresseeBinding::PlaceElementText(int areaType, ElementPair element, const std::wstring& text,
                                                  bool layOut, int documentIndex, bool makeFrame) {
    const ContextScope context(m_context);
    PCXDOC document = DocumentAt(documentIndex);
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return 0;
    // A frame is made only for a text to show in it.
    if (makeFrame && data->side == 0 && !text.empty() && !HasAreaOfType(document, areaType)) {
        // The frame is made on the front only, and when no frame of the type exists. It is the
        // last area afterwards, hence count - 1, and it gets its defaults before its state is
        // backed up.
        const std::int32_t pair[2] = {areaType, 0};
        const int count = PCX_CreateNewArea(document, pair);
        if (count > 0) {
            if (const std::uint32_t code = InitAreaDefaults(document, count - 1); code && m_report)
                m_report(code);
            PCX_BackupData(document, count - 1);
        }
    }
    // Whose texts these are decides who is asked about a company: the sender for its own frames
    // and for all frames of a reply card, otherwise the tab the record's company is taken from.
    const bool replyCard = IsReplyCardPaper(document);
    const bool plain = areaType == 3 || areaType == 4 || replyCard;
    const bool company = plain ? (m_sender && m_sender->IsCompanySender()) : HasCompanyAddress(m_context.GetCompanyTab());
    const bool secondTable = JointNamesWithCompany(document);
    const std::int32_t pair[2] = {element.kind, element.index};
    std::uint32_t result = 0;
    // Every frame of the type is served, so a card with two such frames shows the text in both.
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i) {
        PcxAreaRecord* area = PCX_GetAreaData(document, i);
        if (!area || area->areaType != areaType)
            continue;
        int number = PCX_GetNumber(document, pair, i);
        // An element is created only for a text to show. The call's result is one more than the
        // element's number, so a result of 0 becomes -1 and the frame is passed over.
        if (number < 0 && !text.empty())
            number = PCX_CreateNewElement(document, i, pair) - 1;
        PcxElementRecord* target = number >= 0 ? PCX_GetElementData(document, i, number) : nullptr;
        if (target) {
            area->companyFlag = company ? 1 : 0;
            // A pair that this kind of sender or addressee does not show is written as empty
            // rather than skipped, which removes a text left from before.
            const bool shown = IsLabelPairShown(company, element, !plain, m_context.GetCompanyTab(), secondTable);
            const std::wstring& wanted = shown ? text : std::wstring();
            // Only real differences are counted. RefreshItemLabels compares the counter before and
            // after its writes to see whether a layout is needed.
            if (WideBufferText(target->text) != wanted)
                ++m_textChanges;
            SetElementText(*target, wanted);
        }
        if (layOut) {
            LayOut(document, i);
            result = PCX_GetLastError(document);
        }
    }
    return result;
}

std::uint32_t CAddresseeBinding::RefreshItemLabels(bool relayout, bool makeFrames) {
    PCXDOC document = DocumentAt(-1);
    if (!document || !m_sender)
        return 0;
    // The inserted items and the customer barcode first: they read the sender too.
    RefreshInsertedItems(-1);
    const bool special = IsReplyCardPaper(document);
    // The count is taken after the inserted items and before the labels, so that it measures the
    // labels alone.
    const int changesBefore = m_textChanges;
    for (const ElementPair& pair : kItemLabelPairs) {
        // A field this sender does not print must not keep the previous sender's text.
        const std::optional<std::wstring> text = GetItemLabel(m_sender, pair.kind, pair.index, true);
        // A label the sender lacks is written as empty text, except on the front of a special
        // card, where the element keeps what it has.
        if (text || !(special && PCX_GetDocumentData(document)->side == 0))
            WriteLabelIntoFrames(pair.kind, pair.index, text.value_or(std::wstring()), false, makeFrames);
    }
    // A label that changed is laid out even without relayout, so that the
    // card never shows the text a sheet kept from an earlier sender.
    if (!relayout && m_textChanges == changesBefore)
        return 0;
    // The labels above were written without layout, so each frame is laid out once here. On
    // special paper the labels stand in types 0 to 2, elsewhere in 3 and 4. A failure does not
    // stop the loop; the last one is returned.
    std::uint32_t failure = 0;
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i) {
        const int type = AreaTypeOf(document, i);
        if (special ? (type >= 0 && type <= 2) : (type == 3 || type == 4))
            if (!CCardDocument::LayoutArea(document, i))
                failure = PCX_GetLastError(document);
    }
    return failure;
}

std::uint32_t CAddresseeBinding::WriteLabelIntoFrames(int group, int variant, const std::wstring& text,
                                                      bool relayout, bool makeFrames) {
    PCXDOC document = DocumentAt(-1);
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return 0;
    const bool front = data->side == 0;
    if (front && IsReplyCardPaper(document)) {
        const int type = ReplyCardArea(group);
        if (type < 0)
            return 0;
        return PlaceElementText(type, {group, variant}, group == 6 ? std::wstring(kReplyHonorific) : text, relayout,
                                -1, makeFrames);
    }
    int type = 3;
    if (front && group == 0) {
        // The sender's postal code stands in its own boxes unless the layout puts it in the sender frame.
        type = data->senderPostalPlacement == 4 ? 3 : 4;
        // The postal code may show in one place only. With placement 4 it goes to the type 3 frame
        // and the type 4 boxes are emptied; with other values it is the reverse.
        const int other = type == 3 ? 4 : 3;
        const std::int32_t pair[2] = {0, 0};
        for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i)
            if (AreaTypeOf(document, i) == other)
                if (const int number = PCX_GetNumber(document, pair, i); number >= 0)
                    SetElementText(*PCX_GetElementData(document, i, number), L"");
    }
    return PlaceElementText(type, {group, variant}, text, relayout, -1, makeFrames);
}

void CAddresseeBinding::PlaceAllPersons(int knownItem, const std::wstring* knownText, int knownHonorificItem,
                                        const std::wstring* knownHonorific, int head) {
    const ContextScope context(m_context);
    const int previous = m_documentIndex;
    // HeadPerson must look at the active document, since that is where the placements below go.
    m_documentIndex = -1;
    // One head for all ten placements, chosen with the new name.
    head = HeadPerson(head, knownItem, knownText);
    m_documentIndex = previous;
    for (int i = 0; i < 5; ++i) {
        const int honorific = kPersonHonorificItems[i];
        // A change of one name can change the head and with it the slot of each person, so all
        // five pairs are placed again, not just the edited one.
        const Slot h = ResolvePersonSlot(honorific, knownHonorificItem, knownHonorific, head);
        PlaceItemText(h.item, h.text, false, -1);
        const Slot n = ResolvePersonSlot(kPersonNameItems[i], knownItem, knownText, head);
        // Only the last placement asks for a layout, when the other texts are already in their
        // elements.
        PlaceItemText(n.item, n.text, i == 4, -1);
    }
}

void CAddresseeBinding::ApplyItemChange(int item, const std::wstring& text) {
    if (PersonOfName(item) >= 0)
        PlaceAllPersons(item, &text, 0, nullptr, -1);
    else
        PlaceRecordItem(item, text, true, -1);
}

void CAddresseeBinding::ApplyItemPairChange(int item, const wchar_t* first, const wchar_t* second) {
    // An item without a partner is no pair, and neither text is placed. A null text leaves its
    // half of the pair as it is.
    const int partner = GetPartnerItem(item);
    if (!partner)
        return;
    if (first)
        PlaceRecordItem(item, first, false, -1);
    if (second)
        PlaceRecordItem(partner, second, true, -1);
}

void CAddresseeBinding::ApplyPersonChange(int nameItem, const std::wstring& name, const std::wstring& honorific) {
    const int honorificItem = GetPartnerItem(nameItem);
    // Both the name and its partner must belong to a person; otherwise the code is reported and
    // the card stays unchanged.
    if (PersonOfName(nameItem) < 0 || PersonOfHonorific(honorificItem) < 0) {
        if (m_report)
            m_report(0x01010001);
        return;
    }
    PlaceAllPersons(nameItem, &name, honorificItem, &honorific, -1);
}

void CAddresseeBinding::ApplyHeadPersonChange(int headItem) {
    // No text is handed over, so the names come from the record. An item that is not a person's
    // name becomes -1, which leaves the choice of head to HeadPerson.
    PlaceAllPersons(0, nullptr, 0, nullptr, PersonOfName(headItem) >= 0 ? headItem : -1);
}

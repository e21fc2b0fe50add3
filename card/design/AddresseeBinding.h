#pragma once
// Keeps the address-side frames of the card documents in step with the
// current address record and the current sender: postal code, address
// lines, company, departments, title, the name and the four joint names with
// their honorifics go into the elements of the addressee frames, the
// sender's fields into the sender frames. Nothing it writes is an edit: no
// undo step, and the modified and backed-up states stay as they were.
#include <cstdint>
#include <functional>
#include <string>

#include "services/content/AddressItemTables.h"
#include "card/design/SenderSource.h"
#include "card/design/UpdateHint.h"
#include "layout/Pcx.h"

class CCardDocument;
class IItemTextSource;

class CAddresseeBinding {
public:
    // Engine failures are handed to report (the program shows them by code).
    using Reporter = std::function<void(std::uint32_t code)>;

    // items: where inserted-item frames read the record (null: they are left alone).
    CAddresseeBinding(CCardDocument* cards, const ISenderSource* sender, Reporter report,
                      IItemTextSource* items = nullptr);

    // One update hint (see UpdateHint.h), bracketed so that the documents'
    // modified state and undo history do not change.
    void OnUpdate(int hint, const CUpdateHint* data);

    // documentIndex: -1 the active document, else a sheet index.
    int FillFromRecord(int record, bool layOut, int documentIndex);
    // Writes the item labels of the active card (the current sender's fields)
    // into its frames, after its inserted items and customer barcode. With
    // relayout, or when a label changed, the frames that show them are laid
    // out again. Without makeFrames only the card's own frames take them;
    // with it a front card gets the frames a label needs. The last layout
    // failure code, or 0.
    std::uint32_t RefreshItemLabels(bool relayout, bool makeFrames = true);
    // The label of a pair into every frame of the type that carries it: the
    // sender frame, the sender's postal-code boxes for group 0 unless the
    // layout puts the code in the frame, the addressee frames of a reply
    // card (whose honorifics read "行").
    std::uint32_t WriteLabelIntoFrames(int group, int variant, const std::wstring& text, bool relayout,
                                       bool makeFrames = true);
    // head: the record's head person from HeadPerson, or -1 to work it out.
    int PlaceRecordItem(int item, const std::wstring& text, bool layOut, int documentIndex, int head = -1);
    int PlaceItemText(int slotItem, const std::wstring& text, bool layOut, int documentIndex);
    // Composes every inserted-item frame of the document again from the
    // current record and the sender.
    void RefreshInsertedItems(int documentIndex);
    std::uint32_t PlaceElementText(int areaType, ElementPair element, const std::wstring& text, bool layOut,
                                   int documentIndex, bool makeFrame = true);

    // The slot item at which a person's name or honorific item is shown and
    // its text: the head person goes first, those before it move down one,
    // and a head without a family name borrows the first person's. A known
    // item stands for its (not yet stored) text; head -1 takes item 61.
    struct Slot {
        int item = 0;
        std::wstring text;
    };
    Slot ResolvePersonSlot(int item, int knownItem, const std::wstring* knownText, int head = -1);

    void ApplyItemChange(int item, const std::wstring& text);
    void ApplyItemPairChange(int item, const wchar_t* first, const wchar_t* second);
    void ApplyPersonChange(int nameItem, const std::wstring& name, const std::wstring& honorific);
    void ApplyHeadPersonChange(int headItem);

    static bool IsReplyCardPaper(PCXDOC document);

private:
    PCXDOC DocumentAt(int documentIndex) const;
    bool JointNamesWithCompany(PCXDOC document) const;
    // A company item of the row that the record borrows from another tab.
    bool IsBorrowedCompanyItem(int row) const;
    std::wstring Printable(int item, int knownItem, const std::wstring* knownText) const;
    int HeadPerson(int head, int knownItem, const std::wstring* knownText);
    // ResolvePersonSlot for a person's item with the head person worked out.
    Slot PersonSlot(int item, int knownItem, const std::wstring* knownText, int head);
    void PlaceAllPersons(int knownItem, const std::wstring* knownText, int knownHonorificItem,
                         const std::wstring* knownHonorific, int head);
    void LayOut(PCXDOC document, int index);

    CCardDocument* m_cards;
    const ISenderSource* m_sender;
    Reporter m_report;
    IItemTextSource* m_items;
    AddresseeRecordRef m_context;
    int m_documentIndex = -1;  // of the person placement in progress
    int m_textChanges = 0;     // element texts written with another text than they had
};

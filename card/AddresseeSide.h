#pragma once
// What the card window asks of its addressee side: show the address record
// on a card and take the changes the other panes announce. The card library
// holds no address-book code; the program installs the maker at start-up.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "card/design/UpdateHint.h"

class CCardDocument;
class ISenderSource;

class IAddresseeSide {
public:
    virtual ~IAddresseeSide() = default;
    // An update hint of the window table (see UpdateHint.h).
    virtual void OnUpdate(int hint, const CUpdateHint* data) = 0;
    // Shows the record (-1 the current one) on the sheet (-1 the active one);
    // 0, or the code of a failure.
    virtual int ShowRecord(int record, int documentIndex) = 0;
    // Writes the item labels (the current sender's fields) into the active
    // sheet's frames; relayout lays them out again. Only the sheet's own
    // frames take them unless makeFrames (a new card): a front card then gets
    // the frames a field with a text needs. 0, or the code of a failure.
    virtual std::uint32_t RefreshItemLabels(bool relayout, bool makeFrames) = 0;
    // A command of the card window the addressee side carries out; false
    // when it is not one of its commands.
    virtual bool OnCommand(UINT id, HWND owner) = 0;
};

using AddresseeSideMaker = std::unique_ptr<IAddresseeSide> (*)(CCardDocument& cards);
void SetAddresseeSideMaker(AddresseeSideMaker maker);
AddresseeSideMaker GetAddresseeSideMaker();

// The sender the card window's fields come from (null: none); it must
// outlive every card window.
void SetCardSenderSource(const ISenderSource* sender);
const ISenderSource* CardSenderSource();

#pragma once
// What a write of an address record tells the open views. A view that
// shows records registers as a listener; the writing view names itself as
// the sender and is left out of the announcements it made itself.
#include <cstdint>
#include <string>

// Codes of a change (the views react by code).
enum RecordChangeCode : int {
    kChangeItem = 1,           // an item of an existing record changed
    kChangeNewRecord = 2,      // a write from the card created a record
    kChangeAddresseeTab = 8,   // item 12 of an existing record changed
    kChangeListRefreshed = 10, // after kChangeNewRecord, once the list is refreshed
    kChangeName = 14,          // a name or honorific item changed
    kChangeContact = 16,       // a contact item changed, written from the card
    kChangeAnyWrite = 20,      // after any write
    kChangePrintedField = 102, // a printed field of the addressee side (single item)
    kChangePrintedAddress = 103,
    kChangePrintedDepartment = 104,
    kChangePrintedName = 105,
    kChangeHeadPerson = 107,
};

struct RecordChange {
    std::int32_t rid = 0;
    int item = 0;
    std::u16string text;
    // The second text of the printed-field changes 103-105.
    std::u16string secondText;
};

class IRecordChangeListener {
public:
    virtual void OnRecordChange(int code, const RecordChange& change) = 0;
    // Every view shows the engine's current record again.
    virtual void OnRefreshAll() {}
    // A write is about to create a record (begin) or has created it (end);
    // the card stops and restarts remembering the focused item's text.
    virtual void OnCreatingRecord(bool /*begin*/) {}

protected:
    ~IRecordChangeListener() = default;
};

void AddRecordChangeListener(IRecordChangeListener* listener);
void RemoveRecordChangeListener(IRecordChangeListener* listener);
// Tells every listener but the sender (which may be null).
void AnnounceRecordChange(const IRecordChangeListener* sender, int code, const RecordChange& change);
void RefreshAllViews();
void AnnounceCreatingRecord(bool begin);

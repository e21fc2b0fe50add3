/*
 * Turns record items into text and back, choosing the engine calls by the item's kind.
 * WriteRecordItem opens an undo level, announces what is about to change, writes by one of three
 * paths and closes the level before AnnounceAfterWrite tells the views. A reading captured while a
 * name is typed waits in shared state for a write of the name. The null record shows defaults when
 * read and turns into a new record when written.
 */
#include "services/records/RecordItems.h"

#include <memory>
#include <optional>

#include "services/records/AddressUndo.h"
#include "services/records/PrintedFieldChange.h"
#include "services/records/RecordChange.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"

namespace {

// No value means that no reading was captured; an empty string is a captured empty reading, which
// can replace the stored one.
std::optional<std::u16string> g_pendingReading;
std::function<std::u16string()> g_defaultHonorific;

// A missing and a nil element both come back as null, so callers need one test. The pointer must
// not be used after the list is gone.
const CSprData* Element(const CSprData& list, int key)
{
    const CSprData* e = qn::spr::GetElement(&list.Deref(), qn::spr::Key::Int(key));
    return e && !e->Deref().IsNil() ? &e->Deref() : nullptr;
}

std::u16string TextOfValue(const CSprData& value)
{
    return value.Deref().IsNil() ? std::u16string() : value.Deref().ToText().Str();
}

bool IsNameOrHonorific(int item)
{
    switch (item) {
    case 14: case 16: case 18: case 19: case 21: case 22: case 24: case 25: case 27: case 28: return true;
    default: return false;
    }
}

// A range test: it relies on the roles from 109 to 116 all being contact roles.
bool IsContactRole(int role) { return role >= kRolePhone && role <= kRoleLastContact; }

std::u16string ReadMarkValue(int item, int position)
{
    CSprData value;
    return ADL_GetMarkVal(2, item, position, value) >= 0 ? TextOfValue(value) : std::u16string();
}

// Dates come as a date, a day number or text; anything else shows nothing.
std::u16string DateValueText(const CSprData& stored)
{
    CSprData value = stored.Deref();
    if (value.Tag() == qn::spr::kTagDouble) {
        // A double is taken as a day number and made a date first, so that it gets its text the
        // way a stored date does.
        const auto day = static_cast<std::uint32_t>(value.ToInt32());
        value.SetDatePacked(day);
    }
    if (value.Tag() == qn::spr::kTagDate || value.Tag() == qn::spr::kTagString)
        return value.ToText().Str();
    return {};
}

// Kinds 7 and 8: the item names a cell of the send/receive record.
bool WriteMimaiItem(std::int32_t rid, int item, int kind, std::u16string_view text)
{
    CSprData info;
    if (ADL_GetMimaiInfoFromCid(2, item, info) != 0)
        return false;
    // Elements 1 and 2 are the keys of the cell. Element 3 picks the side: 1 is send, anything
    // else or a missing element is receive.
    const CSprData* first = Element(info, 1);
    const CSprData* second = Element(info, 2);
    const CSprData* which = Element(info, 3);
    if (!first || !second)
        return false;
    const int key1 = first->ToInt32();
    const int key2 = second->ToInt32();
    if (kind == kKindMimaiComment)
        return ADL_SetMimaiComment(rid, key1, key2, CSprString(text)) != -1;
    ADLT_MIMAI_DATA cell{};
    // The cell holds both marks and only one changes, so it is read first; writing back a zeroed
    // cell would wipe the other.
    if (ADL_GetMimaiDataOne(rid, key1, key2, &cell) != 0)
        return false;
    // The text 喪 gives 2, an empty text 0 and any other text 1.
    const int mark = text == u"喪" ? 2 : text.empty() ? 0 : 1;
    if (which && which->ToInt32() == 1)
        cell.send = mark;
    else
        cell.receive = mark;
    return ADL_SetMimaiDataOne(rid, key1, &cell) != -1;
}

// The name, contact and any-write codes go to every view; only the item and new-record
// announcements leave out the sender. For a created record both branches end with
// AnnounceCreatingRecord(false), which closes the begin sent by WriteRecordItem.
void AnnounceAfterWrite(std::int32_t rid, int item, std::u16string_view text, int origin, bool created,
                        const IRecordChangeListener* sender)
{
    RecordChange change{rid, item, std::u16string(text), {}};
    if (IsNameOrHonorific(item))
        AnnounceRecordChange(nullptr, kChangeName, change);
    if (origin == kOriginCard && IsContactRole(GetItemRole(item)))
        AnnounceRecordChange(nullptr, kChangeContact, change);
    AnnounceRecordChange(nullptr, kChangeAnyWrite, change);
    if (!created) {
        if (item == kItemAddresseeTab)
            AnnounceRecordChange(nullptr, kChangeAddresseeTab, change);
        AnnounceRecordChange(sender, kChangeItem, change);
        return;
    }
    if (origin == kOriginCard) {
        AnnounceRecordMadeByCard(rid, sender);
        return;
    }
    RefreshAllViews();
    AnnounceCreatingRecord(false);
}

}  // namespace

void AnnounceRecordMadeByCard(std::int32_t rid, const IRecordChangeListener* sender)
{
    RecordChange change{rid, 0, {}, {}};
    AnnounceRecordChange(sender, kChangeNewRecord, change);
    // The sender is told of this one too, though not of the new record itself.
    AnnounceRecordChange(nullptr, kChangeListRefreshed, change);
    AnnounceCreatingRecord(false);
}

std::int32_t GetCurrentRecordId() { return ADL_GetRidNow(1); }

// The engine answers 0 for the null record, hence the test against 0.
bool IsNullRecord(std::int32_t rid) { return ADL_ChkNullRecord(rid) == 0; }

bool GetItemDefInt(int item, int column, int& out)
{
    CSprData value;
    if (ADL_GetMandataOne(2, item, column, value) == -1)
        return false;
    // A nil value counts as a successful read of 0; only a failed lookup returns false.
    out = value.Deref().IsNil() ? 0 : value.Deref().ToInt32();
    return true;
}

bool GetItemDefText(int item, int column, std::u16string& out)
{
    CSprData value;
    if (ADL_GetMandataOne(2, item, column, value) == -1)
        return false;
    out = TextOfValue(value);
    return true;
}

int GetItemKind(int item)
{
    int kind = 0;
    return GetItemDefInt(item, kDefKind, kind) ? kind : 0;
}

int GetItemRole(int item)
{
    int role = 0;
    return GetItemDefInt(item, kDefRole, role) ? role : 0;
}

bool ReadRecordItem(std::int32_t rid, int item, std::u16string& out, bool emptyOnFailure)
{
    int kind = 0;
    if (!GetItemDefInt(item, kDefKind, kind)) {
        if (emptyOnFailure)
            out.clear();
        return false;
    }
    const bool nullRecord = IsNullRecord(rid);
    // The null record has no stored values, so the honorific and the marks show what a new record
    // would start with.
    if (nullRecord && kind == kKindChoice && GetItemRole(item) == kRoleHonorificChoice) {
        out = g_defaultHonorific ? g_defaultHonorific() : std::u16string();
        return true;
    }
    if (nullRecord && (kind == kKindMark || kind == kKindMimaiMark)) {
        out = ReadMarkValue(item, 0);
        return true;
    }
    switch (kind) {
    case kKindText: case kKindChoice: case kKindMark: case kKindDate: case kKindNumber:
    case kKindMimaiMark: case kKindMimaiComment: case kKindPicture:
        break;
    default:
        // Succeeds with out untouched, so a caller that reuses a string may still see its old
        // text. GetRecordItemText starts from an empty one.
        return true;  // shown by its own page
    }
    CSprData value;
    // Here 0 means failure, unlike ADL_GetMimaiDataOne, where 0 is success.
    if (ADL_GetRecordItem(rid, 2, item, value, 1) == 0) {
        if (emptyOnFailure)
            out.clear();
        return false;
    }
    if (kind == kKindDate)
        out = DateValueText(value);
    else if (kind == kKindNumber)
        out = TextOfValue(value);
    else
        out = TextOfValue(value);
    return true;
}

std::u16string GetRecordItemText(std::int32_t rid, int item)
{
    std::u16string text;
    ReadRecordItem(rid, item, text, true);
    return text;
}

int GetRecordDestinationTab(std::int32_t rid)
{
    if (!IsNullRecord(rid))
        return ADL_GetAtesakiTab(rid);
    // The null record's default mark is the default tab itself.
    CSprData value;
    // A default that cannot be read or is nil falls back to tab 11.
    if (ADL_GetMarkVal(2, kItemAddresseeTab, 0, value) < 0 || value.Deref().IsNil())
        return kTabHome;
    return value.Deref().ToInt32();
}

std::int32_t WriteRecordItem(std::int32_t rid, int item, std::u16string_view text, int origin,
                             const IRecordChangeListener* sender)
{
    // No view made this change, so none is left out of the announcements.
    if (origin == kOriginNone)
        sender = nullptr;
    BeginAddrUndoGroup();
    // Asked before the write, because the write is what turns the blank record into a real one.
    // The answer decides which announcements are sent before and after.
    const bool created = IsNullRecord(rid);
    if (created)
        AnnounceCreatingRecord(true);
    else
        AnnounceDependentItems(rid, item, text, sender);
    // Clearing the name replaces any captured reading with an empty one, so the write below can
    // clear the stored reading too.
    if (item == kItemName && text.empty())
        g_pendingReading = std::u16string();

    std::int32_t result = -1;
    CSprData autoReading;
    // The reading goes along only for a write of the name, with a reading pending and an engine
    // setting of 1.
    const bool readingFollows = item == kItemName && g_pendingReading &&
                                ADL_GetInfoStr(2, autoReading) == 0 && autoReading.Deref().ToInt32() == 1;
    if (readingFollows) {
        CSprData values;
        auto& list = values.MakeAssoc();
        list.Insert(qn::spr::Key::Int(kItemName)).SetText(text);
        list.Insert(qn::spr::Key::Int(kItemReading)).SetText(*g_pendingReading);
        result = ADL_ChgRecord(rid, 2, values, 1);
        // AnnounceAfterWrite is given only the name item, so the reading is announced here, to the
        // writing view as well. A created record is announced as a whole instead.
        if (result > 0 && !created)
            AnnounceRecordChange(nullptr, kChangeItem, RecordChange{rid, kItemReading, *g_pendingReading, {}});
        // Used up even when the engine refused the values, so that a later name does not pick it
        // up.
        g_pendingReading.reset();
    } else {
        const int kind = GetItemKind(item);
        if (kind == kKindMimaiMark || kind == kKindMimaiComment) {
            // This path returns early, so it has to close both the undo level and the creation
            // notice itself.
            if (!WriteMimaiItem(rid, item, kind, text)) {
                EndAddressUndoMode();
                if (created)
                    AnnounceCreatingRecord(false);
                return 0;
            }
            result = rid;
        } else {
            CSprData value;
            value.SetText(text);
            result = ADL_ChgRecordItem(rid, 2, item, value, 1);
        }
    }
    // Closed before the views are told, so a listener that writes in answer starts its own undo
    // step, unless an outer level is still open.
    EndAddressUndoMode();
    // A refused value changed nothing: no view is told of a change.
    if (result <= 0) {
        if (created)
            AnnounceCreatingRecord(false);
        // A result of 0 is turned into -1, because callers read 0 as a failed send/receive write;
        // other negative results pass unchanged.
        return result < 0 ? result : -1;
    }
    // The id from the write is passed on, not rid, since a write to the null record yields a new
    // id.
    AnnounceAfterWrite(result, item, text, origin, created, sender);
    return result;
}

void SetPendingReading(std::u16string_view first, const std::u16string_view* rest)
{
    // With first "ab" and rest "c" the reading is "abc". A null rest drops first as well, yet
    // HasPendingReading is then true.
    g_pendingReading = rest ? std::u16string(first) + std::u16string(*rest) : std::u16string();
}

bool HasPendingReading() { return g_pendingReading.has_value(); }

void ClearPendingReading() { g_pendingReading.reset(); }

void SetDefaultHonorificSource(std::function<std::u16string()> source) { g_defaultHonorific = std::move(source); }

std::vector<int> BookAddressTabs()
{
    std::vector<int> tabs;
    CSprData ids;
    const int count = ADL_GetAddrTabArray(ids);
    // The engine's array counts from 1; an id that is not found is skipped.
    for (int i = 1; i <= count; ++i)
        if (const CSprData* id = ids.Find(i))
            tabs.push_back(id->Deref().ToInt32());
    return tabs;
}

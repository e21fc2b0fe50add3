#pragma once
// The open address book and the engine state around it, as the engine's
// callers see it: records and their values, cursor, clipboards and undo here;
// items, address tabs, send/receive kinds, groups, choice lists and the
// selection in parts of their own, which this front keeps in step (undo,
// the changed flag, the error code). Results follow the engine's calling
// conventions so that the C interface only converts values; every failure
// leaves its code in lastError().
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "addressbook/core/AddressTabs.h"
#include "addressbook/core/AdlTypes.h"
#include "addressbook/core/BookFileState.h"
#include "addressbook/core/ChangeFlag.h"
#include "addressbook/core/ChoiceLists.h"
#include "addressbook/core/GroupList.h"
#include "addressbook/core/ItemCatalogue.h"
#include "addressbook/core/MimaiKinds.h"
#include "addressbook/core/RecordStore.h"
#include "addressbook/core/Selection.h"
#include "addressbook/core/UndoLog.h"
#include "addressbook/core/View.h"

namespace qn::adl {

class Book {
    friend class BookFile;  // reads and writes the whole book
    friend class BookStorage;
    friend class MimaiCells;  // writes cells through the record writes

public:
    using Clock = std::function<Date()>;
    // recordLimit: the most records a book may hold (the product's limit by default).
    explicit Book(Clock today = {}, int recordLimit = kMaxRecords);

    uint32_t lastError() const { return lastError_; }
    // Records a failure code and answers -1 (the usual failure result).
    int fail(uint32_t code);
    Date today() const;

    // Book lifetime: a new empty book keeps options, lists and clipboards.
    int initBook();
    int termBook();
    bool hasBook() const { return hasBook_; }

    // Options 1 (text) and 2-7 (numbers); information values.
    int setOption(int n, int value);
    int setOption(int n, const std::u16string& text);
    int option(int n) const;
    const std::u16string& defaultHonorific() const { return honorific_; }
    int info(int n, Value& out);

    // Item definitions (table 1 by column position, table 2 by item id).
    const ItemTable& items() const { return catalogue_.table(); }
    int itemAttribute(int table, int key, int attr, Value& out);
    int itemRow(int table, int attr, ItemValues& out);
    int itemColumn(int table, int key, ItemValues& out);
    int setItemAttribute(int table, int key, int attr, const Value& value);
    int editColumns(const std::vector<int>& ids);
    int defaultItemRow(int mode, int attr, ItemValues& out);
    int userItemName(int item, std::u16string& out);
    int setUserItemName(int item, const std::u16string& name);
    int fixLeft() const { return items().fixLeft(); }
    int setFixLeft(int item);
    // Widest of the header and the displayed cells, in half-width units.
    int autoColumnWidth(int item);
    int autoColumnWidths();
    int resetColumnWidth(int item);
    int resetColumnWidths();
    int zoom() const { return zoom_; }
    int setZoom(int percent);

    // Records.
    int recordCount(int set) const;
    int32_t currentRid() const { return cursor_.rid; }
    const Cursor& cursor() const { return cursor_; }
    int chkNullRecord(int32_t rid) const;
    int32_t firstRid(int set) const;
    int32_t nextRid(int32_t rid) const;
    int positionOf(int32_t rid) const;
    int32_t ridAt(int position) const;
    int32_t selectedAt(int n) const;
    int jumpRecord(int32_t rid);
    int setCursorItem(int item);
    bool readItem(int32_t rid, int item, Value& out);
    int32_t writeItem(int32_t rid, int item, const Value& value);
    int32_t writeItems(int32_t rid, const ItemValues& values);
    // The same, taking the values' texts over; the values are used up even
    // when the write fails.
    int32_t writeItems(int32_t rid, ItemValues&& values);
    int readRecord(int32_t rid, int form, ItemValues& out);
    int32_t newRecord();
    int deleteRecord(int32_t rid);
    // Takes out the records made since nextRid was `since` (an entry that could
    // not finish) and puts the cursor back.
    void dropRecordsSince(int32_t since, const Cursor& cursor);
    int itemDataCount(int item, const std::u16string& text);
    // Room for `count` more records (an import about to enter them), within the limit.
    void reserveRecords(int count) { records_.reserve(std::min(count, recordLimit_ - records_.size())); }

    // Address tabs.
    std::vector<int> tabIds() const;
    bool tabExists(int tab) const { return tabs_.find(tab) != nullptr; }
    int tabName(int tab, std::u16string& out);
    int setTabName(int tab, const std::u16string& name);
    int addTab(int tab, const std::u16string& name, bool company);
    int deleteTab(int tab);
    int addCompanyItems(int tab);
    int deleteCompanyItems(int tab);
    int tabHasCompany(int tab) const;
    // What a deletion would clear, asked before it is confirmed: what 1 a
    // group (position), 2 a tab, 3 a tab's company items, 4 a send/receive
    // kind (slot). Counts records and values; 0 or -1.
    int deletionImpact(int what, int key, int& records, int& values);
    int tabItem(int tab, int role) const;
    int itemTab(int item) const;
    int addresseeTab(int32_t rid);
    int32_t setAddresseeTab(int32_t rid, int tab);
    int addressPart(int32_t rid, int tab, ItemValues& out);

    // Marks.
    int markArray(int set, int key, std::vector<std::u16string>& out);
    int markValue(int item, int position, Value& out);
    int setDocMarkCount(int item, int count);
    int docMarkCount(int item) const;
    int countDocMarks(int item, int from, int to);
    int slideDocMarks(int item, int position, int to, int delta, int emptyPosition);

    // Choice lists (1-8) and their files.
    int setListFile(int list, const std::u16string& path);
    int listArray(int set, int key, std::vector<std::u16string>& out);
    int setListArray(int list, const std::vector<std::u16string>& entries);
    int learnListEntry(int item, const std::u16string& text);

    // Send/receive kinds, cells, comments and display slots.
    const MimaiKind& mimaiKind(int slot) const { return kinds_.kind(slot); }
    int mimaiKindInfo(int slot, MimaiKind& out) const;
    int setMimaiKind(int slot, const MimaiKind& kind);
    int packMimaiKinds();
    int mimaiColumn(int item, MimaiColumn& out) const;
    int mimaiData(int32_t rid, int slot, int32_t year, MimaiData& out);
    int32_t setMimaiData(int32_t rid, int slot, const MimaiData& cell);
    int mimaiComment(int32_t rid, int slot, int32_t year, std::u16string& out);
    int32_t setMimaiComment(int32_t rid, int slot, int32_t year, const std::u16string& text);
    int mimaiDisplay(int n, MimaiDisplay& out) const;
    int setMimaiDisplay(int n, const MimaiDisplay& display);
    int bulkMimai(int item, int range, int from, int to, int value, int side, int32_t year);
    int bulkMimaiComment(int slot, int range, int from, int to, const std::u16string& text, int32_t year);
    int mimaiFromPrinted(int item, int32_t year, int value, int target);

    // Groups (positions 1..n towards callers).
    const std::vector<Group>& groups() const { return groups_.list(); }
    int editGroups(const std::vector<GroupEdit>& rows);
    int setGroupInfo(int position, const GroupEdit& values);
    int recordGroups(int32_t rid, std::vector<int>& positions);
    int32_t addMembership(int32_t rid, int position);
    int32_t removeMembership(int32_t rid, int position);
    int bulkGroups(int method, const std::vector<int>& positions, int range, int from, int to);

    // Selection and clipboards.
    int selectedCount() const;
    int isSelected(int32_t rid) const;
    int toggleCurrentSelection();
    int selectRecord(int32_t rid, int mode);
    int selectAll();
    int clearSelection();
    int deleteSelected();
    int copySelected(bool cut);
    int pasteRecords();
    int copyCell(bool cut);
    int pasteCell();
    bool hasRecordClip() const { return !recordClip_.empty(); }
    bool hasCellClip() const { return cellClip_.has_value(); }

    // Undo brackets.
    int startUndo();
    int endUndo();
    int saveUndo();
    int cancelUndo();
    // Undo puts the last step back and keeps its reverse for redo; redo
    // does the step again and keeps its reverse for undo.
    int undo() { return replay(false); }
    int redo() { return replay(true); }
    bool canUndo() const { return undo_.hasStep(); }
    bool canRedo() const { return undo_.hasRedo(); }
    int undoDepth() const { return undo_.depth(); }
    // Keeps the filters and sort for the open undo step; the view calls it
    // before it changes them.
    void noteViewChange();

    // Dates.
    bool parseDate(std::u16string_view text, Date& out) const;
    int age(const Date& birth) const;

    bool modified() const { return modified_; }

    // The displayed list, filters and search state, and what they read.
    View& view() { return view_; }
    const View& view() const { return view_; }
    const RecordStore& records() const { return records_; }
    // Moves the cursor without checks (the view keeps it on a displayed record).
    void placeCursor(const Cursor& c) { cursor_ = c; }
    int recordLimit() const { return recordLimit_; }
    // Records of a bulk range: 2 displayed, 3 display positions from..to,
    // 4 selected; in display order.
    std::vector<int32_t> rangeRids(int range, int from, int to) const;
    // Marks the book saved (not modified) without counting a change.
    void markSaved() { modified_ = false; }
    std::uint64_t changeSerial() const { return modified_.serial(); }
    int secondsSinceChange() const
    {
        using namespace std::chrono;
        return static_cast<int>(duration_cast<seconds>(ChangeFlag::Clock::now() - modified_.lastChange()).count());
    }

    // The file the book belongs to, and the stored sort order.
    BookFileState& fileState() { return fileState_; }
    const BookFileState& fileState() const { return fileState_; }
    const std::vector<SortKey>& sortKeys() const { return sortKeys_; }
    void setSortKeys(std::vector<SortKey> keys)
    {
        if (keys != sortKeys_) modified_ = true;  // the book file keeps its sort
        sortKeys_ = std::move(keys);
    }

private:
    struct CellClip {
        Kind kind = Kind::Text;
        Value value;
    };

    bool requireBook();
    ItemTable& table() { return catalogue_.table(); }
    // Fails with the code unless it is 0; answers 0 or -1.
    int check(uint32_t code) { return code == 0 ? 0 : fail(code); }
    int defaultTab() const;
    Value nullRecordValue(const ItemDef& def) const;
    // items: how many values the record is about to take (room made at once).
    Record* createRecord(int32_t before, size_t items = 0);
    // A new record without items yet: putNewItems gives it them, and the
    // caller marks the book changed.
    Record* makeRecord(int32_t before, size_t items);
    // A new record's items: the honorific and the print toggles, with the
    // values (sorted by id, one per id; an empty one leaves its item out)
    // in their places.
    void putNewItems(Record& r, ItemValues&& values) const;
    Record* recordForWrite(int32_t rid, size_t items = 0);
    // Converts a value for storage where it lies; 0 or a failure code (the
    // value may then be half converted). cut, when given, tells whether a
    // text was cut to the item's length.
    uint32_t prepare(const ItemDef& def, Value& v, bool* cut = nullptr) const;
    // Whether store() keeps the value among the record's items (not the tab or a cell).
    static bool storesInItems(const ItemDef& def);
    void store(Record& r, const ItemDef& def, Value stored);
    void touched(Record& r);
    void removeRecords(const std::vector<int32_t>& rids);
    // Undo bookkeeping after a change of the book's structure (items, tabs,
    // kinds, groups): the open step cannot be undone past it.
    void structureChanged();
    int replay(bool redo);

    Clock today_;
    int recordLimit_ = kMaxRecords;
    uint32_t lastError_ = 0;
    bool hasBook_ = true;
    ChangeFlag modified_;
    BookFileState fileState_;
    std::vector<SortKey> sortKeys_;

    // Settings of the engine (kept across books).
    std::u16string honorific_ = u"様";
    std::array<int, 8> options_{0, 0, 1, 0, 0, 0, 0, 1};
    ChoiceLists lists_;
    std::vector<Record> recordClip_;
    std::optional<CellClip> cellClip_;

    // The book.
    ItemCatalogue catalogue_;
    RecordStore records_;
    AddressTabs tabs_;
    MimaiKinds kinds_;
    GroupList groups_;
    int zoom_ = 100;
    Cursor cursor_;
    UndoLog undo_;
    Selection selection_;
    View view_;
};

}  // namespace qn::adl

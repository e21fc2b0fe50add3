// Records, counts, positions, items, selection and the clipboards.
#include <vector>

#include "addressbook/api/AdlApiSupport.h"

using namespace qn::adl;
using namespace qn::adl::api;

namespace {

bool IsSet(int set) { return set == -2 || set == -3; }

}  // namespace

extern "C" {

int ADL_API ADL_GetRecordCount(int set, int, int)
{
    return Guard(-1, [&](Book& b) {
        const int n = b.recordCount(set);
        return n < 0 ? b.fail(b.hasBook() ? kErrGeneral : kErrNoBook) : n;
    });
}

int ADL_API ADL_GetRidNow(int)
{
    return Guard(-1, [](Book& b) { return b.hasBook() ? b.currentRid() : b.fail(kErrNoBook); });
}

int ADL_API ADL_GetRidTop(int set, int, int)
{
    return Guard(-1, [&](Book& b) { return IsSet(set) ? b.firstRid(set) : b.fail(kErrGeneral); });
}

int ADL_API ADL_GetRidNext(int rid, int set, int, int)
{
    return Guard(-1, [&](Book& b) { return IsSet(set) ? b.nextRid(rid) : b.fail(kErrGeneral); });
}

int ADL_API ADL_ChkNullRecord(int rid)
{
    return Guard(0, [&](Book& b) { return b.chkNullRecord(rid); });
}

int ADL_API ADL_ChkNullRecordNow(void)
{
    return Guard(0, [](Book& b) { return b.chkNullRecord(b.currentRid()); });
}

int ADL_API ADL_ChgRid2Rdno(int rid, int set, int, int)
{
    return Guard(-1, [&](Book& b) { return IsSet(set) ? b.positionOf(rid) : b.fail(kErrGeneral); });
}

int ADL_API ADL_ChgRdno2Rid(int position, int set, int, int)
{
    return Guard(-1, [&](Book& b) { return IsSet(set) ? b.ridAt(position) : b.fail(kErrGeneral); });
}

int ADL_API ADL_ChgSelno2Rid(int n)
{
    return Guard(-1, [&](Book& b) { return b.selectedAt(n); });
}

int ADL_API ADL_GetRecord(int rid, int form, CSprData& out)
{
    return Guard(-1, [&](Book& b) {
        ItemValues values;
        if (b.readRecord(rid, form, values) != 0) return -1;
        ListOf(values, out);
        return 0;
    });
}

int ADL_API ADL_GetRecordItem(int rid, int set, int item, CSprData& out, int)
{
    return Guard(0, [&](Book& b) {
        Value v;
        if (set != 2) return b.fail(kErrGeneral), 0;
        if (!b.readItem(rid, item, v)) return 0;
        ToSpr(v, out);
        return 1;
    });
}

int ADL_API ADL_GetRecordItemNow(CSprData& cell)
{
    return Guard(-1, [&](Book& b) {
        const Cursor c = b.cursor();
        const ItemDef* def = b.items().find(c.item);
        Value v;
        if (!def || !b.readItem(c.rid, c.item, v)) return b.fail(kErrGeneral);
        CSprData obj;
        auto& a = MakeList(obj);
        Put(a, 1).SetLong(c.item);
        Put(a, 2).SetLong(static_cast<int32_t>(def->kind));
        Put(a, 3).SetLong(def->role);
        Put(a, 22).SetLong(c.rid);
        Put(a, 23).SetLong(b.positionOf(c.rid));
        ToSpr(v, Put(a, 24));
        cell = std::move(obj);
        return 0;
    });
}

int ADL_API ADL_ChgRecordItem(int rid, int set, int item, const CSprData& value, int)
{
    return Guard(-1, [&](Book& b) { return set != 2 ? b.fail(kErrGeneral) : b.writeItem(rid, item, FromSpr(value)); });
}

int ADL_API ADL_ChgRecord(int rid, int set, const CSprData& values, int)
{
    return Guard(-1, [&](Book& b) {
        if (set != 2) return b.fail(kErrGeneral);
        ItemValues list;
        ForEach(values, [&](int32_t item, const CSprData& v) { list.emplace_back(item, FromSpr(v)); });
        if (list.empty()) return b.fail(kErrGeneral);
        return b.writeItems(rid, list);
    });
}

int ADL_API ADL_NewRecord(int, int)
{
    return Guard(-1, [](Book& b) { return b.newRecord(); });
}

int ADL_API ADL_DelRecord(int rid)
{
    return Guard(-1, [&](Book& b) { return b.deleteRecord(rid); });
}

// A text counts the records holding it; anything else receives the count of
// every mark position of a mark item and the total is returned.
int ADL_API ADL_GetItemDataCount(int set, int item, CSprData& value, int)
{
    return Guard(-1, [&](Book& b) {
        if (set != 2) return b.fail(kErrGeneral);
        if (value.Deref().Tag() == qn::spr::kTagString) return b.itemDataCount(item, std::u16string(value.Deref().TextView()));
        std::vector<std::u16string> marks;
        if (b.markArray(2, item, marks) != 1) return b.fail(kErrGeneral);
        CSprData counts;
        auto& a = MakeList(counts);
        int total = 0;
        for (size_t i = 0; i < marks.size(); ++i) {
            const int n = b.itemDataCount(item, marks[i]);
            Put(a, static_cast<int32_t>(i) + 1).SetLong(n);
            total += n;
        }
        value = std::move(counts);
        return total;
    });
}

int ADL_API ADL_CntSelRecord(void)
{
    return Guard(-1, [](Book& b) { return b.hasBook() ? b.selectedCount() : b.fail(kErrNoBook); });
}

int ADL_API ADL_ChkSelRecord(int rid)
{
    return Guard(0, [&](Book& b) { return b.isSelected(rid); });
}

int ADL_API ADL_SelOneRecord(void)
{
    return Guard(-1, [](Book& b) { return b.toggleCurrentSelection(); });
}

int ADL_API ADL_SelRecord(int rid, int mode)
{
    return Guard(-1, [&](Book& b) { return b.selectRecord(rid, mode); });
}

int ADL_API ADL_SelAllRecord(void)
{
    return Guard(-1, [](Book& b) { return b.selectAll(); });
}

int ADL_API ADL_ClsSelRecord(void)
{
    return Guard(-1, [](Book& b) { return b.clearSelection(); });
}

int ADL_API ADL_DelSelRecord(void)
{
    return Guard(-1, [](Book& b) { return b.deleteSelected(); });
}

int ADL_API ADL_CutSelRecord(void)
{
    return Guard(-1, [](Book& b) { return b.copySelected(true); });
}

int ADL_API ADL_CpySelRecord(void)
{
    return Guard(-1, [](Book& b) { return b.copySelected(false); });
}

int ADL_API ADL_PstRecord(void)
{
    return Guard(-1, [](Book& b) { return b.pasteRecords(); });
}

int ADL_API ADL_CpyCurrentCell(void)
{
    return Guard(-1, [](Book& b) { return b.copyCell(false); });
}

int ADL_API ADL_CutCurrentCell(void)
{
    return Guard(-1, [](Book& b) { return b.copyCell(true); });
}

int ADL_API ADL_PstCurrentCell(void)
{
    return Guard(-1, [](Book& b) { return b.pasteCell(); });
}

int ADL_API ADL_JmpRecord(int rid)
{
    return Guard(0, [&](Book& b) { return b.jumpRecord(rid); });
}

}  // extern "C"

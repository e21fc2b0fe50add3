// Send/receive kinds, cells, comments and display slots; groups.
#include <optional>
#include <vector>

#include "addressbook/api/AdlApiSupport.h"

using namespace qn::adl;
using namespace qn::adl::api;

namespace {

void KindRow(const MimaiKind& k, CSprData& out)
{
    CSprData row;
    auto& a = MakeList(row);
    Put(a, 1).SetLong(k.used ? 1 : 0);
    Put(a, 2).SetLong(k.mourning ? 1 : 0);
    Put(a, 3).SetText(k.name);
    out = std::move(row);
}

void DisplayRow(const MimaiDisplay& d, CSprData& out)
{
    CSprData row;
    auto& a = MakeList(row);
    Put(a, 1).SetLong(d.slot);
    Put(a, 2).SetLong(d.year);
    out = std::move(row);
}

std::optional<int32_t> IntElement(const CSprData& list, int32_t key)
{
    const CSprData* e = Element(list, key);
    if (!e || e->Deref().IsNil()) return std::nullopt;
    return e->ToInt32();
}

// Group columns: 1 position, 3 name, 6 filter tick, 7 bulk tick.
GroupEdit GroupRow(int32_t key, const CSprData& row, bool positionFromKey)
{
    GroupEdit e;
    const auto position = IntElement(row, 1);
    e.oldPosition = position ? *position : positionFromKey ? key : 0;
    if (const CSprData* name = Element(row, 3)) e.name = name->ToText().Str();
    if (const auto tick = IntElement(row, 6)) e.filterTick = *tick != 0;
    if (const auto tick = IntElement(row, 7)) e.bulkTick = *tick != 0;
    return e;
}

}  // namespace

extern "C" {

int ADL_API ADL_GetMimaiInfoAll(CSprData& all)
{
    return Guard(-1, [&](Book& b) {
        CSprData list;
        auto& a = MakeList(list);
        for (int slot = 1; slot <= kMimaiKindSlots; ++slot) KindRow(b.mimaiKind(slot), Put(a, slot));
        all = std::move(list);
        return 0;
    });
}

int ADL_API ADL_GetMimaiInfoOne(int slot, CSprData& info)
{
    return Guard(-1, [&](Book& b) {
        MimaiKind k;
        if (b.mimaiKindInfo(slot, k) != 0) return b.fail(kErrGeneral);
        KindRow(k, info);
        return 0;
    });
}

int ADL_API ADL_SetMimaiInfoOne(int slot, const CSprData& info)
{
    return Guard(-1, [&](Book& b) {
        MimaiKind k;
        k.used = IntElement(info, 1).value_or(0) != 0;
        k.mourning = IntElement(info, 2).value_or(0) != 0;
        if (const CSprData* name = Element(info, 3)) k.name = name->ToText().Str();
        return b.setMimaiKind(slot, k);
    });
}

int ADL_API ADL_ResetMimaiOrder(void)
{
    return Guard(-1, [](Book& b) { return b.packMimaiKinds(); });
}

int ADL_API ADL_GetMimaiInfoFromCid(int set, int item, CSprData& info)
{
    return Guard(-1, [&](Book& b) {
        MimaiColumn col;
        if (set != 2 || b.mimaiColumn(item, col) != 0) return b.fail(kErrGeneral);
        CSprData row;
        auto& a = MakeList(row);
        Put(a, 1).SetLong(col.slot);
        Put(a, 2).SetLong(col.year);
        Put(a, 3).SetLong(col.side);
        Put(a, 4).SetLong(col.mourning ? 1 : 0);
        info = std::move(row);
        return 0;
    });
}

int ADL_API ADL_GetMimaiDataOne(int rid, int kind, int year, ADLT_MIMAI_DATA* cell)
{
    return Guard(-1, [&](Book& b) {
        MimaiData d;
        if (!cell) return b.fail(kErrGeneral);
        if (b.mimaiData(rid, kind, year, d) != 0) return -1;
        *cell = {d.year, d.send, d.receive};
        return 0;
    });
}

int ADL_API ADL_SetMimaiDataOne(int rid, int kind, const ADLT_MIMAI_DATA* cell)
{
    return Guard(-1, [&](Book& b) {
        if (!cell) return b.fail(kErrGeneral);
        return b.setMimaiData(rid, kind, {cell->year, cell->send, cell->receive});
    });
}

int ADL_API ADL_GetMimaiComment(int rid, int kind, int year, CSprString& text)
{
    return Guard(-1, [&](Book& b) {
        std::u16string comment;
        if (b.mimaiComment(rid, kind, year, comment) != 0) return -1;
        text.Assign(comment);
        return 0;
    });
}

int ADL_API ADL_SetMimaiComment(int rid, int kind, int year, const CSprString& text)
{
    return Guard(-1, [&](Book& b) { return b.setMimaiComment(rid, kind, year, text.Str()); });
}

int ADL_API ADL_GetMimaiDispInfoAll(CSprData& all)
{
    return Guard(-1, [&](Book& b) {
        CSprData list;
        auto& a = MakeList(list);
        for (int n = 1; n <= kMimaiDisplaySlots; ++n) {
            MimaiDisplay d;
            b.mimaiDisplay(n, d);
            DisplayRow(d, Put(a, n));
        }
        all = std::move(list);
        return 0;
    });
}

int ADL_API ADL_GetMimaiDispInfoOne(int n, CSprData& item)
{
    return Guard(-1, [&](Book& b) {
        MimaiDisplay d;
        if (b.mimaiDisplay(n, d) != 0) return b.fail(kErrGeneral);
        DisplayRow(d, item);
        return 0;
    });
}

int ADL_API ADL_SetMimaiDispInfoOne(int n, const CSprData& item)
{
    return Guard(-1, [&](Book& b) {
        const auto slot = IntElement(item, 1);
        const auto year = IntElement(item, 2);
        if (!slot || !year) return b.fail(kErrGeneral);
        return b.setMimaiDisplay(n, {*slot, *year});
    });
}

int ADL_API ADL_SetDataMimai(int item, int range, int from, int to, int value, int side, int year)
{
    return Guard(-1, [&](Book& b) { return b.bulkMimai(item, range, from, to, value, side, year); });
}

int ADL_API ADL_SetDataMimaiComment(int kind, int range, int from, int to, const CSprString& text, int year)
{
    return Guard(-1, [&](Book& b) { return b.bulkMimaiComment(kind, range, from, to, text.Str(), year); });
}

int ADL_API ADL_SetDataMimaiSendByDocPrt(int item, int year, int value, int target)
{
    return Guard(-1, [&](Book& b) { return b.mimaiFromPrinted(item, year, value, target); });
}

int ADL_API ADL_GetGroupInfoAll(CSprData& all)
{
    return Guard(-1, [&](Book& b) {
        if (!b.hasBook()) return b.fail(kErrNoBook);
        CSprData list;
        auto& rows = MakeList(list);
        const auto& groups = b.groups();
        for (size_t i = 0; i < groups.size(); ++i) {
            auto& row = MakeList(Put(rows, static_cast<int32_t>(i) + 1));
            Put(row, 1).SetLong(static_cast<int32_t>(i) + 1);
            Put(row, 3).SetText(groups[i].name);
            Put(row, 6).SetLong(groups[i].filterTick ? 1 : 0);
            Put(row, 7).SetLong(groups[i].bulkTick ? 1 : 0);
        }
        all = std::move(list);
        return static_cast<int>(groups.size());
    });
}

int ADL_API ADL_GetGroupInfoCount(void)
{
    return Guard(-1, [](Book& b) { return b.hasBook() ? static_cast<int>(b.groups().size()) : b.fail(kErrNoBook); });
}

// Rows with names replace the group list (groups left out are deleted); rows
// with ticks alone change ticks. The deleted ids only confirm what is left out.
int ADL_API ADL_EditGroupInfo(const CSprData&, const CSprData& groups)
{
    return Guard(-1, [&](Book& b) {
        std::vector<GroupEdit> rows;
        ForEach(groups, [&](int32_t key, const CSprData& row) { rows.push_back(GroupRow(key, row, true)); });
        bool named = false;
        for (const GroupEdit& r : rows) named = named || r.name.has_value();
        // In a replacement a row without element 1 is a new group.
        if (named) {
            rows.clear();
            ForEach(groups, [&](int32_t key, const CSprData& row) { rows.push_back(GroupRow(key, row, false)); });
        }
        return b.editGroups(rows);
    });
}

int ADL_API ADL_SetGroupInfo(int position, const CSprData& values)
{
    return Guard(-1, [&](Book& b) {
        GroupEdit e = GroupRow(position, values, true);
        return b.setGroupInfo(position, e);
    });
}

int ADL_API ADL_GetGroupRecordAll(int rid, CSprData& list)
{
    return Guard(-1, [&](Book& b) {
        std::vector<int> positions;
        const int n = b.recordGroups(rid, positions);
        if (n < 0) return -1;
        CSprData out;
        auto& a = MakeList(out);
        for (size_t i = 0; i < positions.size(); ++i) Put(a, static_cast<int32_t>(i) + 1).SetLong(positions[i]);
        list = std::move(out);
        return n;
    });
}

int ADL_API ADL_AddGroupRecordOne(int rid, int position)
{
    return Guard(-1, [&](Book& b) { return b.addMembership(rid, position); });
}

int ADL_API ADL_DelGroupRecordOne(int rid, int position)
{
    return Guard(-1, [&](Book& b) { return b.removeMembership(rid, position); });
}

int ADL_API ADL_SetGroupData(int method, const CSprData& groups, int range, int from, int to)
{
    return Guard(-1, [&](Book& b) {
        std::vector<int> positions;
        ForEach(groups, [&](int32_t, const CSprData& v) { positions.push_back(v.ToInt32()); });
        return b.bulkGroups(method, positions, range, from, to);
    });
}

}  // extern "C"

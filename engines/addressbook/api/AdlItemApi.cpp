// Item definitions, columns, widths and zoom.
#include <algorithm>
#include <vector>

#include "addressbook/api/AdlApiSupport.h"

using namespace qn::adl;
using namespace qn::adl::api;

namespace {

// Keeps the entries of a per-position list whose item's attribute is (only)
// or is not (!only) among the values. outMode 1 keeps the positions as keys,
// any other mode numbers the result 1..m.
int FilterByAttribute(bool only, int table, int outMode, int testAttr, const CSprData& values, const CSprData& in,
                      CSprData& out)
{
    return Guard(-1, [&](Book& b) {
        if (table != 1) return b.fail(kErrGeneral);
        std::vector<int32_t> wanted;
        const CSprData& v = values.Deref();
        if (v.Tag() == qn::spr::kTagAssoc || v.Tag() == qn::spr::kTagFixedArray)
            ForEach(v, [&](int32_t, const CSprData& e) { wanted.push_back(e.ToInt32()); });
        else
            wanted.push_back(v.ToInt32());
        CSprData result;
        auto& list = MakeList(result);
        int32_t next = 1;
        ForEach(in, [&](int32_t key, const CSprData& entry) {
            Value attr;
            const int item = b.items().itemAt(key);
            const bool has = item != 0 && b.items().attribute(item, testAttr, attr) &&
                             std::find(wanted.begin(), wanted.end(), attr.number) != wanted.end();
            if (item == 0 || has != only) return;
            Put(list, outMode == 1 ? key : next++) = entry;
        });
        out = std::move(result);
        return 0;
    });
}

}  // namespace

extern "C" {

int ADL_API ADL_GetMandataRow(int table, int attr, CSprData& out)
{
    return Guard(-1, [&](Book& b) {
        ItemValues row;
        if (b.itemRow(table, attr, row) != 0) return -1;
        ListOf(row, out);
        return 0;
    });
}

int ADL_API ADL_GetMandataOne(int table, int key, int attr, CSprData& out)
{
    return Guard(-1, [&](Book& b) {
        Value v;
        if (b.itemAttribute(table, key, attr, v) != 0) return -1;
        ToSpr(v, out);
        return 0;
    });
}

int ADL_API ADL_GetMandataCol(int table, int key, CSprData& out)
{
    return Guard(-1, [&](Book& b) {
        ItemValues col;
        if (b.itemColumn(table, key, col) != 0) return -1;
        ListOf(col, out);
        return 0;
    });
}

int ADL_API ADL_GetMandataAll(int table, CSprData& out)
{
    return Guard(-1, [&](Book& b) {
        if (table != 1 && table != 2) return b.fail(kErrGeneral);
        std::vector<int> ids = b.items().columns();
        if (table == 2) std::sort(ids.begin(), ids.end());
        CSprData all;
        auto& rows = MakeList(all);
        for (size_t i = 0; i < ids.size(); ++i) {
            ItemValues col;
            b.itemColumn(2, ids[i], col);
            ListOf(col, Put(rows, table == 1 ? static_cast<int32_t>(i) + 1 : ids[i]));
        }
        out = std::move(all);
        return 0;
    });
}

int ADL_API ADL_SetMandataOne(int table, int key, int attr, const CSprData& value)
{
    return Guard(-1, [&](Book& b) { return b.setItemAttribute(table, key, attr, FromSpr(value)); });
}

int ADL_API ADL_SetMandataRow(int table, int attr, const CSprData& values)
{
    return Guard(-1, [&](Book& b) {
        int result = 0;
        ForEach(values, [&](int32_t key, const CSprData& v) {
            if (b.setItemAttribute(table, key, attr, FromSpr(v)) != 0) result = -1;
        });
        return result;
    });
}

int ADL_API ADL_EditMandataCol(const CSprData&, const CSprData& columnIds)
{
    return Guard(-1, [&](Book& b) {
        std::vector<int> ids;
        ForEach(columnIds, [&](int32_t, const CSprData& v) { ids.push_back(v.ToInt32()); });
        return b.editColumns(ids);
    });
}

int ADL_API ADL_GetDefaultMandataRow(int, int mode, int attr, CSprData& out)
{
    return Guard(-1, [&](Book& b) {
        ItemValues row;
        if (b.defaultItemRow(mode, attr, row) != 0) return -1;
        ListOf(row, out);
        return 0;
    });
}

int ADL_API ADL_ChgArrayOnlyManid(int table, int outMode, int testAttr, const CSprData& values, const CSprData& in,
                                  CSprData& out)
{
    return FilterByAttribute(true, table, outMode, testAttr, values, in, out);
}

int ADL_API ADL_ChgArrayNotOnlyManid(int table, int outMode, int testAttr, const CSprData& values,
                                     const CSprData& in, CSprData& out)
{
    return FilterByAttribute(false, table, outMode, testAttr, values, in, out);
}

int ADL_API ADL_ChgItem2Cno(int item)
{
    return Guard(0, [&](Book& b) { return b.items().columnOf(item); });
}

int ADL_API ADL_ChgCno2Item(int cno)
{
    return Guard(0, [&](Book& b) { return b.items().itemAt(cno); });
}

int ADL_API ADL_GetUserItemName(int set, int item, CSprString& out)
{
    return Guard(-1, [&](Book& b) {
        std::u16string name;
        if (set != 2 || b.userItemName(item, name) != 0) return set != 2 ? b.fail(kErrGeneral) : -1;
        out.Assign(name);
        return 0;
    });
}

int ADL_API ADL_SetUserItemName(int set, int item, const AdlChar* name)
{
    return Guard(-1, [&](Book& b) { return set != 2 ? b.fail(kErrGeneral) : b.setUserItemName(item, TextOf(name)); });
}

int ADL_API ADL_GetFixLeft(int)
{
    return Guard(0, [](Book& b) { return b.fixLeft(); });
}

int ADL_API ADL_SetFixLeft(int set, int item)
{
    return Guard(-1, [&](Book& b) { return set != 2 ? b.fail(kErrGeneral) : b.setFixLeft(item); });
}

int ADL_API ADL_SetAutoColWidth(int set, int item)
{
    return Guard(-1, [&](Book& b) { return set != 2 ? b.fail(kErrGeneral) : b.autoColumnWidth(item); });
}

int ADL_API ADL_SetAutoColWidthAll(void)
{
    return Guard(-1, [](Book& b) { return b.autoColumnWidths(); });
}

int ADL_API ADL_ResetColWidth(int set, int item)
{
    return Guard(-1, [&](Book& b) { return set != 2 ? b.fail(kErrGeneral) : b.resetColumnWidth(item); });
}

int ADL_API ADL_ResetColWidthAll(void)
{
    return Guard(-1, [](Book& b) { return b.resetColumnWidths(); });
}

int ADL_API ADL_GetViewZoom(void)
{
    return Guard(-1, [](Book& b) { return b.hasBook() ? b.zoom() : b.fail(kErrNoBook); });
}

int ADL_API ADL_SetViewZoom(int percent)
{
    return Guard(-1, [&](Book& b) { return b.setZoom(percent); });
}

}  // extern "C"

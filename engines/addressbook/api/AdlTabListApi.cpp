// Address tabs, choice lists, marks and document marks.
#include <vector>

#include "addressbook/api/AdlApiSupport.h"

using namespace qn::adl;
using namespace qn::adl::api;

namespace {

void TextList(const std::vector<std::u16string>& texts, CSprData& out)
{
    CSprData list;
    auto& a = MakeList(list);
    for (size_t i = 0; i < texts.size(); ++i) Put(a, static_cast<int32_t>(i) + 1).SetText(texts[i]);
    out = std::move(list);
}

}  // namespace

extern "C" {

int ADL_API ADL_GetAddrTabArray(CSprData& ids)
{
    return Guard(-1, [&](Book& b) {
        if (!b.hasBook()) return b.fail(kErrNoBook);
        const std::vector<int> tabs = b.tabIds();
        CSprData list;
        auto& a = MakeList(list);
        for (size_t i = 0; i < tabs.size(); ++i) Put(a, static_cast<int32_t>(i) + 1).SetLong(tabs[i]);
        ids = std::move(list);
        return static_cast<int>(tabs.size());
    });
}

int ADL_API ADL_GetAddrTab2Name(int tab, CSprString& out)
{
    return Guard(-1, [&](Book& b) {
        std::u16string name;
        if (b.tabName(tab, name) != 0) return -1;
        out.Assign(name);
        return 0;
    });
}

int ADL_API ADL_SetAddrTab2Name(int tab, const AdlChar* name)
{
    return Guard(-1, [&](Book& b) { return b.setTabName(tab, TextOf(name)); });
}

int ADL_API ADL_ChkExistAddrTab(int tab)
{
    return Guard(0, [&](Book& b) { return b.tabExists(tab) ? 1 : 0; });
}

int ADL_API ADL_AddAddrTab(int tab, const AdlChar* name, int withCompany)
{
    return Guard(-1, [&](Book& b) { return b.addTab(tab, TextOf(name), withCompany != 0); });
}

int ADL_API ADL_DelAddrTab(int tab)
{
    return Guard(-1, [&](Book& b) { return b.deleteTab(tab); });
}

int ADL_API ADL_AddAddrKaisya(int tab)
{
    return Guard(-1, [&](Book& b) { return b.addCompanyItems(tab); });
}

int ADL_API ADL_DelAddrKaisya(int tab)
{
    return Guard(-1, [&](Book& b) { return b.deleteCompanyItems(tab); });
}

int ADL_API ADL_GetDeleteDataCount(int what, int key, CSprData& out)
{
    return Guard(-1, [&](Book& b) {
        int records = 0, values = 0;
        if (b.deletionImpact(what, key, records, values) != 0) return -1;
        auto& a = MakeList(out);
        Put(a, 1).SetLong(records);
        Put(a, 2).SetLong(values);
        return 0;
    });
}

int ADL_API ADL_GetAddrExistKaisya(int tab)
{
    return Guard(0, [&](Book& b) { return b.tabHasCompany(tab); });
}

int ADL_API ADL_GetAddrTab2Item(int tab, int role)
{
    return Guard(0, [&](Book& b) { return b.tabItem(tab, role); });
}

int ADL_API ADL_GetAddrItem2Tab(int item)
{
    return Guard(0, [&](Book& b) { return b.itemTab(item); });
}

int ADL_API ADL_GetAtesakiTab(int rid)
{
    return Guard(-1, [&](Book& b) { return b.addresseeTab(rid); });
}

int ADL_API ADL_SetAtesakiTab(int rid, int tab)
{
    return Guard(-1, [&](Book& b) { return b.setAddresseeTab(rid, tab); });
}

int ADL_API ADL_GetAddrRecord(int rid, int tab, CSprData& out)
{
    return Guard(-1, [&](Book& b) {
        ItemValues part;
        if (b.addressPart(rid, tab, part) != 0) return -1;
        ListOf(part, out);
        return 0;
    });
}

int ADL_API ADL_GetListArray(int set, int key, CSprData& out)
{
    return Guard(-1, [&](Book& b) {
        std::vector<std::u16string> entries;
        const int n = b.listArray(set, key, entries);
        if (n < 0) return -1;
        TextList(entries, out);
        return n;
    });
}

int ADL_API ADL_SetListArray(int set, int n, const CSprData& list)
{
    return Guard(-1, [&](Book& b) {
        if (set != 3) return b.fail(kErrGeneral);
        std::vector<std::u16string> entries;
        ForEach(list, [&](int32_t, const CSprData& v) { entries.push_back(v.ToText().Str()); });
        return b.setListArray(n, entries);
    });
}

int ADL_API ADL_SetListOneAuto(int set, int item, const CSprString& text)
{
    return Guard(-1, [&](Book& b) { return set != 2 ? b.fail(kErrGeneral) : b.learnListEntry(item, text.Str()); });
}

int ADL_API ADL_GetMarkArray(int set, int key, CSprData& marks)
{
    return Guard(-1, [&](Book& b) {
        std::vector<std::u16string> texts;
        const int result = b.markArray(set, key, texts);
        if (result < 0) return -1;
        TextList(texts, marks);
        return result;
    });
}

int ADL_API ADL_GetMarkVal(int set, int item, int position, CSprData& out)
{
    return Guard(-1, [&](Book& b) {
        Value v;
        if (set != 2) return b.fail(kErrGeneral);
        if (b.markValue(item, position, v) != 0) return -1;
        ToSpr(v, out);
        return 0;
    });
}

int ADL_API ADL_SetDocMarkCount(int set, int item, int count)
{
    return Guard(-1, [&](Book& b) { return set != 2 ? b.fail(kErrGeneral) : b.setDocMarkCount(item, count); });
}

int ADL_API ADL_GetDocMarkCount(int, int item)
{
    return Guard(-1, [&](Book& b) {
        const int n = b.docMarkCount(item);
        return n < 0 ? b.fail(kErrGeneral) : n;
    });
}

int ADL_API ADL_GetCountSlideDataMark(int item, int fromPosition, int markCount)
{
    return Guard(-1, [&](Book& b) { return b.countDocMarks(item, fromPosition, markCount); });
}

int ADL_API ADL_SlideDataMark(int item, int position, int markCount, int delta, int emptyPosition)
{
    return Guard(-1, [&](Book& b) { return b.slideDocMarks(item, position, markCount, delta, emptyPosition); });
}

}  // extern "C"

// Changes over many records, the address walks and the duplicate check.
#include <vector>

#include "addressbook/api/AdlPostalAdapter.h"
#include "addressbook/api/AdlViewHooks.h"
#include "addressbook/api/AdlViewSupport.h"
#include "postal/core/PlaceNames.h"

using namespace qn::adl;
using namespace qn::adl::api;

namespace {

// The function-local static is built from DefaultPostalServices on the first call and lives until
// the program ends. Handing out a reference lets SetPostalServices replace the object in place, so
// the next ADL_SetAddrToPost works with the new services.
PostalServices& Postal()
{
    static PostalServices services = DefaultPostalServices();
    return services;
}

// Keys are dropped and only the order of the elements is kept: {5: 10, 9: 20} becomes [10, 20].
// Elements with a name as key are passed over by ForEach, and a value that is no list gives an
// empty vector.
std::vector<int> IntList(const CSprData& list)
{
    std::vector<int> out;
    ForEach(list, [&](std::int32_t, const CSprData& v) { out.push_back(v.Deref().ToInt32()); });
    return out;
}

std::vector<std::u16string> TextList(const CSprData& list)
{
    std::vector<std::u16string> out;
    ForEach(list, [&](std::int32_t, const CSprData& v) { out.push_back(v.Deref().ToText().Str()); });
    return out;
}

}  // namespace

namespace qn::adl::api {

void SetPostalServices(PostalServices services) { Postal() = std::move(services); }

}  // namespace qn::adl::api

extern "C" {

int ADL_API ADL_SetDataStr(int item, int range, int from, int to, const CSprString& text)
{
    return Guard(-1, [&](Book& b) { return BulkEdit(b).setText(item, range, from, to, text.Str()); });
}

int ADL_API ADL_SetDataMark(int item, int range, int from, int to, int mark, int condMark)
{
    return Guard(-1, [&](Book& b) { return BulkEdit(b).setMark(item, range, from, to, mark, condMark); });
}

// The two lists are paired by position in the list, not by key, because TextList drops the keys.
int ADL_API ADL_ChgTelNoAll(const CSprData& items, const CSprData& before, const CSprData& after, int range, int from,
                            int to)
{
    return Guard(-1, [&](Book& b) {
        const std::vector<std::u16string> olds = TextList(before);
        const std::vector<std::u16string> news = TextList(after);
        // Has to come before the loop, which indexes news by the size of olds. Lists of unequal
        // length fail here, before a record is changed.
        if (olds.size() != news.size()) return b.fail(kErrGeneral);
        std::vector<PhoneRule> rules;
        for (size_t i = 0; i < olds.size(); ++i) rules.emplace_back(olds[i], news[i]);
        return BulkEdit(b).renumberPhones(IntList(items), rules, range, from, to);
    });
}

// The method number in element 2 is cast straight to ConvertMethod, so the numbers callers send
// and the values of the enum must stay equal.
int ADL_API ADL_ExeConvertString(const CSprData& req)
{
    return Guard(-1, [&](Book& b) {
        // Place names the postal dictionary knows keep their numerals.
        return BulkEdit(b).convert(IntAt(req, 1), static_cast<ConvertMethod>(IntAt(req, 2)),
                                   static_cast<unsigned>(IntAt(req, 3)), IntAt(req, 4, 2), IntAt(req, 5), IntAt(req, 6),
                                   qn::postal::PlaceNameDictionary());
    });
}

int ADL_API ADL_SetAddrToPost(int item, int postalItem, int overwrite, int choose, int mode, int range, int from,
                              int to)
{
    return Guard(-1, [&](Book& b) {
        return BulkEdit(b).fillPostal(item, postalItem, overwrite != 0, choose != 0, mode, range, from, to, Postal());
    });
}

// The registered callback stays in the book's view until another call replaces it or a null fn
// clears it. The context pointer is kept along with it and must stay valid for that long.
int ADL_API ADL_SetAddressFunc(ADL_ADDRESSFUNC fn, void* context)
{
    return Guard(-1, [&](Book& b) {
        if (!fn) {
            b.view().addressVisitor = {};
            return 0;
        }
        // fn and context are captured by value because the stored visitor outlives this call,
        // whose parameters the outer lambda holds by reference.
        b.view().addressVisitor = [fn, context](AddressData& a) {
            ADLT_ADDRESS_DATA data{CSprString(a.line1), CSprString(a.line2), CSprString(a.name),
                                   CSprString(a.company), CSprString(a.postal), a.position};
            const int answer = fn(&data, context);
            // The two address lines and the postal code are copied back, whatever the callback
            // answers. What it writes to name, company or position goes no further than the local
            // struct.
            a.line1 = data.line1.Str();
            a.line2 = data.line2.Str();
            a.postal = data.postal.Str();
            return answer;
        };
        return 0;
    });
}

int ADL_API ADL_SeekAddress(int item, int range, int from, int to)
{
    return Guard(-1, [&](Book& b) {
        // A copy: the callback may register another one meanwhile.
        const auto visit = b.view().addressVisitor;
        return BulkEdit(b).seekAddress(item, range, from, to, visit);
    });
}

// The window only owns a busy cursor on Windows; the check itself is portable.
int ADL_API ADL_CheckData(const CSprData& items, CSprData& result, HWND__*)
{
    return Guard(-1, [&](Book& b) {
        std::vector<DuplicateGroup> groups;
        const int n = BulkEdit(b).duplicates(IntList(items), groups, qn::postal::PlaceNameDictionary());
        // Returns before MakeList, so a failed check leaves the caller's result as it was.
        if (n < 0) return n;
        auto& rows = MakeList(result);
        for (size_t i = 0; i < groups.size(); ++i) {
            auto& row = Put(rows, static_cast<std::int32_t>(i + 1)).MakeAssoc();
            // A row holds the record count at 1, the list of record ids at 2 and the compared
            // values from 3 on. A group of records 12 and 40 with the values "A" and "B" becomes
            // {1: 2, 2: {1: 12, 2: 40}, 3: "A", 4: "B"}.
            row.Insert(qn::spr::Key::Int(1)).SetLong(static_cast<std::int32_t>(groups[i].rids.size()));
            auto& rids = row.Insert(qn::spr::Key::Int(2)).MakeAssoc();
            for (size_t k = 0; k < groups[i].rids.size(); ++k)
                rids.Insert(qn::spr::Key::Int(static_cast<std::int32_t>(k + 1))).SetLong(groups[i].rids[k]);
            for (size_t k = 0; k < groups[i].values.size(); ++k)
                row.Insert(qn::spr::Key::Int(static_cast<std::int32_t>(k + 3))).SetText(groups[i].values[k]);
        }
        return n;
    });
}

}  // extern "C"

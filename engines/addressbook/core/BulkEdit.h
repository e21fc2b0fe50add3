#pragma once
// Changes over many records of a range (2 displayed, 3 display positions
// from..to, 4 selected): text and mark entry, telephone renumbering,
// character-kind conversion, the address walks, and the duplicate check.
// Every write goes through the book's item write (undo, last update).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "addressbook/core/Book.h"
#include "addressbook/core/CharKindConvert.h"
#include "addressbook/core/PhoneRenumber.h"

namespace qn::adl {

inline constexpr int kRangeMarked = 1;  // mark entry only: displayed records holding a mark

struct AddressData {
    std::u16string line1, line2, name, company, postal;
    int position = 0;  // 1-based place in the walk
};

struct PostalCandidate {
    std::u16string code;
    std::u16string address;
};

struct PostalServices {
    std::function<std::vector<PostalCandidate>(const std::u16string& address)> byAddress;
    std::function<std::vector<PostalCandidate>(const std::u16string& company)> byCompany;
    // Index of the chosen candidate, -1 skip this record, -2 stop.
    std::function<int(const AddressData& record, const std::vector<PostalCandidate>&)> choose;
};

struct DuplicateGroup {
    std::vector<int32_t> rids;  // display order
    std::vector<std::u16string> values;  // one per item checked
};

class BulkEdit {
public:
    explicit BulkEdit(Book& book) : book_(book) {}

    int setText(int item, int range, int from, int to, const std::u16string& text);
    // mark: 1-based position, 0 the item's default; range 1 uses condMark.
    int setMark(int item, int range, int from, int to, int mark, int condMark);
    int renumberPhones(const std::vector<int>& items, const std::vector<PhoneRule>& rules, int range, int from, int to);
    // item 0: every text item. Each item is converted by what it holds
    // (TextKindOfItem); an address line 2 with line 1 of its tab in front.
    // places: the postal dictionary that names places (null: none).
    int convert(int item, ConvertMethod method, unsigned flags, int range, int from, int to,
                const qn::postal::CZipLookup* places = nullptr);
    // Groups of two or more records that agree on every item (width, kana and
    // case folded, dashes alike, an address's kanji house numbers as digits:
    // DuplicateForm); records whose items are all empty take no part.
    int duplicates(const std::vector<int>& items, std::vector<DuplicateGroup>& out,
                   const qn::postal::CZipLookup* places = nullptr);
    // Calls visit for each record of the range with an address on item's tab;
    // visit answers 1 to store changed lines and go on, 0 to stop. 0, -2 stopped, -1.
    int seekAddress(int item, int range, int from, int to, const std::function<int(AddressData&)>& visit);
    // mode 2 by address, 4 by company (falling back to the address). 0, -2 stopped, -1.
    int fillPostal(int item, int postalItem, bool overwrite, bool choose, int mode, int range, int from, int to,
                   const PostalServices& services);

private:
    bool writable(int item) const;
    std::vector<int32_t> range(int range, int from, int to);
    // The address of a record on a tab, for the walks.
    AddressData addressOf(const Record& r, int tab);

    Book& book_;
};

}  // namespace qn::adl

#include "address/dialogs/ItemTableRows.h"

#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"

std::vector<CSprData> ReadItemRows(std::span<const int> kinds, std::initializer_list<int> rows, int keyRow)
{
    CSprData wanted;
    auto& list = wanted.MakeAssoc();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        list.Insert(qn::spr::Key::Int(static_cast<int>(i) + 1)).SetLong(kinds[i]);
    std::vector<CSprData> out;
    for (int row : rows) {
        CSprData raw, kept;
        if (ADL_GetMandataRow(1, row, raw) != 0 || ADL_ChgArrayOnlyManid(1, 5, keyRow, wanted, raw, kept) != 0)
            return {};
        out.push_back(std::move(kept));
    }
    return out;
}

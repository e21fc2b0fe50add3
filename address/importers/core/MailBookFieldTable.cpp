/*
 * Holds the table that ties address items to module fields, and finds its rows by item and their
 * field lists by module. The lists are written as comma-separated text and split once, on first
 * use; the spans handed out view that split copy, which lasts until the program ends. A row must
 * be passed as a reference into the table itself, since its place is worked out from its address.
 */
#include "address/importers/core/MailBookFieldTable.h"

#include <vector>

namespace qn::importers {

namespace {

// Region, locality and street joined into one line.
constexpr const char* A = "ADR;HOME-5,ADR;HOME-4,ADR;HOME-3";
// The same three parts of the work address, in the order in which their texts are joined.
constexpr const char* W = "ADR;WORK-5,ADR;WORK-4,ADR;WORK-3";
// Marks a module without a field for the item; MailBookRowFields turns it into an empty list.
constexpr const char* _ = nullptr;

}  // namespace

// A row's position counts as well as its item id: a row moved or inserted shifts the bits of
// keepsLineBreaks too. Within a row the place is the module index: for item 14, module 0 reads N-1
// and then N-2, module 3 only FN. A list with too few entries would still compile, its last
// modules left null.
const std::array<MailBookRow, 21> MailBookFieldTable = {{
    {14, {"N-1,N-2", "N-1,N-2", "N-1,N-2", "FN", "FN", "N-1,N-2", "N-1,N-2", "N-1,N-2", "FN", "FN"}},
    {15, {"N-S1,N-S2", "N-S1,N-S2", "N-S1,N-S2", "FN-S", _, _, "N-S1,N-S2", "N-S1,N-S2", _, _}},
    {33, {"ADR;HOME-6", "ADR;HOME-6", "ADR;HOME-6", _, _, "ADR;HOME-6", "ADR;HOME-6", "ADR;HOME-6", _, _}},
    {34, {A, A, "ADR;HOME-2", _, _, A, A, A, _, "ADR;HOME-2"}},
    {37, {"TEL;HOME;VOICE", "TEL;HOME;VOICE", "TEL;HOME;VOICE", _, _, "TEL;HOME;VOICE", "TEL;HOME;VOICE",
          "TEL;HOME;VOICE", _, "TEL;HOME;VOICE"}},
    {38, {"TEL;HOME;FAX", "TEL;HOME;FAX", "TEL;HOME;FAX", _, _, "TEL;HOME;FAX", "TEL;HOME;FAX", "TEL;HOME;FAX", _,
          "TEL;HOME;FAX"}},
    {39, {"TEL;CELL;VOICE", "TEL;CELL;VOICE", "TEL;CELL;VOICE", _, _, "TEL;CELL;VOICE", "TEL;CELL;VOICE",
          "TEL;CELL;VOICE", _, _}},
    {42, {"EMAIL;INTERNET", "EMAIL;INTERNET", "EMAIL;INTERNET", "EMAIL;INTERNET", "EMAIL;INTERNET", "EMAIL;INTERNET",
          "EMAIL;INTERNET", "EMAIL;INTERNET", "EMAIL;INTERNET", "EMAIL;INTERNET"}},
    {44, {"URL", "URL", _, _, _, "URL", _, "URL", "URL", _}},
    {36, {"NOTE", "NOTE", "NOTE", _, _, "NOTE", _, "NOTE", "NOTE", "NOTE"}},
    {46, {"ORG-1", "ORG-1", "ORG-1", _, _, "ORG-1", "ORG-1", "ORG-1", _, _}},
    {47, {"ORG-2", "ORG-2", "ORG-2", _, _, "ORG-2", _, "ORG-2", _, _}},
    {48, {"TITLE", "TITLE", _, _, _, "TITLE", "TITLE", "TITLE", _, _}},
    {49, {"ADR;WORK-6", "ADR;WORK-6", "ADR;WORK-6", _, _, _, "ADR;WORK-6", "ADR;WORK-6", _, _}},
    {50, {W, W, "ADR;WORK-2", _, _, _, W, W, _, _}},
    {51, {"ADR;WORK-2", "ADR;WORK-2", _, _, _, _, "ADR;WORK-2", "ADR;WORK-2", _, _}},
    {53, {"TEL;WORK;VOICE", "TEL;WORK;VOICE", "TEL;WORK;VOICE", _, _, "TEL;WORK;VOICE", "TEL;WORK;VOICE",
          "TEL;WORK;VOICE", _, _}},
    {54, {"TEL;WORK;FAX", "TEL;WORK;FAX", "TEL;WORK;FAX", _, _, _, "TEL;WORK;FAX", "TEL;WORK;FAX", _, _}},
    {56, {"TEL;PAGER;VOICE", "TEL;PAGER;VOICE", "TEL;PAGER;VOICE", _, _, "TEL;PAGER;VOICE", "TEL;PAGER;VOICE",
          "TEL;PAGER;VOICE", _, _}},
    {60, {"URL;WORK", "URL;WORK", _, _, _, _, _, "URL;WORK", _, _}},
    {66, {"NICKNAME", "NICKNAME", "FN", _, _, "NICKNAME", _, "NICKNAME", "NICKNAME", _}},
}};

// The pointer leads into the table, so the row can be handed on to MailBookRowFields, which would
// not accept a copy.
const MailBookRow* FindMailBookRow(int item)
{
    for (const MailBookRow& row : MailBookFieldTable)
        if (row.item == item)
            return &row;
    return nullptr;
}

std::span<const std::string_view> MailBookRowFields(int module, const MailBookRow& row)
{
    using Split = std::array<std::array<std::vector<std::string_view>, kMailBookModuleCount>, MailBookFieldTable.size()>;
    // Built by the first call, and only once even when threads arrive together, as the language
    // promises for local statics. The views point into the table's string literals, so no text is
    // copied.
    static const Split split = [] {
        Split rows;
        for (std::size_t r = 0; r < MailBookFieldTable.size(); ++r)
            for (std::size_t m = 0; m < kMailBookModuleCount; ++m)
                for (std::string_view rest = MailBookFieldTable[r].fields[m] ? MailBookFieldTable[r].fields[m] : "";
                     !rest.empty();) {
                    // For "N-1,N-2" the comma is at 3: "N-1" is stored and "N-2" remains; then
                    // find gives npos, "N-2" is stored whole and the empty rest ends the loop.
                    const std::size_t comma = rest.find(',');
                    rows[r][m].push_back(rest.substr(0, comma));
                    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
                }
        return rows;
    }();
    const std::size_t r = static_cast<std::size_t>(&row - MailBookFieldTable.data());
    if (&row < MailBookFieldTable.data() || r >= MailBookFieldTable.size() || module < 0 ||
        module >= kMailBookModuleCount)
        return {};
    return split[r][static_cast<std::size_t>(module)];
}

}  // namespace qn::importers

/*
 * Reads the engine's paper dictionary item by item and turns it into list box lines, keys and
 * display texts. PaperNumber and PaperText fetch single items; GetPaperKeyList sorts the keys with
 * them, and ForListedEntries walks that order for the two list fillers. FindPaperKey goes the
 * other way, from the chosen names back to a key. The functions that return a std::uint32_t give 0
 * for success and kPaperListFailed otherwise.
 */
#include "print/PaperDictionaryLists.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "card/format/PostalBoxPositions.h"
#include "misc/win/WideText.h"

namespace {

using qn::misc::ToWide;


// Only the start of the name counts: 往復はがき passes, 市販往復はがき does not.
bool IsReturnPostcard(std::u16string_view kind) { return kind.substr(0, 2) == u"往復"; }

void AddLine(HWND list, const std::u16string& text)
{
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(text).c_str()));
}

// Keeps the list from flickering while it fills.
class RedrawOff {
public:
    explicit RedrawOff(HWND list) : list_(list) { SendMessageW(list_, WM_SETREDRAW, FALSE, 0); }
    ~RedrawOff()
    {
        SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
        // Turning redraw back on does not paint the lines added meanwhile, so the list is
        // invalidated as well.
        InvalidateRect(list_, nullptr, TRUE);
    }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    HWND list_;
};

// The listed entries of the category, in display order, with their names.
template <class Visit>
std::uint32_t ForListedEntries(const std::u16string& category, Visit&& visit)
{
    // The visitor returns false to stop early, which still counts as success. An item that cannot
    // be read ends the walk with an error, and lines the visitor has already added stay in the
    // list.
    const auto keys = GetPaperKeyList();
    if (!keys)
        return kPaperListFailed;
    for (int key : *keys) {
        const auto listed = PaperNumber(key, kPaperListedItem);
        if (!listed)
            return kPaperListFailed;
        if (!*listed)
            continue;
        const auto kind = PaperText(key, kPaperCategoryItem);
        if (!kind)
            return kPaperListFailed;
        if (*kind != category)
            continue;
        const auto name = PaperText(key, kPaperNameItem);
        if (!name)
            return kPaperListFailed;
        if (!visit(key, *name))
            break;
    }
    return 0;
}

}  // namespace

std::optional<std::int32_t> PaperNumber(int key, int item)
{
    std::int32_t value = 0;
    const std::int32_t items[1] = {item};
    if (!PCX_DicGetData(key, items, 1, &value))
        return std::nullopt;
    return value;
}

std::optional<std::u16string> PaperText(int key, int item)
{
    char16_t text[102] = {};
    const std::int32_t items[1] = {item};
    if (!PCX_DicGetData(key, items, 1, text))
        return std::nullopt;
    // A text that fills the buffer is cut to 101 characters, so the string built below always
    // finds its end.
    text[101] = 0;
    return std::u16string(text);
}

std::optional<std::vector<int>> GetPaperKeyList()
{
    const int count = PCX_DicGetCount();
    if (count < 0)
        return std::nullopt;
    std::vector<std::pair<std::int32_t, int>> ordered;
    for (int key = 0; key < count; ++key) {
        const auto order = PaperNumber(key, kPaperOrderItem);
        // The keys between the entries hold nothing: they are no paper.
        if (!order && !PaperText(key, kPaperCategoryItem))
            continue;
        // The category was readable but the order was not, so this is a real entry; the whole list
        // fails rather than silently losing one paper.
        if (!order)
            return std::nullopt;
        ordered.emplace_back(*order, key);
    }
    // Stable, so entries with the same order number keep ascending key order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> keys;
    for (const auto& entry : ordered)
        keys.push_back(entry.second);
    return keys;
}

std::uint32_t FillPaperMakerList(const std::u16string& category, HWND list, int* firstKey)
{
    RedrawOff quiet(list);
    // Starts without a value, so even an empty first name differs from it and is added. Only
    // neighbours are compared: A, A, B, A gives the lines A, B, A.
    std::optional<std::u16string> previous;
    bool first = true;
    return ForListedEntries(category, [&](int key, const std::u16string& maker) {
        if (first && firstKey)
            *firstKey = key;
        first = false;
        if (maker != previous)
            AddLine(list, maker);
        previous = maker;
        return true;
    });
}

std::uint32_t FillPostcardKindList(const std::u16string& category, HWND list, int* firstKey, bool returnOnly,
                                   bool firstFour)
{
    RedrawOff quiet(list);
    std::optional<std::u16string> previous;
    bool first = true, stopped = false;
    const std::uint32_t code = ForListedEntries(category, [&](int key, const std::u16string& kind) {
        if (IsReturnPostcard(kind) != returnOnly)
            return true;
        if (first && firstKey)
            *firstKey = key;
        first = false;
        if (kind != previous)
            AddLine(list, kind);
        previous = kind;
        // Counts the lines in the list, not the entries visited, so repeated kinds do not use up
        // the four. The list is not cleared here, so lines it held before count too.
        stopped = firstFour && SendMessageW(list, LB_GETCOUNT, 0, 0) > 3;
        return !stopped;
    });
    // Stopping at four leaves out the fixed names. With firstFour set but only three kinds found,
    // stopped is still false and they are added.
    if (code || stopped)
        return code;
    if (!returnOnly)
        AddLine(list, u"４面付はがき");
    AddLine(list, u"市販はがき");
    return 0;
}

std::uint32_t FindPaperKey(int& key, int panel, const std::u16string& name, const std::u16string& product,
                           const std::u16string& maker, const std::u16string& makerProduct)
{
    std::u16string category;
    // On the postcard panel three names are categories of their own; any other name is looked up
    // as an entry within はがき.
    if (panel == 1)
        category = name == u"４面付はがき" || name == u"市販はがき" || name == u"市販往復はがき" ? name : u"はがき";
    else if (panel == 2)
        category = u"封筒";
    else if (panel == 3)
        category = u"タック";
    else
        return kPaperListFailed;
    const bool commercial = category == u"市販はがき" || category == u"市販往復はがき";
    const int count = PCX_DicGetCount();
    // Goes by ascending key, not display order, and the first match wins. Without a match the
    // caller's key is left as it was.
    for (int k = 0; k < count; ++k) {
        // A key without a category is an unused one between the entries.
        const auto kind = PaperText(k, kPaperCategoryItem);
        if (!kind || *kind != category)
            continue;
        const auto itemName = PaperText(k, kPaperNameItem);
        const auto itemProduct = PaperText(k, kPaperProductItem);
        if (!itemName || !itemProduct)
            return kPaperListFailed;
        bool match = false;
        // An empty text leaves its condition open, so with both empty the first entry of the
        // category matches. The exception is the label panel's product below, which must be equal
        // even when empty.
        if (commercial)
            match = (maker.empty() || *itemName == maker) && (makerProduct.empty() || *itemProduct == makerProduct);
        else if (category == u"４面付はがき")
            match = product.empty() || *itemProduct == product;
        else
            match = (name.empty() || *itemName == name) && (panel != 3 || *itemProduct == product);
        if (match) {
            key = k;
            return 0;
        }
    }
    return kPaperListFailed;
}

int MapPaperChoice(int choice, int code, int offset)
{
    // Only code 101 with offset 0 is reordered: 2 becomes 3, 3 becomes 5, 4 becomes 2 and 5
    // becomes 4. Otherwise the offset is added, so choice 2 with offset 5 gives 7.
    if (code == 101 && !offset) {
        switch (choice) {
        case 2: return 3;
        case 3: return 5;
        case 4: return 2;
        case 5: return 4;
        default: return choice;
        }
    }
    if (code == 101 || code == 201 || code == 302)
        return choice + offset;
    return -1;
}

std::wstring FormatTenths(std::int32_t tenths)
{
    // The sign is set apart because the division loses it for small values: -5 / 10 is 0, yet the
    // text must be "-0.5".
    const std::wstring sign = tenths < 0 ? L"-" : L"";
    const std::int32_t magnitude = std::abs(tenths);
    return sign + std::to_wstring(magnitude / 10) + L"." + std::to_wstring(magnitude % 10);
}

std::wstring FormatPaperSizeMm(std::int32_t width, std::int32_t height)
{
    return FormatTenths(width) + L" x " + FormatTenths(height) + L" mm";
}

std::wstring FormatLabelCount(const PcxDocumentData& data) { return LabelCountText(data.labelCounts[1], data.labelCounts[0]); }

#include "filer/ListTextClipboard.h"

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "filer/FilerEnumWnd.h"
#include "filer/core/ListRowsText.h"

namespace filer {
namespace {

std::u16string CellText(HWND list, int row, int column)
{
    std::vector<wchar_t> buffer(1024, L'\0');
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return std::u16string(buffer.data(), buffer.data() + wcslen(buffer.data()));
}

// The columns as the user sees them, left to right; a column dragged to no
// width is not seen.
std::vector<int> ShownColumns(HWND list, bool details)
{
    if (!details)
        return {0};
    const int count = Header_GetItemCount(ListView_GetHeader(list));
    if (count <= 0)
        return {0};
    std::vector<int> order(static_cast<std::size_t>(count));
    if (!ListView_GetColumnOrderArray(list, count, order.data()))
        for (int i = 0; i < count; ++i)
            order[static_cast<std::size_t>(i)] = i;
    std::vector<int> shown;
    for (int column : order)
        if (ListView_GetColumnWidth(list, column) > 0)
            shown.push_back(column);
    return shown;
}

HGLOBAL GlobalText(const void* bytes, std::size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return nullptr;
    if (void* to = GlobalLock(block)) {
        std::memcpy(to, bytes, size);
        GlobalUnlock(block);
        return block;
    }
    GlobalFree(block);
    return nullptr;
}

}  // namespace

bool CopyListRows(HWND owner, HWND list, const CFilerEnumWnd& listing, bool selectedOnly, bool details)
{
    const std::vector<int> columns = ShownColumns(list, details);
    std::vector<std::vector<std::u16string>> rows;
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        const qn::vda::FilerItem* item = listing.Item(i);
        if (!item || item->IsUp())
            continue;
        if (selectedOnly && !(ListView_GetItemState(list, i, LVIS_SELECTED) & LVIS_SELECTED))
            continue;
        std::vector<std::u16string> row;
        for (int column : columns)
            row.push_back(CellText(list, i, column));
        rows.push_back(std::move(row));
    }
    if (rows.empty())
        return false;
    const std::u16string text = ListRowsText(rows);
    const std::wstring wide(text.begin(), text.end());
    // The Shift JIS text that text-only programs take, and the UTF-16 one,
    // so that names outside Shift JIS (𠮷) reach the programs that read it.
    const int size = WideCharToMultiByte(932, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(932, 0, wide.c_str(), -1, ansi.data(), size, nullptr, nullptr);
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    bool put = false;
    if (HGLOBAL block = GlobalText(ansi.c_str(), ansi.size())) {
        put = SetClipboardData(CF_TEXT, block) != nullptr;
        if (!put)
            GlobalFree(block);
    }
    if (HGLOBAL block = GlobalText(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t))) {
        if (!SetClipboardData(CF_UNICODETEXT, block))
            GlobalFree(block);
    }
    CloseClipboard();
    return put;
}

}  // namespace filer

#include "filer/DocInfoListPane.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "filer/core/DocInfoRows.h"
#include "misc/win/WideText.h"

namespace filer {

namespace {

using qn::misc::ToWide;

enum Column { kColumnEmpty, kColumnLabel, kColumnColon, kColumnValue };
constexpr int kPadding = 12;

int TextWidth(HWND list, const std::wstring& text)
{
    return static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

}  // namespace

bool CDocInfoListPane::Create(HWND parent, int id)
{
    m_hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                             WS_CHILD | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_NOSORTHEADER,
                             0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
    if (!m_hwnd)
        return false;
    SendMessageW(m_hwnd, WM_SETFONT, SendMessageW(parent, WM_GETFONT, 0, 0), FALSE);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    for (int i = kColumnEmpty; i <= kColumnValue; ++i)
        SendMessageW(m_hwnd, LVM_INSERTCOLUMNW, WPARAM(i), reinterpret_cast<LPARAM>(&column));
    return true;
}

void CDocInfoListPane::ShowFile(const std::wstring& path)
{
    if (!m_hwnd || (path == m_path && !path.empty()))
        return;
    m_path = path;
    SendMessageW(m_hwnd, LVM_DELETEALLITEMS, 0, 0);
    const std::vector<DocInfoRow> rows = DocumentInfoRows(std::filesystem::path(path));
    int labelWidth = 0, valueWidth = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::wstring label = ToWide(rows[i].label), value = ToWide(rows[i].value);
        const std::wstring colon = rows.size() == 1 && value.empty() ? L"" : L":";  // "cannot read" stands alone
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = int(i);
        item.pszText = const_cast<wchar_t*>(L"");
        SendMessageW(m_hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        const struct {
            int column;
            const std::wstring& text;
        } cells[] = {{kColumnLabel, label}, {kColumnColon, colon}, {kColumnValue, value}};
        for (const auto& cell : cells) {
            item.iSubItem = cell.column;
            item.pszText = const_cast<wchar_t*>(cell.text.c_str());
            SendMessageW(m_hwnd, LVM_SETITEMTEXTW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        }
        labelWidth = std::max(labelWidth, TextWidth(m_hwnd, label));
        valueWidth = std::max(valueWidth, TextWidth(m_hwnd, value));
    }
    SendMessageW(m_hwnd, LVM_SETCOLUMNWIDTH, kColumnEmpty, 0);
    SendMessageW(m_hwnd, LVM_SETCOLUMNWIDTH, kColumnLabel, labelWidth + kPadding);
    SendMessageW(m_hwnd, LVM_SETCOLUMNWIDTH, kColumnColon, TextWidth(m_hwnd, L":") + kPadding);
    SendMessageW(m_hwnd, LVM_SETCOLUMNWIDTH, kColumnValue, valueWidth + kPadding);
}

void CDocInfoListPane::Clear()
{
    m_path.clear();
    if (m_hwnd)
        SendMessageW(m_hwnd, LVM_DELETEALLITEMS, 0, 0);
}

std::wstring CDocInfoListPane::Cell(int row, int column) const
{
    wchar_t text[1024] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = int(std::size(text));
    SendMessageW(m_hwnd, LVM_GETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

std::wstring CDocInfoListPane::Value(const std::wstring& label) const
{
    const int count = m_hwnd ? int(SendMessageW(m_hwnd, LVM_GETITEMCOUNT, 0, 0)) : 0;
    for (int row = 0; row < count; ++row)
        if (Cell(row, kColumnLabel) == label)
            return Cell(row, kColumnValue);
    return {};
}

}  // namespace filer

// The notice of fonts this computer does not have: the warning icon, the
// two columns splitting the list's width, one row per font with the first
// selected.
#include "card/MissingFontDialog.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "TestText.h"

namespace missing_font_test {

struct Seen {
    int columns = -1, rows = -1, client = 0, width0 = 0, width1 = 0;
    std::wstring head0, head1, cell00, cell01, cell10, cell11;
    bool firstSelected = false, firstFocused = false, fullRow = false, icon = false;
};
Seen g_seen;

std::wstring Cell(HWND list, int row, int column)
{
    wchar_t text[128] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 128;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

std::wstring Heading(HWND list, int column)
{
    wchar_t text[64] = {};
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT;
    info.pszText = text;
    info.cchTextMax = 64;
    SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
    return text;
}

BOOL CALLBACK InspectAndClose(HWND window, LPARAM)
{
    HWND list = GetDlgItem(window, CMissingFontDialog::kList);
    if (!list)
        return TRUE;
    Seen& s = g_seen;
    s.columns = static_cast<int>(SendMessageW(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)),
                                              HDM_GETITEMCOUNT, 0, 0));
    s.rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    RECT rc{};
    GetClientRect(list, &rc);
    s.client = rc.right;
    s.width0 = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
    s.width1 = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0));
    s.head0 = Heading(list, 0);
    s.head1 = Heading(list, 1);
    if (s.rows > 1) {
        s.cell00 = Cell(list, 0, 0);
        s.cell01 = Cell(list, 0, 1);
        s.cell10 = Cell(list, 1, 0);
        s.cell11 = Cell(list, 1, 1);
    }
    const LRESULT state = SendMessageW(list, LVM_GETITEMSTATE, 0, LVIS_SELECTED | LVIS_FOCUSED);
    s.firstSelected = (state & LVIS_SELECTED) != 0;
    s.firstFocused = (state & LVIS_FOCUSED) != 0;
    s.fullRow = (SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT) != 0;
    s.icon = SendDlgItemMessageW(window, CMissingFontDialog::kIcon, STM_GETICON, 0, 0) != 0;
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return FALSE;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    EnumThreadWindows(GetCurrentThreadId(), &InspectAndClose, 0);
}

Seen Open(const CFontNoticeList& list)
{
    g_seen = {};
    SetTimer(nullptr, 0, 200, &OnTimer);
    CMissingFontDialog(list).DoModal(nullptr);
    return g_seen;
}

std::wstring W(const char* utf8)
{
    const std::u16string text = pctest::U(utf8);
    return {text.begin(), text.end()};
}

TEST(MissingFontDialog, ListsEachFontWithItsReplacement)
{
    CFontNoticeList list;
    const FontNoticeRecord first{W("HG正楷書体-PRO"), W("ＭＳ 明朝")};
    const FontNoticeRecord second{W("AR P丸ゴシック体M"), W("ＭＳ Ｐゴシック")};
    ASSERT_TRUE(list.Append(0, &first));
    ASSERT_TRUE(list.Append(1, &second));
    const Seen seen = Open(list);
    EXPECT_EQ(seen.columns, 2);
    EXPECT_EQ(seen.head0, W("環境に無いフォント"));
    EXPECT_EQ(seen.head1, W("置き換えるフォント"));
    EXPECT_EQ(seen.rows, 2);
    EXPECT_EQ(seen.cell00, first.cardFont);
    EXPECT_EQ(seen.cell01, first.replacement);
    EXPECT_EQ(seen.cell10, second.cardFont);
    EXPECT_EQ(seen.cell11, second.replacement);
    EXPECT_EQ(seen.width0, seen.client - seen.client / 2) << "an odd pixel goes to the first column";
    EXPECT_EQ(seen.width1, seen.client / 2);
    EXPECT_TRUE(seen.firstSelected);
    EXPECT_TRUE(seen.firstFocused);
    EXPECT_TRUE(seen.fullRow);
    EXPECT_TRUE(seen.icon);
}

TEST(MissingFontDialog, AnEmptyListShowsTheHeadsAlone)
{
    const Seen seen = Open(CFontNoticeList{});
    EXPECT_EQ(seen.columns, 2);
    EXPECT_EQ(seen.rows, 0);
}

}  // namespace missing_font_test

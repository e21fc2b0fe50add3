// GDI wrappers and menus: point fonts from tenths of a point, 3D frames,
// GDI handle maps, update-command-UI on menu items and the recent-file
// list's menu.
#include <gtest/gtest.h>

#include <string>

#include "FwTestSupport.h"
#include "framework/FwCmdTarget.h"
#include "framework/FwGdi.h"
#include "framework/FwImageList.h"
#include "framework/FwMenu.h"
#include "framework/FwRecentFileList.h"
#include "framework/FwState.h"

namespace {

using fwtest::TestApp;

TEST(Font, PointFontSizeIsTenthsOfAPointForTheScreen) {
    CFwFont font;
    // The size is in tenths of a point: 90 is 9 points. An inch has 72 points, hence the divisor
    // 720 below; at 96 dpi MulDiv(90, 96, 720) gives 12 and lfHeight is -12. The minus sign makes
    // GDI match the character height and not the cell height.
    ASSERT_TRUE(font.CreatePointFont(90, "MS UI Gothic"));
    LOGFONTA info{};
    ASSERT_TRUE(font.GetLogFont(&info));
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(info.lfHeight, -::MulDiv(90, dpi, 720));
    EXPECT_STREQ(info.lfFaceName, "MS UI Gothic");
}

TEST(DC, Draw3dRectPutsEachColourOnItsEdges) {
    CFwDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFwBitmap bitmap;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 10;
    info.bmiHeader.biHeight = 10;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    ASSERT_TRUE(bitmap.Attach(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0)));
    CFwBitmap* old = dc.SelectObject(&bitmap);
    const COLORREF fill = RGB(1, 2, 3), light = RGB(250, 250, 250), dark = RGB(10, 20, 30);
    dc.FillSolidRect(0, 0, 10, 10, fill);
    dc.Draw3dRect(CFwRect(0, 0, 10, 10), light, dark);
    struct Probe {
        int x, y;
        COLORREF expected;
    };
    // The light colour runs along the top and left edges but stops one pixel short, at 8. The dark
    // colour owns the right and bottom edges in full, including the shared corners (9, 0) and (0,
    // 9). The probe at (1, 1) shows that the frame is one pixel thick.
    const Probe probes[] = {{0, 0, light}, {8, 0, light}, {0, 8, light}, {9, 0, dark},
                            {9, 9, dark},  {0, 9, dark},  {5, 5, fill},  {1, 1, fill}};
    for (const Probe& p : probes) {
        EXPECT_EQ(::GetPixel(dc, p.x, p.y), p.expected) << p.x << "," << p.y;
    }
    // The bitmap is declared after the DC and so is destroyed first. GDI does not delete a bitmap
    // that is still selected, so the old one has to go back before the test ends.
    dc.SelectObject(old);
}

TEST(GdiMap, OwnedObjectsArePermanentOthersTemporary) {
    TestApp app;
    CFwPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    // Kept because the map is searched by this value after DeleteObject, when the pen no longer
    // holds it. From then on it serves only as a key.
    HGDIOBJ handle = pen.m_hObject;
    EXPECT_EQ(CFwGdiObject::FromHandle(handle), &pen);
    CFwGdiObject* stock = CFwGdiObject::FromHandle(::GetStockObject(BLACK_PEN));
    ASSERT_NE(stock, nullptr);
    EXPECT_NE(stock, &pen);
    app.OnIdle(1);  // the temporary stock wrapper goes; the stock object stays
    // The stock pointer is stale after OnIdle and is not used again. The lookup goes straight to
    // the temporary map, because FromHandle would make a fresh wrapper and hide that the old one
    // was dropped.
    EXPECT_EQ(FwGetThreadState()->HandleMap(FwHandleKind::GdiObject).LookupTemporary(::GetStockObject(BLACK_PEN)),
              nullptr);
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_EQ(FwGetThreadState()->HandleMap(FwHandleKind::GdiObject).LookupPermanent(handle), nullptr);
    // Two calls give the same wrapper, so the brush is shared and callers must not delete it.
    EXPECT_EQ(CFwDC::HalftoneBrush(), CFwDC::HalftoneBrush());
    EXPECT_NE(CFwDC::HalftoneBrush()->m_hObject, nullptr);
}

TEST(ImageList, StripBitmapSplitsIntoImagesAndTheObjectIsPermanent) {
    TestApp app;
    CFwImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 4));
    EXPECT_EQ(CFwImageList::FromHandle(list), &list);
    CFwClientDC screen(nullptr);
    CFwBitmap strip;
    ASSERT_TRUE(strip.CreateCompatibleBitmap(&screen, 48, 16));
    EXPECT_EQ(strip.GetSize(), CFwSize(48, 16));
    // Add cuts the strip by the image width: 48 / 16 gives three images. It returns the index of
    // the first one added, 0 in an empty list. The pixels of the strip are never set, as only the
    // count matters.
    EXPECT_EQ(list.Add(&strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(list.GetImageCount(), 3);
    HIMAGELIST handle = list.m_hImageList;
    EXPECT_TRUE(list.DeleteImageList());
    EXPECT_EQ(FwGetThreadState()->HandleMap(FwHandleKind::ImageList).LookupPermanent(handle), nullptr);
}

// ---------------------------------------------------------------------------

CString MenuText(CFwMenu& menu, UINT position) {
    CString text;
    menu.GetMenuString(position, text, MF_BYPOSITION);
    return text;
}

TEST(MenuCmdUI, EnableCheckAndTextChangeTheItemByPosition) {
    TestApp app;
    CFwMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 10, "first");
    menu.AppendMenu(MF_STRING, 11, "second");
    CFwCmdUI ui;
    // Filled in by hand the way a menu update loop would do it: position 1 of 2 items, with the
    // command ID of that item. The three calls below find the item by m_nIndex.
    ui.m_pMenu = &menu;
    ui.m_nIndex = 1;
    ui.m_nID = 11;
    ui.m_nIndexMax = 2;
    ui.Enable(FALSE);
    ui.SetCheck(1);
    ui.SetText("renamed");
    EXPECT_TRUE(ui.m_bEnableChanged);
    UINT state = menu.GetMenuState(1, MF_BYPOSITION);
    EXPECT_TRUE(state & MF_GRAYED);
    EXPECT_TRUE(state & MF_CHECKED);
    EXPECT_STREQ(MenuText(menu, 1), "renamed");
    // Changing the text must not lose the command ID, or the item would send the wrong command.
    EXPECT_EQ(menu.GetMenuItemID(1), 11u);
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED), 0u);  // neighbour untouched
}

TEST(RecentFileMenu, EntriesReplaceThePlaceholderAndEmptyListDisablesIt) {
    TestApp app;
    char folder[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, folder);
    CFwMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 1, "Open");
    menu.AppendMenu(MF_STRING, 0xE110, "Recent files");
    menu.AppendMenu(MF_STRING, 2, "Exit");
    CFwRecentFileList list(0xE110, "Recent", "File%d", 4);

    CFwCmdUI ui;
    ui.m_pMenu = &menu;
    ui.m_nIndex = 1;
    ui.m_nID = 0xE110;
    // With no files the placeholder stays in place and is only greyed, so the count remains 3.
    list.UpdateMenu(&ui);
    EXPECT_EQ(menu.GetMenuItemCount(), 3);
    EXPECT_TRUE(menu.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED);

    list.Add("D:\\cards\\a.pcx");
    list.Add((std::string(folder) + "\\b&c.pcx").c_str());
    // UpdateMenu moves m_nIndex, so it is set back to the placeholder's position before another
    // pass.
    ui.m_nIndex = 1;
    list.UpdateMenu(&ui);
    // Two entries take the place of one placeholder: 3 - 1 + 2 = 4. The file added last comes
    // first, and its ampersand is doubled so that the menu shows it and does not take it for a
    // mnemonic.
    ASSERT_EQ(menu.GetMenuItemCount(), 4);
    EXPECT_STREQ(MenuText(menu, 1), "&1 b&&c.pcx");  // in the current folder: name only
    EXPECT_STREQ(MenuText(menu, 2), "&2 D:\\cards\\a.pcx");
    EXPECT_EQ(menu.GetMenuItemID(1), 0xE110u);
    EXPECT_EQ(menu.GetMenuItemID(2), 0xE111u);
    EXPECT_STREQ(MenuText(menu, 3), "Exit");
    EXPECT_EQ(ui.m_nIndex, 2u);  // the caller continues after the inserted items
}

}  // namespace

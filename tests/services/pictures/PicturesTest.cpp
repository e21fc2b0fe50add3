// Bitmap files read for the splash, damaged ones refused, and toolbar
// pictures mapped to the button colours.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "services/pictures/DibPicture.h"
#include "services/pictures/ToolbarBitmap.h"
#include "framework/FwFile.h"
#include "uilib/base/MappedBitmap.h"

namespace {

// Appends the value's bytes just as they lie in memory, so T must be a plain structure whose
// layout is that of the file. This holds for the bitmap headers; BITMAPFILEHEADER is packed to 14
// bytes.
template <class T>
void Put(std::vector<BYTE>& out, const T& value) {
    const auto* p = reinterpret_cast<const BYTE*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// A 4 x 2 bitmap file: 8-bit with a 2-colour table (red, blue), or 24-bit,
// or with an OS/2 core header.
enum class Kind { Palette8, Rgb24, Core8 };
// Header, colour table and pixels are built apart and joined at the end, because the file header
// needs their sizes. The 8-bit file has 14 + 40 + 8 + 8 = 70 bytes, and the damaged cases are cut
// by these offsets. clrUsed changes only the number in the header; the table keeps its two
// colours.
std::vector<BYTE> BitmapFile(Kind kind, DWORD clrUsed = 2) {
    std::vector<BYTE> info, table, bits;
    const int width = 4, height = 2;
    WORD bitCount = kind == Kind::Rgb24 ? 24 : 8;
    if (kind == Kind::Core8) {
        // The core header has no field for the number of colours, so an 8-bit file must carry all
        // 256 table entries.
        BITMAPCOREHEADER core = {sizeof(core), width, height, 1, 8};
        Put(info, core);
        // The core table holds every entry of the bit count: red, blue, then black.
        for (int i = 0; i < 256; ++i) {
            // RGBTRIPLE is ordered blue, green, red, which makes {0, 0, 255} red.
            RGBTRIPLE t = {0, 0, static_cast<BYTE>(i == 0 ? 255 : 0)};
            if (i == 1)
                t = {255, 0, 0};
            Put(table, t);
        }
    } else {
        // A positive height means that the rows are stored from the bottom up.
        BITMAPINFOHEADER header = {sizeof(header), width, height, 1, bitCount, BI_RGB, 0, 0, 0,
                                   kind == Kind::Palette8 ? clrUsed : 0, 0};
        Put(info, header);
        if (kind == Kind::Palette8) {
            Put(table, RGBQUAD{0, 0, 255, 0});  // red
            Put(table, RGBQUAD{255, 0, 0, 0});  // blue
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Row 0 of the file is the bottom row of the picture, so the blue row written first
            // appears below the red one.
            bool blue = y == 0;  // bottom row blue, top row red
            if (bitCount == 8) {
                bits.push_back(blue ? 1 : 0);
            } else {
                // 24-bit pixels are stored as blue, green, red.
                bits.push_back(blue ? 255 : 0);
                bits.push_back(0);
                bits.push_back(blue ? 0 : 255);
            }
        }
        // Each row must fill a multiple of four bytes. Rows of 4 and 12 bytes need no padding at
        // this width, but another width would.
        while (bits.size() % 4)
            bits.push_back(0);
    }
    // 0x4D42 is stored low byte first and so reads "BM" in the file.
    BITMAPFILEHEADER file = {0x4D42, 0, 0, 0, 0};
    file.bfOffBits = static_cast<DWORD>(sizeof(file) + info.size() + table.size());
    file.bfSize = static_cast<DWORD>(file.bfOffBits + bits.size());
    std::vector<BYTE> out;
    Put(out, file);
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

// The memory file reads from the caller's bytes and ends with this call. The tests go on using the
// picture after the bytes are gone, so Load must keep its own copy of what it needs.
bool Load(CDibPicture& picture, const std::vector<BYTE>& bytes) {
    CFwMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    return picture.Load(file);
}

TEST(DibPictureTest, LoadsAndDrawsEachHeaderKind) {
    for (Kind kind : {Kind::Palette8, Kind::Rgb24, Kind::Core8}) {
        SCOPED_TRACE(static_cast<int>(kind));
        CDibPicture picture;
        ASSERT_TRUE(Load(picture, BitmapFile(kind)));
        EXPECT_EQ(picture.Header()->biWidth, 4);
        // The core header is only 12 bytes in the file, yet the picture must present every kind as
        // a BITMAPINFOHEADER.
        EXPECT_EQ(picture.Header()->biSize, sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(picture.Palette() != nullptr, kind != Kind::Rgb24);
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        // The bitmap is made to suit the screen, since a fresh memory DC holds a monochrome bitmap
        // and one made to suit that would lose the colours.
        HBITMAP target = ::CreateCompatibleBitmap(screen, 10, 10);
        ::ReleaseDC(nullptr, screen);
        HGDIOBJ old = ::SelectObject(dc, target);
        // The white ground makes any pixel outside the picture recognisable.
        RECT all = {0, 0, 10, 10};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        picture.Draw(dc, 2, 3);
        // Drawn at (2, 3), the 4 x 2 picture covers x from 2 to 5 and y from 3 to 4. The pixel at
        // (6, 3) is the first to its right and must still be white.
        EXPECT_EQ(::GetPixel(dc, 2, 3), RGB(255, 0, 0)) << "top row";
        EXPECT_EQ(::GetPixel(dc, 5, 4), RGB(0, 0, 255)) << "bottom row";
        EXPECT_EQ(::GetPixel(dc, 6, 3), RGB(255, 255, 255)) << "its own size";
        ::SelectObject(dc, old);
        ::DeleteObject(target);
        ::DeleteDC(dc);
    }
}

TEST(DibPictureTest, DamagedFilesLeaveTheObjectEmpty) {
    std::vector<BYTE> good = BitmapFile(Kind::Palette8);
    // Each case departs from the good 70-byte file in one way. 10 bytes end inside the file
    // header, 30 inside the info header and 56 two bytes into the colour table. Bytes 10 and 11
    // turn the offset of the pixels into 0x7FFF, far past the end, and byte 18 is where the width
    // starts.
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"empty", {}},
        {"not BM", [&] { auto b = good; b[0] = 'X'; return b; }()},
        {"short file header", std::vector<BYTE>(good.begin(), good.begin() + 10)},
        {"short info header", std::vector<BYTE>(good.begin(), good.begin() + 30)},
        {"short colour table", std::vector<BYTE>(good.begin(), good.begin() + 56)},
        {"short bits", std::vector<BYTE>(good.begin(), good.end() - 1)},
        {"more colours than the table holds", BitmapFile(Kind::Palette8, 1000)},
        {"bits beyond the end", [&] { auto b = good; b[10] = 0xFF; b[11] = 0x7F; return b; }()},
        {"zero width", [&] { auto b = good; std::memset(&b[18], 0, 4); return b; }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDibPicture picture;
        EXPECT_FALSE(Load(picture, c.bytes));
        EXPECT_TRUE(picture.IsEmpty());
        HDC dc = ::CreateCompatibleDC(nullptr);
        picture.Draw(dc, 0, 0);  // draws nothing, does not crash
        ::DeleteDC(dc);
    }
    // A failed load after a good one empties the object.
    CDibPicture picture;
    ASSERT_TRUE(Load(picture, good));
    // cases[1] is the file that does not start with "BM", so it fails although everything after
    // the mark is intact.
    EXPECT_FALSE(Load(picture, cases[1].bytes));
    EXPECT_TRUE(picture.IsEmpty());
}

// Needs picture 130 in the test program's own resources, 24 x 24 pixels. It checks the colour
// mapping first and then the same picture in a real toolbar.
TEST(ToolbarBitmapTest, GreysBecomeTheButtonColours) {
    // Test picture 130: silver face, grey square, black centre.
    HMODULE module = ::GetModuleHandleA(nullptr);
    // Each pair is the colour to find and the colour to put there. The three new colours all
    // differ, so a pixel shows which pair was used.
    const COLORMAP map[] = {{RGB(0, 0, 0), RGB(1, 2, 3)},
                            {RGB(128, 128, 128), RGB(4, 5, 6)},
                            {RGB(192, 192, 192), RGB(7, 8, 9)}};
    HBITMAP mapped = LoadMappedBitmap(module, MAKEINTRESOURCEA(130), map, 3);
    ASSERT_NE(mapped, nullptr);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HDC screen = ::GetDC(nullptr);
    // The mapped picture is copied to a bitmap in the screen's format, and the pixels are read
    // from there.
    HBITMAP copy = ::CreateCompatibleBitmap(screen, 24, 24);
    ::ReleaseDC(nullptr, screen);
    HDC source = ::CreateCompatibleDC(nullptr);
    HGDIOBJ oldSource = ::SelectObject(source, mapped);
    HGDIOBJ old = ::SelectObject(dc, copy);
    ::BitBlt(dc, 0, 0, 24, 24, source, 0, 0, SRCCOPY);
    // One point from each area: the face at the corner, the grey square at (5, 5) and the black
    // centre at (10, 10).
    EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(7, 8, 9));
    EXPECT_EQ(::GetPixel(dc, 5, 5), RGB(4, 5, 6));
    EXPECT_EQ(::GetPixel(dc, 10, 10), RGB(1, 2, 3));
    ::SelectObject(source, oldSource);
    ::SelectObject(dc, old);
    ::DeleteDC(source);
    ::DeleteDC(dc);
    ::DeleteObject(copy);
    ::DeleteObject(mapped);
    EXPECT_EQ(LoadMappedBitmap(module, MAKEINTRESOURCEA(999), map, 3), nullptr);

    // The toolbar window class must be registered before a window of it can be created.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The window has no WS_VISIBLE and no parent, so the test shows nothing on the screen.
    HWND toolbar = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_POPUP, 0, 0, 200, 30, nullptr, nullptr,
                                     module, nullptr);
    ASSERT_NE(toolbar, nullptr);
    ::SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(8, 24));
    // With images of 8 x 24 the 24-pixel picture yields three. The result is the index of the
    // first image added, hence 0 and then 3, while a picture that does not exist gives -1.
    EXPECT_EQ(AddMappedToolbarBitmap(toolbar, 3, 130), 0);
    EXPECT_EQ(AddMappedToolbarBitmap(toolbar, 3, 130), 3) << "after the first three";
    EXPECT_EQ(AddMappedToolbarBitmap(toolbar, 3, 999), -1);
    ::DestroyWindow(toolbar);
}

}  // namespace

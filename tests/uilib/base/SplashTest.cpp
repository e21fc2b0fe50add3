/*
 * These tests drive the splash window from picture files written to a temporary folder.
 * PictureFile builds the bytes, SetSplashFile names the file, CreateSplash makes the object, and
 * ShowSplash opens the window over a frame or leaves GetSplash null when the picture cannot be
 * used. The splash is reached through free functions and so outlives a single test body, which is
 * why the fixture clears it after each test. The last test needs no window and checks how the file
 * name and colour depth are worked out.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/FwFile.h"
#include "uilib/base/QxCommandLineInfo.h"
#include "uilib/base/QxSplashWnd.h"
#include "TestSupport.h"
#include "WindowTestKit.h"

namespace {

// Stores the low bytes of value, lowest first, so 54 with width 4 becomes 36 00 00 00 in hex. The
// string must already reach at + width, and width may be at most 4 because a DWORD has no more
// bytes to shift out.
void PutLe(std::string& bytes, size_t at, DWORD value, int width) {
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// A 24-bit picture in the file form, followed by the 56-byte block.
std::string PictureFile(LONG width, LONG height, size_t cutBitsBy = 0) {
    // Bitmap rows are padded to four bytes: a width of 8 gives 192 bits, (192 + 31) / 32 = 6, so
    // 24 bytes.
    DWORD stride = ((static_cast<DWORD>(width) * 24 + 31) / 32) * 4;
    // A negative height marks a top-down bitmap, so the size uses its magnitude.
    DWORD bits = stride * static_cast<DWORD>(height < 0 ? -height : height);
    std::string bytes(14 + 40, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLe(bytes, 2, 14 + 40 + bits, 4);
    PutLe(bytes, 10, 14 + 40, 4);
    PutLe(bytes, 14, 40, 4);
    PutLe(bytes, 18, static_cast<DWORD>(width), 4);
    PutLe(bytes, 22, static_cast<DWORD>(height), 4);
    PutLe(bytes, 26, 1, 2);
    PutLe(bytes, 28, 24, 2);
    // The header above still announces the full size, so a cut picture promises more bytes than
    // the file holds. cutBitsBy must not exceed bits, or the unsigned subtraction wraps.
    bytes += std::string(bits - cutBitsBy, '\x40');
    // A cut picture gets no trailing block, since those bytes would otherwise fill the gap and
    // hide the cut.
    if (!cutBitsBy)
        bytes += std::string(CQxSplashWnd::kBlockSize, '\x01');
    return bytes;
}

class SplashTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame.CreateEx(0, FwDefaultWindowClass(), "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                   200, nullptr, nullptr));
    }
    // A failed assertion can leave a test with its splash still up, so it is removed here before
    // the frame it was shown over.
    void TearDown() override {
        HideSplash();
        CreateSplash(FALSE);
        frame.DestroyWindow();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        pctest::WriteFileBytes(dir / name, bytes);
        return (dir / name).string();
    }
    // Messages have to be pumped while waiting, because a window timer is delivered through the
    // message loop.
    static bool PumpUntilGone(DWORD milliseconds) {
        return pctest::PumpUntil([] { return GetSplash() == nullptr; }, milliseconds);
    }
    pctest::TempDir dir;
    CFwWnd frame;
};

TEST_F(SplashTest, ShownOverTheFrameAndGoneWhenHidden) {
    SetSplashFile(Write("APP.TBL", PictureFile(40, 30)).c_str());
    ASSERT_NE(CreateSplash(TRUE), nullptr);
    ShowSplash(&frame);
    ASSERT_NE(GetSplash(), nullptr);
    // The handle is copied now because GetSplash returns null once the splash is hidden.
    HWND splash = GetSplash()->m_hWnd;
    ASSERT_TRUE(::IsWindowVisible(splash));
    RECT rc;
    ::GetWindowRect(splash, &rc);
    EXPECT_EQ(rc.right - rc.left, 40);
    EXPECT_EQ(rc.bottom - rc.top, 30);
    // The file stays open for exclusive use while the picture shows.
    HANDLE other = ::CreateFileA((dir / "APP.TBL").string().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    // The second open asks just for reading and shares reading, so its failure shows that the
    // splash shares neither.
    EXPECT_EQ(other, INVALID_HANDLE_VALUE);
    if (other != INVALID_HANDLE_VALUE)
        ::CloseHandle(other);
    HideSplash();
    EXPECT_EQ(GetSplash(), nullptr);
    EXPECT_FALSE(::IsWindow(splash));
}

TEST_F(SplashTest, ClosesItselfAfterItsTimer) {
    SetSplashFile(Write("APP.TBL", PictureFile(8, 8)).c_str());
    CreateSplash(TRUE);
    ShowSplash(&frame);
    ASSERT_NE(GetSplash(), nullptr);
    EXPECT_TRUE(PumpUntilGone(5000));
}

TEST_F(SplashTest, NoLogoOrABadPictureShowsNothing) {
    CQxCommandLineInfo info;
    // The parsed result goes straight into CreateSplash, where a null return shows that the switch
    // turned the splash off.
    BOOL show = info.ParseParameter("nologo", TRUE, TRUE);
    EXPECT_EQ(CreateSplash(show), nullptr);
    ShowSplash(&frame);
    EXPECT_EQ(GetSplash(), nullptr);

    // The cut 8 by 8 picture has 187 of its 192 bytes. The huge one has its width at offset 18
    // overwritten with 0x7FFFFFFF, so width times 24 no longer fits in 32 bits.
    struct Case {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"missing", ""},
        {"cut short", PictureFile(8, 8, 5)},
        {"not a bitmap", std::string(200, 'x')},
        {"huge", PictureFile(1, 1).replace(18, 4, std::string("\xFF\xFF\xFF\x7F", 4))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string path = (dir / "BAD.TBL").string();
        // Empty bytes stand for a file that must not exist, so a leftover one is deleted.
        if (c.bytes.empty())
            ::DeleteFileA(path.c_str());
        else
            Write("BAD.TBL", c.bytes);
        SetSplashFile(path.c_str());
        // Creation succeeds even for a bad file; the failure shows after ShowSplash, when
        // GetSplash is null.
        ASSERT_NE(CreateSplash(TRUE), nullptr);
        ShowSplash(&frame);
        EXPECT_EQ(GetSplash(), nullptr);
    }
}

TEST(SplashFileTest, NamesAndDisplayDepth) {
    EXPECT_STREQ(GetSplashFileName("C:\\Prog", "PORTACD", FALSE), "C:\\Prog\\PORTACD.TBL");
    // The 16 is fitted into an eight-character name: PORTACD loses its last letter, while the
    // shorter APP keeps all of its letters. A folder that already ends in a backslash does not get
    // a second one.
    EXPECT_STREQ(GetSplashFileName("C:\\Prog\\", "PORTACD", TRUE), "C:\\Prog\\PORTAC16.TBL");
    EXPECT_STREQ(GetSplashFileName("C:\\Prog", "APP", TRUE), "C:\\Prog\\APP16.TBL");
    struct Case {
        int rasterCaps, sizePalette, numColors, bitsPixel, planes, bits;
    } cases[] = {
        {RC_PALETTE, 256, 0, 8, 1, 8}, {RC_PALETTE, 16, 0, 4, 1, 4}, {RC_PALETTE, 2, 0, 1, 1, 1},
        {0, 0, -1, 32, 1, 24},         {0, 0, 16, 4, 1, 4},          {0, 0, 16, 1, 4, 4},
        {0, 0, 2, 1, 1, 1},            {0, 0, 256, 8, 1, 8},
    };
    // Palette devices are judged by palette size, so 256 entries give 8 bits. Otherwise the colour
    // count decides: 16 colours give 4 bits both as 4x1 and as 1x4, and -1 gives 24 even at 32
    // bits per pixel.
    for (const Case& c : cases)
        EXPECT_EQ(DisplayBitsFromCaps(c.rasterCaps, c.sizePalette, c.numColors, c.bitsPixel, c.planes), c.bits)
            << c.numColors << " " << c.bitsPixel << "x" << c.planes;
}

}  // namespace

// The background screen's title-row animation: the frames of its file played
// in turn in their own colours, the strip's first colour left see-through;
// a file that is missing, is no bitmap or holds no whole frame plays nothing
// and leaves the place empty.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "services/panes/AnimatedPicture.h"

namespace {

// FrameStrip puts this colour at the strip's first pixel, from which the see-through colour is
// taken. No frame colour used below equals it, so a pixel of it on the screen can only be ring
// that was painted by mistake.
constexpr COLORREF kClear = RGB(255, 0, 255);

// A 24-bit bitmap of frames side by side, each side x side: a one-pixel ring
// of the see-through colour round a square of the frame's own colour.
std::string FrameStrip(int side, const std::vector<COLORREF>& colours, int extraWidth = 0) {
    const int width = side * static_cast<int>(colours.size()) + extraWidth;
    // Rows of a bitmap are padded to a multiple of four bytes. Three frames of 12 make 36 pixels
    // and 108 bytes, which need no padding; 5 pixels would go from 15 bytes to 16.
    const int stride = (width * 3 + 3) & ~3;
    // 54 is the 14-byte file header plus the 40-byte info header. The zero fill also sets the
    // header fields not written below, among them the compression, where 0 means plain pixels.
    std::string bytes(54 + static_cast<std::size_t>(stride * side), '\0');
    // Writes the low byte first, as the format wants, and byte by byte because offsets such as 2
    // and 10 are not aligned for a 32-bit store.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B', bytes[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    // A positive height stores the bottom row first. The picture is the same upside down, so the
    // loop below need not turn y round.
    put32(22, static_cast<std::uint32_t>(side));
    bytes[26] = 1, bytes[28] = 24;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < width; ++x) {
            const int frame = x / side, fx = x % side;
            // Columns past the last frame count as ring. With no colours at all this first test is
            // true for every column, so the empty vector is never indexed.
            const bool ring = frame >= static_cast<int>(colours.size()) || fx == 0 || fx == side - 1 || y == 0 ||
                              y == side - 1;
            const COLORREF c = ring ? kClear : colours[static_cast<std::size_t>(frame)];
            const std::size_t at = 54 + static_cast<std::size_t>(y * stride + x * 3);
            // A 24-bit pixel is stored blue, green, red.
            bytes[at] = static_cast<char>(GetBValue(c));
            bytes[at + 1] = static_cast<char>(GetGValue(c));
            bytes[at + 2] = static_cast<char>(GetRValue(c));
        }
    return bytes;
}

// Each test gets a visible host window with a 40 x 40 child, and the animation is attached to that
// child. TearDown destroys the windows before the members go, so the animation must bear outliving
// the window it draws in.
class CornerAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        host = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 40, 40, 120, 80, nullptr, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
        place = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, host, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(place, nullptr);
        ASSERT_TRUE(animation.Attach(place));
    }
    void TearDown() override { ::DestroyWindow(host); }

    std::wstring Write(const wchar_t* name, const std::string& bytes) {
        const std::filesystem::path file = dir.path() / std::filesystem::path(name);
        pctest::WriteFileBytes(file, bytes);
        return file.wstring();
    }
    // Messages are pumped first so that pending paints and timers are handled before the capture.
    // In a 12-pixel frame the sample is taken at (6, 6), well inside the ring.
    COLORREF Middle() {
        pctest::PumpFor(30);
        const pctest::Capture shown = pctest::CaptureClient(place);
        return shown.At(shown.width / 2, shown.height / 2);
    }

    pctest::TempDir dir;
    HWND host = nullptr, place = nullptr;
    CAnimatedPicture animation;
};

TEST_F(CornerAnimation, TheFramesArePlayedInTurnWithTheirRingLeftSeeThrough) {
    const std::vector<COLORREF> colours = {RGB(230, 40, 30), RGB(40, 200, 40), RGB(30, 40, 220)};
    ASSERT_TRUE(animation.SetFile(Write(L"年賀の動き.tbl", FrameStrip(12, colours))));
    EXPECT_EQ(animation.FrameCount(), 3);
    RECT size{};
    ::GetClientRect(place, &size);
    // The child was made 40 x 40 and the strip is 36 x 12, so 12 shows that the place was fitted
    // to one frame and not to the whole strip.
    EXPECT_EQ(size.right, 12) << "the place takes one frame's size";
    EXPECT_EQ(size.bottom, 12);
    // The first frame must already show before Start is called.
    EXPECT_EQ(Middle(), colours[0]);
    animation.Start();
    // Each frame comes in its turn, and after the last the first again.
    for (int step : {1, 2, 0, 1})
        EXPECT_TRUE(pctest::WaitUntil([&] { return Middle() == colours[static_cast<std::size_t>(step)]; }, 3000))
            << "frame " << step;
    // The corner is a ring pixel in every frame, so it does not matter which one is showing when
    // the capture is taken.
    const pctest::Capture shown = pctest::CaptureClient(place);
    EXPECT_NE(shown.At(0, 0), kClear) << "the ring is not painted";
    EXPECT_EQ(shown.At(0, 0), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(CornerAnimation, AFileWithoutAWholeFramePlaysNothing) {
    const struct {
        const char* what;
        std::string bytes;
        bool write;
    } cases[] = {
        {"missing", "", false},
        {"not a bitmap", "謹賀新年 これは絵ではありません", true},
        {"empty", "", true},
        {"narrower than high", FrameStrip(12, {}, 8), true},
    };
    for (const auto& c : cases) {
        // The missing case uses a name that no case writes, so a file left by another case cannot
        // be found in its place.
        const std::wstring path = c.write ? Write(L"動き.tbl", c.bytes) : (dir.path() / L"ない.tbl").wstring();
        EXPECT_FALSE(animation.SetFile(path)) << c.what;
        EXPECT_EQ(animation.FrameCount(), 0) << c.what;
        animation.Start();
        // Three frame delays give a timer started by mistake the time to move the frame number
        // away from 0.
        pctest::PumpFor(3 * CAnimatedPicture::kFrameDelay);
        EXPECT_EQ(animation.CurrentFrame(), 0) << c.what;
        EXPECT_EQ(Middle(), ::GetSysColor(COLOR_BTNFACE)) << c.what << ": the place stays empty";
    }
}

}  // namespace

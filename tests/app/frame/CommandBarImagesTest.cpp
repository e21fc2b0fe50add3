// The command bar's composed pictures: each state on its own background, the
// pressed picture sunk by a pixel, the disabled one in greys, and each
// composed once.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/frame/CommandBarImages.h"

namespace barimages {

// Checks composed toolbar pictures by asking an image store for a bitmap by name, backdrop and
// state, reading it back through Pixels and comparing colours. Each test builds its own store, so
// nothing composed in one is seen by the next. Handles are compared as well as pixels: asking
// again with the same arguments must give the same handle. The named bitmaps are looked up in the
// test program's own module, so they have to be linked into it.
constexpr SIZE kButton{40, 40};

// A composed picture's pixels as 0x00RRGGBB, top row first.
std::vector<std::uint32_t> Pixels(HBITMAP bitmap, SIZE size = kButton) {
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = size.cx;
    // A negative height asks for the top row first; with a positive one index 0 would be the
    // bottom left corner.
    header.bmiHeader.biHeight = -size.cy;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(size.cx * size.cy));
    HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(size.cy), pixels.data(), &header, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return rows == size.cy ? pixels : std::vector<std::uint32_t>{};
}

// True when red, green and blue are equal. The plain face 0xECE9E2 is not grey by this test, so
// background pixels must be excluded before counting coloured ones.
bool Grey(std::uint32_t p) { return ((p >> 16) & 0xFF) == ((p >> 8) & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF); }

struct StateCase {
    CCommandBarImages::Backdrop backdrop;
    CCommandBarImages::State state;
    std::uint32_t background;  // 0x00RRGGBB
    bool greyed;
};

// A disabled mode button falls back to the plain face, and the fixed mode backdrop keeps its
// normal colour when hot or pressed.
const StateCase kStates[] = {
    {CCommandBarImages::kPlainBackdrop, CCommandBarImages::kNormal, 0xECE9E2, false},
    {CCommandBarImages::kPlainBackdrop, CCommandBarImages::kHot, 0xCCE2FA, false},
    {CCommandBarImages::kPlainBackdrop, CCommandBarImages::kPressed, 0xA0C4EC, false},
    {CCommandBarImages::kPlainBackdrop, CCommandBarImages::kDisabled, 0xECE9E2, true},
    {CCommandBarImages::kModeBackdrop, CCommandBarImages::kNormal, 0xF0E4C4, false},
    {CCommandBarImages::kModeBackdrop, CCommandBarImages::kHot, 0xFCECB4, false},
    {CCommandBarImages::kModeBackdrop, CCommandBarImages::kPressed, 0xE2CA92, false},
    {CCommandBarImages::kModeBackdrop, CCommandBarImages::kDisabled, 0xECE9E2, true},
    {CCommandBarImages::kFixedModeBackdrop, CCommandBarImages::kHot, 0xF0E4C4, false},
    {CCommandBarImages::kFixedModeBackdrop, CCommandBarImages::kPressed, 0xF0E4C4, false},
};

}  // namespace barimages

TEST(CommandBarImages, EachStateStandsOnItsBackground) {
    using namespace barimages;
    CCommandBarImages images(::GetModuleHandleA(nullptr), kButton);
    const std::vector<std::uint32_t> normal = Pixels(images.Get("TB32SAVECARD", CCommandBarImages::kPlainBackdrop, CCommandBarImages::kNormal));
    ASSERT_EQ(normal.size(), static_cast<size_t>(kButton.cx * kButton.cy));
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(testing::Message() << c.backdrop << "/" << c.state);
        HBITMAP bitmap = images.Get("TB32SAVECARD", c.backdrop, c.state);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(images.Get("TB32SAVECARD", c.backdrop, c.state), bitmap) << "composed once";
        const std::vector<std::uint32_t> pixels = Pixels(bitmap);
        ASSERT_EQ(pixels.size(), normal.size());
        // The corner stands for the background, so a picture must leave its top left pixel
        // uncovered. The mask drops the unused high byte.
        EXPECT_EQ(pixels[0] & 0xFFFFFF, c.background);
        int picture = 0, coloured = 0;
        for (const std::uint32_t p : pixels) {
            picture += (p & 0xFFFFFF) != c.background;
            // Only picture pixels count here, since the backgrounds themselves are tinted.
            coloured += (p & 0xFFFFFF) != c.background && !Grey(p);
        }
        EXPECT_GT(picture, 100) << "the picture is on it";
        if (c.greyed)
            EXPECT_EQ(coloured, 0);
        else
            EXPECT_GT(coloured, 0);
    }
}

TEST(CommandBarImages, APressedPictureSinksAPixelAndAMissingOneIsNone) {
    using namespace barimages;
    CCommandBarImages images(::GetModuleHandleA(nullptr), kButton);
    const auto plain = CCommandBarImages::kPlainBackdrop;
    const std::vector<std::uint32_t> normal = Pixels(images.Get("TB32SAVECARD", plain, CCommandBarImages::kNormal));
    const std::vector<std::uint32_t> pressed = Pixels(images.Get("TB32SAVECARD", plain, CCommandBarImages::kPressed));
    ASSERT_FALSE(normal.empty());
    ASSERT_FALSE(pressed.empty());
    int same = 0, differ = 0;
    // Stops one short in both directions because the pressed pixel is read one further right and
    // down; the last row and column have no counterpart.
    for (int y = 0; y + 1 < kButton.cy; ++y)
        for (int x = 0; x + 1 < kButton.cx; ++x) {
            const std::uint32_t n = normal[static_cast<size_t>(y * kButton.cx + x)] & 0xFFFFFF;
            // Face pixels are skipped because the pressed background has another colour; only the
            // picture itself can match.
            if (n == 0xECE9E2)
                continue;
            // For x 12, y 10, normal index 412 is compared with pressed index 453.
            const std::uint32_t p = pressed[static_cast<size_t>((y + 1) * kButton.cx + x + 1)] & 0xFFFFFF;
            (n == p ? same : differ) += 1;
        }
    EXPECT_GT(same, 100);
    // One pixel blended with its background would already differ here, so the picture's edges must
    // be hard.
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(images.Get("TB32NOSUCHPICTURE", plain, CCommandBarImages::kNormal), nullptr);
}

// A picture between the buttons keeps its own width at the button's height,
// its silver showing the face, and is kept apart from a button's picture of
// the same name.
TEST(CommandBarImages, APictureBetweenTheButtonsKeepsItsOwnWidth) {
    using namespace barimages;
    CCommandBarImages images(::GetModuleHandleA(nullptr), kButton);
    const auto plain = CCommandBarImages::kPlainBackdrop;
    HBITMAP own = images.Get("TB32DIVIDER", plain, CCommandBarImages::kNormal, CCommandBarImages::kOwnWidth);
    HBITMAP boxed = images.Get("TB32DIVIDER", plain, CCommandBarImages::kNormal);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(boxed, nullptr);
    // The same name, backdrop and state must not share one stored bitmap across the two width
    // modes.
    EXPECT_NE(own, boxed);
    BITMAP ownInfo{}, boxedInfo{};
    ::GetObjectA(own, sizeof ownInfo, &ownInfo);
    ::GetObjectA(boxed, sizeof boxedInfo, &boxedInfo);
    // Two fifths of a 40 pixel button, so 16.
    EXPECT_EQ(ownInfo.bmWidth, 2 * kButton.cx / 5);
    EXPECT_EQ(ownInfo.bmHeight, kButton.cy);
    EXPECT_EQ(boxedInfo.bmWidth, kButton.cx);
    EXPECT_EQ(images.Get("TB32DIVIDER", plain, CCommandBarImages::kNormal, CCommandBarImages::kOwnWidth), own);
    // Its corner is the face; its groove runs down its middle.
    const std::vector<std::uint32_t> pixels = Pixels(own, SIZE{ownInfo.bmWidth, ownInfo.bmHeight});
    ASSERT_FALSE(pixels.empty());
    // Steps by the picture's own width, 16, not the button's 40.
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * ownInfo.bmWidth + x)] & 0xFFFFFF; };
    EXPECT_EQ(at(0, 0), 0xECE9E2u);
    const int middle = ownInfo.bmWidth / 2;
    // With a width of 16 the middle is 8: the dark line is column 7 and the white one column 8.
    EXPECT_EQ(at(middle - 1, 6), 0x96928Au);
    EXPECT_EQ(at(middle, 6), 0xFFFFFFu);
}

// Thumbnails read through a library's pack: small boxes take the packed
// copy, larger ones the file itself; a file the pack does not hold, a pack
// replaced while held and a damaged pack are read as they should be.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "controls/list/ThumbnailLoader.h"
#include "controls/list/ThumbnailPackFile.h"
#include "controls/list/core/PlainBitmap.h"
#include "controls/list/core/ThumbnailPack.h"

namespace {

namespace fs = std::filesystem;

// A plain bitmap of one colour (blue, green, red).
std::vector<std::uint8_t> Plain(int width, int height, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    std::vector<std::uint8_t> rows;
    for (int i = 0; i < width * height; ++i)
        rows.insert(rows.end(), {b, g, r});
    return PlainBitmapFile(width, height, rows.data(), static_cast<std::size_t>(width) * 3);
}

void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The colour at the middle of the thumbnail of path in a square box.
COLORREF MiddleOf(const fs::path& path, int box) {
    const QxThumbnail thumb = LoadThumbnail(path.wstring(), box, box, RGB(255, 255, 255));
    if (!thumb.bitmap)
        return CLR_INVALID;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, thumb.bitmap);
    const COLORREF colour = ::GetPixel(dc, thumb.width / 2, thumb.height / 2);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(thumb.bitmap);
    return colour;
}

class ThumbnailPackFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("thumbnail-pack-" + std::to_string(::GetCurrentProcessId()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        ForgetThumbnailPack();
    }
    void TearDown() override {
        ForgetThumbnailPack();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
};

constexpr COLORREF kVermilion = RGB(230, 60, 30), kIndigo = RGB(20, 40, 110), kPine = RGB(30, 110, 60),
                   kGold = RGB(220, 180, 40);

TEST_F(ThumbnailPackFile, SmallBoxesTakeThePackedCopyLargerOnesTheFile) {
    // The card's own thumbnail is vermilion, its packed copy indigo (a pack
    // always holds the same picture: the colours tell which was read).
    Write(folder / "nenga-01.bmp", Plain(224, 150, 30, 60, 230));
    Write(folder / "nenga-02.bmp", Plain(224, 150, 60, 110, 30));
    Write(folder / kThumbnailPackName, WriteThumbnailPack(112, {{u"NENGA-01.BMP", Plain(112, 75, 110, 40, 20)}}));
    const struct {
        const char* file;
        int box;
        COLORREF expected;
    } cases[] = {
        {"nenga-01.bmp", 64, kIndigo},    {"nenga-01.bmp", 96, kIndigo},  {"nenga-01.bmp", 112, kIndigo},
        {"nenga-01.bmp", 113, kVermilion}, {"nenga-01.bmp", 224, kVermilion},
        {"nenga-02.bmp", 96, kPine},  // not in the pack
        {"nenga-01.bmp", 96, kIndigo},    // and back to the pack
    };
    for (const auto& c : cases)
        EXPECT_EQ(MiddleOf(folder / c.file, c.box), c.expected) << c.file << " in a box of " << c.box;
}

TEST_F(ThumbnailPackFile, APackReplacedOrDamagedIsReadAsItIsNow) {
    Write(folder / "nenga-01.bmp", Plain(224, 150, 30, 60, 230));
    Write(folder / kThumbnailPackName, WriteThumbnailPack(112, {{u"nenga-01.bmp", Plain(112, 75, 110, 40, 20)}}));
    ASSERT_EQ(MiddleOf(folder / "nenga-01.bmp", 96), kIndigo);
    // Written anew while this thread holds it open (a larger entry: another size).
    Write(folder / kThumbnailPackName, WriteThumbnailPack(112, {{u"nenga-01.bmp", Plain(112, 76, 40, 180, 220)}}));
    EXPECT_EQ(MiddleOf(folder / "nenga-01.bmp", 96), kGold);
    // Cut inside its entry: the file is read instead.
    std::vector<std::uint8_t> cut = WriteThumbnailPack(112, {{u"nenga-01.bmp", Plain(112, 75, 110, 40, 20)}});
    cut.resize(cut.size() - 10);
    Write(folder / kThumbnailPackName, cut);
    EXPECT_EQ(MiddleOf(folder / "nenga-01.bmp", 96), kVermilion);
    // Taken away: the file.
    ForgetThumbnailPack();
    fs::remove(folder / kThumbnailPackName);
    EXPECT_EQ(MiddleOf(folder / "nenga-01.bmp", 96), kVermilion);
}

}  // namespace

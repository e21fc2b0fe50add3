// The customer barcode drawn into a 600 dpi bitmap and read back bar by bar
// from its pixels, as a sorting machine would: the kinds of the bars, and
// their pitch, width and heights against Japan Post's sizes.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "WindowTestKit.h"
#include "cardcontrols/win/CustomerBarcodePainter.h"

using namespace qn::ctl;

namespace {

constexpr int kDpi = 600;
constexpr double kPixelsPerMm = kDpi / 25.4;
constexpr double kTolerance = 0.05;  // mm

// A white 32-bit top-down bitmap with the barcode drawn at (margin, margin).
class BarcodeBitmap {
public:
    BarcodeBitmap(const std::vector<Bar>& bars, int postSize) {
        const BarGeometry g = BarGeometry::ForPostSize(postSize);
        width = static_cast<int>(g.TotalWidth() / 100 * kPixelsPerMm) + 2 * kMargin;
        height = static_cast<int>(g.longHeight / 100 * kPixelsPerMm) + 2 * kMargin;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        dc = ::CreateCompatibleDC(nullptr);
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        old = ::SelectObject(dc, bitmap);
        RECT all{0, 0, width, height};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        PaintCustomerBarcode(dc, bars, g, POINT{kMargin, kMargin}, kPixelsPerMm, kPixelsPerMm);
        ::GdiFlush();
    }
    ~BarcodeBitmap() {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    bool Ink(int x, int y) const { return (bits[y * width + x] & 0xFFFFFF) == 0; }
    pctest::Capture AsCapture() const {
        pctest::Capture c;
        c.width = width;
        c.height = height;
        c.pixels.assign(bits, bits + width * height);
        return c;
    }

    static constexpr int kMargin = 40;
    int width = 0, height = 0;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    DWORD* bits = nullptr;
};

struct ReadBar {
    int left, right, top, bottom;  // pixels, inclusive
};

// The bars as runs of inked columns, each with its inked rows.
std::vector<ReadBar> ReadBars(const BarcodeBitmap& b) {
    std::vector<ReadBar> bars;
    bool inBar = false;
    for (int x = 0; x < b.width; ++x) {
        int top = -1, bottom = -1;
        for (int y = 0; y < b.height; ++y)
            if (b.Ink(x, y)) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        if (top >= 0 && !inBar)
            bars.push_back({x, x, top, bottom});
        if (top >= 0) {
            bars.back().right = x;
            bars.back().top = std::min(bars.back().top, top);
            bars.back().bottom = std::max(bars.back().bottom, bottom);
        }
        inBar = top >= 0;
    }
    return bars;
}

// A bar's kind from where it reaches: the symbol's top, its bottom, both or neither.
std::string Decode(const std::vector<ReadBar>& bars) {
    int top = INT_MAX, bottom = 0;
    for (const ReadBar& r : bars) {
        top = std::min(top, r.top);
        bottom = std::max(bottom, r.bottom);
    }
    std::string kinds;
    for (const ReadBar& r : bars) {
        const bool up = r.top <= top + 2, down = r.bottom >= bottom - 2;
        kinds.push_back(up && down ? '1' : up ? '2' : down ? '3' : '4');
    }
    return kinds;
}

double Mm(double pixels) { return pixels / kPixelsPerMm; }

struct PublishedCase {
    const char* label;
    std::u16string_view data;
    int postSize;
};

class DrawnBarcode : public testing::TestWithParam<PublishedCase> {};

TEST_P(DrawnBarcode, ReadsBackAtJapanPostsSizes) {
    const PublishedCase& c = GetParam();
    const std::vector<Bar> bars = EncodeCustomerBarcode(c.data);
    ASSERT_EQ(bars.size(), kBarcodeBars);
    const BarcodeBitmap bitmap(bars, c.postSize);
    if (c.postSize == 100)
        pctest::SaveScreenshot(bitmap.AsCapture(), std::string("card-editing-barcode-") + c.label);
    const std::vector<ReadBar> read = ReadBars(bitmap);
    ASSERT_EQ(read.size(), kBarcodeBars) << "bars run together or fell apart";
    EXPECT_EQ(Decode(read), BarPattern(bars));

    const double scale = c.postSize / 100.0;
    // The pitch between neighbours, and over the whole symbol.
    for (std::size_t i = 1; i < read.size(); ++i) {
        const double pitch = Mm((read[i].left + read[i].right) / 2.0 - (read[i - 1].left + read[i - 1].right) / 2.0);
        EXPECT_NEAR(pitch, 1.2 * scale, 2 * kTolerance) << "bar " << i;
    }
    const double mean = Mm((read.back().left + read.back().right - read[0].left - read[0].right) / 2.0) / 66;
    EXPECT_NEAR(mean, 1.2 * scale, kTolerance);
    const std::string kinds = Decode(read);
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_NEAR(Mm(read[i].right - read[i].left + 1), 0.6 * scale, kTolerance) << "bar " << i;
        const double tall = kinds[i] == '1' ? 3.6 : kinds[i] == '4' ? 1.2 : 2.4;
        EXPECT_NEAR(Mm(read[i].bottom - read[i].top + 1), tall * scale, kTolerance) << "bar " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Published, DrawnBarcode,
                         testing::Values(PublishedCase{"chiba", u"26300233-30-8-403", 100},
                                         PublishedCase{"taito", u"11000165-6-3-10", 100},
                                         PublishedCase{"kamagaya", u"27301023-20-5B604", 100},
                                         PublishedCase{"nirasaki8pt", u"4070033400", 80},
                                         PublishedCase{"sapporo115", u"06500068-10", 115}),
                         [](const testing::TestParamInfo<PublishedCase>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace

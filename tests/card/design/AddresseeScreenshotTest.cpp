// Three addressee sides filled from records, shown by the card view control
// in a small host window: saved as screenshots, and checked where it
// matters: vertical columns where the frames are, ink in the postal boxes
// and in the first cell of each column.
#include <gtest/gtest.h>

#include <string>

#include "AddresseeSideFixture.h"
#include "WindowTestKit.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/win/CardViewControl.h"
#include "layout/win/GdiFontMetrics.h"

using addresseetest::AddresseeSide;
using addresseetest::Items;

namespace {

HWND MakeHost() {
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"AddresseeSideHost";
        return RegisterClassW(&wc);
    }();
    return atom ? CreateWindowExW(0, L"AddresseeSideHost", L"addressee side", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 420,
                                  600, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)
                : nullptr;
}

bool HasInk(const pctest::Capture& capture, const RECT& rc) {
    for (int y = std::max(0L, rc.top); y < std::min<LONG>(capture.height, rc.bottom); ++y)
        for (int x = std::max(0L, rc.left); x < std::min<LONG>(capture.width, rc.right); ++x) {
            const COLORREF c = capture.At(x, y) & 0xFFFFFF;
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100)
                return true;
        }
    return false;
}

struct SideCase {
    const char* name;
    Items items;
    int tab;
    bool sender;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class AddresseeScreenshot : public ::testing::TestWithParam<SideCase> {
protected:
    void SetUp() override { qn::pcx::text::InstallGdiMetrics(); }
    void TearDown() override { qn::pcx::text::SetEngineMetrics(nullptr); }
};

TEST_P(AddresseeScreenshot, ColumnsStandWhereTheFramesAre) {
    const SideCase& c = GetParam();
    HWND host = MakeHost();
    ASSERT_TRUE(host) << GetLastError();
    AddresseeSide side;
    if (c.sender) {
        side.sender.fields[{0, 0}] = L"4600008";
        side.sender.fields[{1, 0}] = L"愛知県名古屋市中区栄3-15-33";
        side.sender.fields[{5, 0}] = L"岡田　直樹";
        side.binding->OnUpdate(kHintSenderChanged, nullptr);
    }
    side.Fill(side.AddRecord(c.items, c.tab));
    PcxDocumentData* data = PCX_GetDocumentData(side.Doc());
    data->zoomByPercent = 1;
    data->zoomPercent = 100;
    data->frameLinesShown = 1;

    auto* control = qn::pcx::CardViewControl::Create(host, {0, 0, 420, 600}, 100, WS_VISIBLE);
    ASSERT_TRUE(control);
    ASSERT_EQ(PCX_AttachZuri(side.Doc(), static_cast<IDispatch*>(control)), 1);
    ShowWindow(host, SW_SHOWNOACTIVATE);
    UpdateWindow(control->View().Window());
    pctest::PumpFor(100);
    const pctest::Capture capture = pctest::CaptureClient(control->View().Window());
    pctest::SaveScreenshot(capture, std::string("addressee-") + c.name);

    const qn::pcx::PaintScale scale = control->View().Scale();
    // Every column of the address, name and sender frames is vertical, lies
    // in its frame and has ink in its first cell.
    for (int type : {1, 2, 3}) {
        const int area = side.AreaOf(type);
        if (area < 0)
            continue;
        const PcxRect frame = PCX_GetAreaData(side.Doc(), area)->rect;
        for (int kind = 1; kind <= 6; ++kind)
            for (int index = 0; index < 5; ++index)
                for (const qn::pcx::GlyphRun* run : side.Runs(type, kind, index)) {
                    SCOPED_TRACE(testing::Message() << "frame " << type << " (" << kind << ", " << index << ")");
                    EXPECT_TRUE(run->vertical);
                    const PcxRect b = run->Bounds();
                    EXPECT_GE(b.left, frame.left);
                    EXPECT_LE(b.right, frame.right);
                    const qn::pcx::Glyph& g = run->glyphs.front();
                    const RECT cell{scale.X(g.x), scale.Y(g.y), scale.X(g.x + g.width), scale.Y(g.y + g.height)};
                    EXPECT_TRUE(HasInk(capture, cell)) << "no ink in the first cell";
                }
    }
    // The address stands right of the name, the sender left of it.
    const PcxRect address = PCX_GetAreaData(side.Doc(), side.AreaOf(1))->rect;
    const PcxRect name = PCX_GetAreaData(side.Doc(), side.AreaOf(2))->rect;
    EXPECT_GE(address.left, name.right);
    if (c.sender) {
        EXPECT_LE(PCX_GetAreaData(side.Doc(), side.AreaOf(3))->rect.right, name.left);
    }
    // Each digit of the postal code is inked inside its box.
    for (const qn::pcx::GlyphRun* run : side.Runs(0, 0, 0))
        for (const qn::pcx::Glyph& g : run->glyphs) {
            const RECT cell{scale.X(g.x), scale.Y(g.y), scale.X(g.x + g.width), scale.Y(g.y + g.height)};
            EXPECT_TRUE(HasInk(capture, cell)) << "no ink for postal digit " << static_cast<char>(g.ch);
        }
    DestroyWindow(host);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, AddresseeScreenshot,
    ::testing::Values(
        SideCase{"home",
                 {{14, u"山田　太郎"}, {16, u"様"}, {33, u"100-0001"}, {34, u"東京都千代田区千代田1-1"}},
                 11,
                 false},
        SideCase{"joint-names",
                 addresseetest::With(addresseetest::kFamilyOfFive, {{33, u"510-0822"},
                                                                    {34, u"三重県四日市市芝田1-2-3"},
                                                                    {35, u"グランドメゾン301号"}}),
                 11,
                 true},
        SideCase{"company",
                 {{46, u"(株)山本製作所"},
                  {47, u"営業部"},
                  {49, u"530-0001"},
                  {50, u"大阪府大阪市北区梅田1-2-3"},
                  {51, u"ＡＢＣビル2Ｆ"}},
                 12,
                 true}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '-')
                ch = '_';
        return name;
    });

}  // namespace

// The customer barcode on a card: the frame made once and placed in the
// corner of the range the post office reads, the data string of the record
// the card is printed for, and the frame kept through a save and a reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "LayoutFixtures.h"
#include "card/BarcodeFormatDialog.h"
#include "card/CustomerBarcodeFrame.h"
#include "card/format/FormatPage.h"
#include "common/WindowTestKit.h"
#include "card/InsertedItemText.h"
#include "card/LayoutDataHelpers.h"
#include "cardcontrols/core/BarcodeControlState.h"
#include "layout/core/Engine.h"

namespace {

std::optional<qn::ctl::BarcodeControlState> BarcodeOf(PCXDOC doc, int area) {
    const PcxAreaRecord* record = PCX_GetAreaData(doc, area);
    if (!record || record->areaType != 8)
        return std::nullopt;
    const std::wstring text = WideBufferText(record->frameText);
    return qn::ctl::ParseBarcodeDescriptor(std::u16string(text.begin(), text.end()));
}

std::size_t BarCount(PCXDOC doc, int area) {
    std::size_t bars = 0;
    for (const qn::pcx::BoxItem& box : qn::pcx::Engine::Instance().Find(doc)->AreaAt(area)->display.boxes)
        bars += box.filled ? 1 : 0;
    return bars;
}

// The items of one address record, as the address book would give them.
class RecordItems : public IItemTextSource {
public:
    explicit RecordItems(std::map<int, std::u16string> items) : m_items(std::move(items)) {}
    bool ItemKind(int, int&, int&) override { return false; }
    bool ReadItem(int item, std::u16string& out) override {
        const auto found = m_items.find(item);
        out = found == m_items.end() ? std::u16string() : found->second;
        return found != m_items.end();
    }
    bool PersonalMessage(int, int, std::u16string&) override { return false; }
    bool FieldText(int, int, std::u16string_view, std::u16string&) override { return false; }
    void Today(int& year, int& month, int& day) override { year = 2026, month = 12, day = 15; }

private:
    std::map<int, std::u16string> m_items;
};

TEST(CustomerBarcodeFrame, MadeOnceInTheCornerOfTheReadableRange) {
    struct Case {
        const char* label;
        std::int32_t direction;
        std::int32_t rotated;
        PcxRect expected;  // the range's bottom right minus the frame size
        int orientation;
    };
    const Case cases[] = {
        {"Upright", 1, 0, {9000 - 9000, 13800 - 760, 9000, 13800}, 0},
        {"Sideways", 3, 1, {13800 - 760, 9000 - 9000, 13800, 9000}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        pcxtest::CardFixture card;
        PCX_GetDocumentData(card.doc)->side = 0;
        PCX_GetDocumentData(card.doc)->documentDirection = c.direction;
        PCX_GetDocumentData(card.doc)->paperOrientation = c.rotated;
        const int before = PCX_GetAreaCount(card.doc);
        int index = -1;
        ASSERT_EQ(InsertCustomerBarcode(card.doc, index), 0u);
        EXPECT_EQ(index, before);
        const PcxRect& r = PCX_GetAreaData(card.doc, index)->rect;
        EXPECT_TRUE(r.left == c.expected.left && r.top == c.expected.top && r.right == c.expected.right &&
                    r.bottom == c.expected.bottom)
            << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        const auto state = BarcodeOf(card.doc, index);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->orientation, c.orientation);
        EXPECT_EQ(state->postSize, 100);
        EXPECT_EQ(FindCustomerBarcodeArea(card.doc), index);
        EXPECT_EQ(PCX_Undo(card.doc), 0) << "the undo list is cleared";
        EXPECT_EQ(PCX_GetAreaCount(card.doc), before + 1);

        // A second insertion takes the card's barcode.
        int again = -1;
        ASSERT_EQ(InsertCustomerBarcode(card.doc, again), 0u);
        EXPECT_EQ(again, index);
        EXPECT_EQ(PCX_GetAreaCount(card.doc), before + 1);
    }
}

TEST(CustomerBarcodeFrame, TheMessageSideTakesNone) {
    pcxtest::CardFixture card;
    PCX_GetDocumentData(card.doc)->side = 1;
    const int before = PCX_GetAreaCount(card.doc);
    int index = -1;
    EXPECT_NE(InsertCustomerBarcode(card.doc, index), 0u);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(PCX_GetAreaCount(card.doc), before) << "nothing left behind";
    EXPECT_EQ(FindCustomerBarcodeArea(card.doc), -1);
}

// Each destination tab has its own postal code and address items; the two
// address lines are read as one address.
TEST(CustomerBarcodeFrame, TextOfTheRecordsDestination) {
    const std::map<int, std::u16string> record = {
        {33, u"514-0006"}, {34, u"三重県津市広明町13番地"}, {35, u""},
        {49, u"100-0005"}, {50, u"東京都千代田区丸の内1丁目2-3"}, {51, u"丸の内ビル1205号室"},
        {122, u"１９２－００４６"}, {123, u"東京都八王子市明神町四丁目七番十四号"}, {124, u"八王子ビル２０３号室"},
        {137, u"100-0000"}, {138, u"東京都千代田区"}, {139, u""},
        {152, u""}, {153, u"北海道札幌市中央区北一条西2丁目"}, {154, u""},
    };
    struct Case {
        int tab;
        std::u16string_view expected;
    };
    const Case cases[] = {
        {11, u"514000613"},
        {12, u"10000051-2-3-1205"},
        {13, u"19200464-7-14-203"},
        {14, u""},  // a code ending in 00 has no barcode
        {10, u""},
        {16, u""},
    };
    RecordItems items(record);
    // Without the dictionary, as when it could not be opened: the numbers are still found.
    const qn::postal::BarcodeServices services = ProgramBarcodeServices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        EXPECT_EQ(CustomerBarcodeText(c.tab, items, services), c.expected);
    }
}

TEST(CustomerBarcodeFrame, CodeKeptThroughSaveAndReopen) {
    pcxtest::CardFixture card;
    int index = -1;
    ASSERT_EQ(InsertCustomerBarcode(card.doc, index), 0u);
    EXPECT_EQ(BarCount(card.doc, index), 0u) << "no bars before a record gives a code";
    ASSERT_EQ(SetCustomerBarcodeCode(card.doc, index, u"514000613"), 0u);
    EXPECT_EQ(BarCount(card.doc, index), 67u);
    const PcxRect placed = PCX_GetAreaData(card.doc, index)->rect;

    // What an address record holds is cleaned, not trusted.
    ASSERT_EQ(SetCustomerBarcodeCode(card.doc, index, u"10000051-2-3-1205\nPostSize=80"), 0u);
    EXPECT_EQ(BarcodeOf(card.doc, index)->postSize, 100);
    ASSERT_EQ(SetCustomerBarcodeCode(card.doc, index, u"514000613"), 0u);

    const std::filesystem::path file = card.dir.path() / L"\U00020BB7田家の年賀状.pcx";
    ASSERT_TRUE(PCX_SaveAs(card.doc, pcxtest::Request(file).get(), 0)) << std::hex << PCX_GetLastError(card.doc);
    PCXDOC back = PCX_Open();
    ASSERT_TRUE(PCX_Load(back, pcxtest::Request(file).get(), nullptr)) << std::hex << PCX_GetLastError(back);
    const int found = FindCustomerBarcodeArea(back);
    ASSERT_GE(found, 0);
    EXPECT_EQ(BarcodeOf(back, found)->code, u"514000613");
    const PcxRect& r = PCX_GetAreaData(back, found)->rect;
    EXPECT_TRUE(r.left == placed.left && r.top == placed.top && r.right == placed.right && r.bottom == placed.bottom);
    ASSERT_TRUE(PCX_LayoutExecute(back, found));
    EXPECT_EQ(BarCount(back, found), 67u);
    PCX_Close(back);

    // Any frame that is no barcode is refused and left as it was.
    EXPECT_NE(SetCustomerBarcodeCode(card.doc, 0, u"514000613"), 0u);
}

TEST(CustomerBarcodeFrame, PrintSizeTypedIsReadToOneDecimalWithinRange) {
    struct Case {
        const wchar_t* typed;
        std::int32_t postSize;
    };
    const Case cases[] = {{L"9.5", 95},  {L"9.55", 95}, {L"8.1", 81},  {L"7", 80},  {L"12", 115},
                          {L"", 80},     {L"11.5", 115}, {L"10", 100}, {L"10.", 100}, {L".9", 80}};
    for (const Case& c : cases)
        EXPECT_EQ(BarcodePostSizeOfText(c.typed), c.postSize) << static_cast<const void*>(c.typed);
    EXPECT_EQ(BarcodePostSizeText(95), L"9.5");
    EXPECT_EQ(BarcodePostSizeText(100), L"10.0");
}

// The format dialog on the selected barcode: it opens with the barcode's
// settings, and OK turns it upright at 9.5 points in one step; the frame
// takes the barcode's own size at its top left.
TEST(CustomerBarcodeFrame, FormatDialogTurnsAndSizesTheSelectedBarcode) {
    pcxtest::CardFixture card;
    int index = -1;
    ASSERT_EQ(InsertCustomerBarcode(card.doc, index), 0u);
    ASSERT_EQ(SetCustomerBarcodeCode(card.doc, index, u"5100822-1-2-3"), 0u);
    PCX_UndoClear(card.doc);
    PCX_ReleaseSelect(card.doc);
    PCX_SelectArea(card.doc, index, 1);
    const PcxRect before = PCX_GetAreaData(card.doc, index)->rect;

    CBarcodeFormatDialog dialog(card.doc);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_TRUE(window);
    EXPECT_EQ(dialog.Area(), index);
    EXPECT_TRUE(Checked(window, CBarcodeFormatDialog::kHorizontal));
    EXPECT_FALSE(Checked(window, CBarcodeFormatDialog::kVertical));
    wchar_t shown[16] = {};
    ::GetDlgItemTextW(window, CBarcodeFormatDialog::kSize, shown, 16);
    EXPECT_EQ(std::wstring(shown), L"10.0");

    ::SendDlgItemMessageW(window, CBarcodeFormatDialog::kVertical, BM_CLICK, 0, 0);
    ::SetDlgItemTextW(window, CBarcodeFormatDialog::kSize, L"9.55");
    ::SendMessageW(window, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog.GetResult(), IDOK);
    const auto state = BarcodeOf(card.doc, index);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->orientation, 1);
    EXPECT_EQ(state->postSize, 95);
    EXPECT_EQ(state->code, u"5100822-1-2-3") << "the data string stays";
    const qn::ctl::BarcodeFrameSize size = qn::ctl::BarcodeControlSize(true, 95);
    const PcxRect after = PCX_GetAreaData(card.doc, index)->rect;
    EXPECT_EQ(after.left, before.left);
    // Turned at the bottom of the card it moves up to stay on the paper.
    const SIZE paper = GetDocPaperSize(*PCX_GetDocumentData(card.doc));
    EXPECT_EQ(after.bottom, std::min<std::int32_t>(before.top + size.height, paper.cy));
    EXPECT_EQ(after.right - after.left, size.width);
    EXPECT_EQ(after.bottom - after.top, size.height);
    EXPECT_EQ(BarCount(card.doc, index), 67u) << "drawn upright";

    ASSERT_EQ(PCX_Undo(card.doc), 1);
    EXPECT_EQ(BarcodeOf(card.doc, index)->orientation, 0) << "one step takes it back";
    EXPECT_EQ(PCX_GetAreaData(card.doc, index)->rect.right, before.right);
}

// Resized by its handles the barcode keeps its print size: the frame goes
// back to the bars' own size at the place the user dragged it to.
TEST(CustomerBarcodeFrame, AResizedBarcodeTakesItsOwnSizeAgain) {
    pcxtest::CardFixture card;
    int index = -1;
    ASSERT_EQ(InsertCustomerBarcode(card.doc, index), 0u);
    PcxAreaRecord* record = PCX_GetAreaData(card.doc, index);
    const PcxRect natural = record->rect;
    record->rect = {natural.left, natural.top - 300, natural.right + 2000, natural.bottom + 900};
    ASSERT_EQ(RefitCustomerBarcode(card.doc, index), 0u);
    const PcxRect& r = PCX_GetAreaData(card.doc, index)->rect;
    EXPECT_EQ(r.left, natural.left);
    EXPECT_EQ(r.top, natural.top - 300) << "where the user dragged it";
    EXPECT_EQ(r.right - r.left, natural.right - natural.left);
    EXPECT_EQ(r.bottom - r.top, natural.bottom - natural.top);
    EXPECT_NE(RefitCustomerBarcode(card.doc, 0), 0u) << "no barcode";
}

}  // namespace

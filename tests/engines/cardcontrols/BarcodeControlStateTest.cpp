// What a barcode frame keeps in the card: its settings written into and
// read back from the frame's descriptor, whatever the card file holds, and
// the frame size that follows from them.
#include <gtest/gtest.h>

#include <string>

#include "PostalTestSupport.h"
#include "cardcontrols/core/BarcodeControlState.h"

using namespace qn::ctl;

namespace {

TEST(BarcodeControlState, SettingsSurviveTheDescriptor) {
    const BarcodeControlState states[] = {
        {u"514000613", 0, 0, 100},
        {u"10000051-2-3-1205", 1, 0, 80},
        {u"27301023-20-5B604", 0, 0, 115},
        {u"", 0, 0, 100},
    };
    for (const BarcodeControlState& s : states) {
        SCOPED_TRACE(postaltest::U8(s.code));
        const auto back = ParseBarcodeDescriptor(FormatBarcodeDescriptor(s));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, s);
    }
}

// The descriptor comes from a card file: anything in it is read safely and
// brought into the control's range, and other controls are not barcodes.
TEST(BarcodeControlState, DescriptorsAsCardFilesHoldThem) {
    struct Case {
        const char* label;
        std::u16string_view descriptor;
        bool barcode;
        BarcodeControlState expected;
    };
    const Case cases[] = {
        {"ProgIdWithoutCase", u"qn.zipbarcodectrl.1\nCode=514000613\nPostSize=90", true, {u"514000613", 0, 0, 90}},
        {"OnlyTheProgId", u"QN.ZipBarcodeCtrl.1", true, {}},
        {"StampIsNoBarcode", u"QN.DuvadCtrl.1\nCode=514000613", false, {}},
        {"LongerProgIdIsAnotherClass", u"QN.ZipBarcodeCtrl.10\nCode=1", false, {}},
        {"Empty", u"", false, {}},
        {"HugeNumbersDoNotOverflow", u"QN.ZipBarcodeCtrl.1\nPostSize=99999999999999999999\nOrientation=4294967297",
         true, {}},
        {"SizeOutOfRangeClamped", u"QN.ZipBarcodeCtrl.1\nPostSize=200", true, {u"", 0, 0, 115}},
        {"SizeBelowRangeClamped", u"QN.ZipBarcodeCtrl.1\nPostSize=5", true, {u"", 0, 0, 80}},
        {"NegativeSizeIsDamage", u"QN.ZipBarcodeCtrl.1\nPostSize=-90", true, {}},
        {"OtherCharactersDropped", u"QN.ZipBarcodeCtrl.1\nCode=５14-0006あa\nOrientation=1", true,
         {u"14-0006", 1, 0, 100}},
        {"CodeCutAtTwenty", u"QN.ZipBarcodeCtrl.1\nCode=1000001123456789012345678", true,
         {u"10000011234567890123", 0, 0, 100}},
        {"UnknownLinesIgnored", u"QN.ZipBarcodeCtrl.1\nColour=red\nCode=0600906\n\n", true, {u"0600906", 0, 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto state = ParseBarcodeDescriptor(c.descriptor);
        ASSERT_EQ(state.has_value(), c.barcode);
        if (state) {
            EXPECT_EQ(*state, c.expected);
        }
    }
}

// A code taken from an address record cannot add settings of its own.
TEST(BarcodeControlState, CodeCannotWriteOtherSettings) {
    BarcodeControlState s;
    s.code = u"5140006\nPostSize=80\nOrientation=1";
    const auto back = ParseBarcodeDescriptor(FormatBarcodeDescriptor(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->postSize, 100);
    EXPECT_EQ(back->orientation, 0);
    EXPECT_EQ(postaltest::U8(back->code), "5140006PS80O1");
}

TEST(BarcodeControlState, FrameSizeFollowsThePrintSize) {
    struct Case {
        bool vertical;
        std::int32_t percent;
        std::int32_t width, height;
    };
    const Case cases[] = {
        {false, 100, 9000, 760}, {true, 100, 760, 9000}, {false, 80, 7280, 688},
        {false, 115, 10290, 814}, {false, 200, 10290, 814}, {true, 0, 688, 7280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vertical << " " << c.percent);
        const BarcodeFrameSize size = BarcodeControlSize(c.vertical, c.percent);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

}  // namespace

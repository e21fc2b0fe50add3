// What a toolbar keeps of itself: item records and state blocks written and
// read back (Japanese texts, strips, extra bytes, colours), damaged records
// refused without a half-made item, extra data, TAB-separated texts, and the
// owner-drawn items' paint notifications.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/WindowTestKit.h"
#include "misc/core/ByteStream.h"
#include "uilib/bars/QxToolMessages.h"
#include "uilib/bars/QxToolRecords.h"

namespace {

ToolItemRecord ButtonRecord(std::wstring text) {
    ToolItemRecord record;
    record.command = 33001;
    record.userData = 0xB8C66710;
    record.width = 24;
    record.height = 24;
    record.style = kButtonImage | kButtonText | kButtonCheck;
    record.state = kButtonEnabled | kButtonChecked;
    record.triggers = 0x1A;
    record.markMode = 1;
    record.text = std::move(text);
    return record;
}

struct RecordCase {
    const char* what;
    ToolItemRecord record;
};

std::vector<RecordCase> RecordCases() {
    std::vector<RecordCase> cases;
    ToolItemRecord window;
    window.kind = kItemKindWindow;
    window.flags = kItemGroupStart | kItemFixedWidth;
    window.command = 34010;
    window.width = 120;
    window.height = 22;
    window.extra = {1, 2, 3, 4, 5};  // not a multiple of 4: padded
    cases.push_back({"a window item with extra bytes", window});
    cases.push_back({"a button with a Japanese text", ButtonRecord(L"三重県四日市市〜𠮷田 ｶﾞｲﾄﾞ")});
    ToolItemRecord named = ButtonRecord(L"");
    named.images = {ToolResourceName{0, "TB24HELP"}, ToolResourceName{345, ""}};
    cases.push_back({"images by name and by id", named});
    ToolItemRecord strip = ButtonRecord(L"髙橋");
    strip.images = {ToolResourceName{345, ""}};
    strip.stripSizes = {{20, 19}};
    strip.stripIndex = 11;
    cases.push_back({"an image from a strip", strip});
    ToolItemRecord fromString = ButtonRecord(L"");
    fromString.textId = 65324;
    fromString.textField = 1;
    cases.push_back({"a text field of a string resource", fromString});
    return cases;
}

void ExpectSameRecord(const ToolItemRecord& a, const ToolItemRecord& b, const char* what) {
    EXPECT_EQ(a.kind, b.kind) << what;
    EXPECT_EQ(a.flags, b.flags) << what;
    EXPECT_EQ(a.command, b.command) << what;
    EXPECT_EQ(a.userData, b.userData) << what;
    EXPECT_EQ(a.width, b.width) << what;
    EXPECT_EQ(a.height, b.height) << what;
    EXPECT_EQ(a.extra, b.extra) << what;
    if (a.kind != kItemKindButton)
        return;
    EXPECT_EQ(a.style, b.style) << what;
    EXPECT_EQ(a.state, b.state) << what;
    EXPECT_EQ(a.triggers, b.triggers) << what;
    EXPECT_EQ(a.markMode, b.markMode) << what;
    EXPECT_EQ(a.images, b.images) << what;
    ASSERT_EQ(a.stripSizes.size(), b.stripSizes.size()) << what;
    for (size_t i = 0; i < a.stripSizes.size(); ++i) {
        EXPECT_EQ(a.stripSizes[i].cx, b.stripSizes[i].cx) << what;
        EXPECT_EQ(a.stripSizes[i].cy, b.stripSizes[i].cy) << what;
    }
    EXPECT_EQ(a.stripIndex, b.stripIndex) << what;
    EXPECT_EQ(a.textId, b.textId) << what;
    EXPECT_EQ(a.textField, b.textField) << what;
    EXPECT_TRUE(a.text == b.text) << what;
}

TEST(ToolRecords, ItemRecordsComeBackAsTheyWereWritten) {
    for (const RecordCase& c : RecordCases()) {
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(AppendToolItemRecord(c.record, bytes)) << c.what;
        EXPECT_EQ(bytes.size() % 4, 0u) << c.what;
        EXPECT_EQ(qn::misc::ReadLe16(bytes.data() + 4), 0x4349) << c.what;
        ToolItemRecord back;
        EXPECT_EQ(ParseToolItemRecord(bytes.data(), bytes.size(), back), bytes.size()) << c.what;
        ExpectSameRecord(c.record, back, c.what);
    }
}

TEST(ToolRecords, DamagedRecordsAreRefused) {
    std::vector<std::uint8_t> good;
    ToolItemRecord record = ButtonRecord(L"郵便番号");
    record.images = {ToolResourceName{0, "TB24HELP"}};
    ASSERT_TRUE(AppendToolItemRecord(record, good));
    const std::uint32_t itemLength = qn::misc::ReadLe32(good.data());
    const struct {
        const char* what;
        size_t at;      // a u32 to overwrite, or SIZE_MAX
        std::uint32_t value;
        size_t keep;    // bytes given to the reader
    } cases[] = {
        {"a wrong item tag", 4, 0x01004348, good.size()},
        {"an item length past the bytes", 0, 4096, good.size()},
        {"extra bytes past the item record", 24, 64, good.size()},
        {"a kind that is neither", 8, 0x00000003, good.size()},
        {"a wrong button tag", itemLength + 4, 0x01004341, good.size()},
        {"a button record cut short", SIZE_MAX, 0, good.size() - 4},
        {"no button record at all", SIZE_MAX, 0, itemLength},
        {"a name longer than the record", itemLength + 24, 0x7FFF0000, good.size()},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        if (c.at != SIZE_MAX)
            qn::misc::WriteLe32(bytes.data() + c.at, c.value);
        ToolItemRecord back;
        EXPECT_EQ(ParseToolItemRecord(bytes.data(), c.keep, back), 0u) << c.what;
    }
}

TEST(ToolRecords, ToolbarSettingsKeepDerivedValuesAndColoursOnlyFromTheSecondVersion) {
    ToolBarRecord record;
    record.style = kToolStyleFlat | kToolStyleTextBeside;
    record.button = {20, 20};
    record.groupGap = {-1, 6};
    record.textMargins = {2, -1, 2, -1};
    record.frameEdges = 0xF;
    record.frameStyle = 2;
    record.frameMargins = {4, 4, 4, 4};
    record.hasColours = true;
    record.colourFlags = 1;
    record.colours[0] = RGB(0xF0, 0xE0, 0xD0);
    record.colours[15] = RGB(1, 2, 3);
    std::vector<std::uint8_t> bytes;
    AppendToolBarRecord(record, bytes);
    EXPECT_EQ(bytes.size(), 144u);
    ToolBarRecord back;
    ASSERT_EQ(ParseToolBarRecord(bytes.data(), bytes.size(), back), 144u);
    EXPECT_EQ(back.groupGap.cx, -1);
    EXPECT_EQ(back.groupGap.cy, 6);
    EXPECT_EQ(back.textMargins.top, -1);
    EXPECT_EQ(back.frameMargins.bottom, 4);
    EXPECT_TRUE(back.hasColours);
    EXPECT_EQ(back.colours[15], RGB(1, 2, 3));
    // The first version had no colours: a colour part there is not read.
    qn::misc::WriteLe16(bytes.data() + 6, 0x0100);
    ASSERT_EQ(ParseToolBarRecord(bytes.data(), bytes.size(), back), 144u);
    EXPECT_FALSE(back.hasColours);
    record.hasColours = false;
    bytes.clear();
    AppendToolBarRecord(record, bytes);
    EXPECT_EQ(bytes.size(), 72u);
}

// Two toolbar windows under one notify window that counts paint notifications.
class ToolStateTest : public ::testing::Test {
protected:
    static LRESULT CALLBACK NotifyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_NOTIFY) {
            auto* paint = reinterpret_cast<ToolPaintNotify*>(lParam);
            if (paint->header.code == TWN_PREPAINT || paint->header.code == TWN_POSTPAINT) {
                s_paints.push_back({paint->header.code, paint->index, paint->kind});
                if (paint->header.code == TWN_PREPAINT && paint->kind == kItemKindButton) {
                    paint->context.face = s_face;
                    paint->context.skip = s_skip;
                }
                return s_reply;
            }
        }
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    void SetUp() override {
        HINSTANCE instance = ::GetModuleHandleA(nullptr);
        ASSERT_TRUE(RegisterToolWindowClass(instance));
        WNDCLASSW wc{};
        wc.lpfnWndProc = &NotifyProc;
        wc.hInstance = instance;
        wc.lpszClassName = L"ToolStateTestParent";
        ::RegisterClassW(&wc);
        s_paints.clear();
        s_reply = 0;
        s_skip = 0;
        parent = ::CreateWindowExW(0, L"ToolStateTestParent", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 200,
                                   nullptr, nullptr, instance, nullptr);
        for (HWND* bar : {&source, &target})
            *bar = ::CreateWindowExW(0, kToolWindowClassW, L"", WS_CHILD | WS_VISIBLE, 0, bar == &source ? 0 : 60, 480,
                                     50, parent, nullptr, instance, nullptr);
        ASSERT_NE(target, nullptr);
    }
    void TearDown() override { ::DestroyWindow(parent); }

    LRESULT Send(HWND bar, UINT msg, WPARAM wParam, const void* lParam) {
        return ::SendMessageW(bar, msg, wParam, reinterpret_cast<LPARAM>(lParam));
    }
    int Insert(HWND bar, UINT command, std::uint16_t style, std::uint16_t state, std::uint16_t flags = 0) {
        std::uint8_t bytes[kButtonInfoSize];
        PackToolItemInfo(NewButtonInfo(command, flags, style, state, 0, 0, 0), bytes, sizeof bytes);
        return static_cast<int>(Send(bar, TWM_INSERTBUTTON, static_cast<WPARAM>(-1), bytes));
    }
    int InsertWindowItem(HWND bar, UINT command) {
        ToolItemInfo info;
        info.kind = kItemKindWindow;
        info.command = command;
        std::uint8_t bytes[kItemInfoSize];
        PackToolItemInfo(info, bytes, sizeof bytes);
        return static_cast<int>(Send(bar, TWM_INSERTITEM, static_cast<WPARAM>(-1), bytes));
    }
    ToolItemInfo Info(HWND bar, int index) {
        std::uint8_t bytes[kButtonInfoSize] = {};
        const bool button = Send(bar, TWM_GETITEMKIND, static_cast<WPARAM>(index), nullptr) == kItemKindButton;
        Send(bar, button ? TWM_GETBUTTONINFO : TWM_GETITEMINFO, static_cast<WPARAM>(index), bytes);
        return UnpackToolItemInfo(bytes, button ? kButtonInfoSize : kItemInfoSize);
    }
    std::wstring Text(HWND bar, int index) {
        wchar_t text[300] = {};
        Send(bar, TWM_GETBUTTONTEXT, static_cast<WPARAM>(index), text);
        return text;
    }
    SIZE ItemSize(HWND bar, int index) {
        SIZE size{};
        Send(bar, TWM_GETITEMSIZE, static_cast<WPARAM>(index), &size);
        return size;
    }
    std::vector<std::uint8_t> Extra(HWND bar, int index) {
        std::vector<std::uint8_t> bytes(64);
        ToolExtraData extra{static_cast<INT_PTR>(bytes.size()), bytes.data()};
        const LRESULT n = Send(bar, TWM_GETITEMEXTRA, static_cast<WPARAM>(index), &extra);
        bytes.resize(n < 0 ? 0 : static_cast<size_t>(n));
        return bytes;
    }
    std::vector<std::uint8_t> SaveState(HWND bar) {
        const LRESULT length = Send(bar, TWM_SAVESTATE, 0, nullptr);
        if (length <= 0)
            return {};
        std::vector<std::uint8_t> block(static_cast<size_t>(length));
        Send(bar, TWM_SAVESTATE, block.size(), block.data());
        return block;
    }
    // A toolbar as a client sets one up: flat, text beside the pictures,
    // 20-pixel buttons and colours of its own.
    void FillSource() {
        Send(source, TWM_SETSTYLE, 0, reinterpret_cast<const void*>(kToolStyleFlat | kToolStyleTextBeside));
        SIZE button{20, 20};
        Send(source, TWM_SETBUTTONSIZE, 0, &button);
        std::uint8_t colours[72] = {};
        qn::misc::WriteLe32(colours, 72);
        Send(source, TWM_GETCOLORS, 0, colours);
        qn::misc::WriteLe32(colours + 8, RGB(250, 240, 230));
        Send(source, TWM_SETCOLORS, 0, colours);
        // 0: a picture of a strip with a Japanese text; 1: a whole picture;
        // 2: a window item 90 wide with the client's bytes; 3: a text from
        // a string resource.
        Insert(source, 33001, kButtonImage | kButtonText, kButtonEnabled);
        const ToolStrip strip{MAKEINTRESOURCEA(345), 20, 19};
        const ToolStripImage image{0, 11};
        const ToolStripImages strips{1, &strip, 1, &image};
        ASSERT_EQ(Send(source, TWM_SETBUTTONBITMAPS, 0, &strips), 1);
        Send(source, TWM_SETBUTTONTEXT, 0, L"𠮷田 三重県四日市市");
        Insert(source, 33002, kButtonImage | kButtonCheck, kButtonEnabled | kButtonChecked, kItemGroupStart);
        LPCSTR name = "TB24HELP";
        const ToolImageNames names{1, &name};
        ASSERT_EQ(Send(source, TWM_SETBUTTONIMAGES, 1, &names), 1);
        InsertWindowItem(source, 34010);
        SIZE wide{90, -1};
        Send(source, TWM_SETITEMSIZE, 2, &wide);
        const std::uint8_t bytes[] = {'C', 'T', 0, 1, 0xFF};
        const ToolExtraData extra{sizeof bytes, const_cast<std::uint8_t*>(bytes)};
        ASSERT_EQ(Send(source, TWM_SETITEMEXTRA, 2, &extra), 1);
        Insert(source, 33003, kButtonText, 0);
        Send(source, TWM_SETBUTTONTEXT, 3, reinterpret_cast<const void*>(65324));
    }

    HWND parent = nullptr, source = nullptr, target = nullptr;
    struct Paint {
        UINT code;
        int index;
        std::uint16_t kind;
    };
    static inline std::vector<Paint> s_paints;
    static inline LRESULT s_reply = 0;
    static inline COLORREF s_face = 0;
    static inline std::int32_t s_skip = 0;
};

TEST_F(ToolStateTest, AStateBlockBuildsTheSameToolbarElsewhere) {
    FillSource();
    const LRESULT length = Send(source, TWM_SAVESTATE, 0, nullptr);
    ASSERT_GT(length, 0);
    EXPECT_EQ(length % 4, 0);
    std::vector<std::uint8_t> small(static_cast<size_t>(length) - 4);
    EXPECT_EQ(Send(source, TWM_SAVESTATE, small.size(), small.data()), -1);
    const std::vector<std::uint8_t> block = SaveState(source);
    ASSERT_EQ(block.size(), static_cast<size_t>(length));
    EXPECT_EQ(qn::misc::ReadLe32(block.data()), static_cast<std::uint32_t>(length));

    ASSERT_EQ(Send(target, TWM_LOADSTATE, 0, block.data()), 1);
    ASSERT_EQ(Send(target, TWM_GETITEMCOUNT, 0, nullptr), 4);
    EXPECT_EQ(Send(target, TWM_GETSTYLE, 0, nullptr), kToolStyleFlat | kToolStyleTextBeside);
    SIZE button{};
    Send(target, TWM_GETBUTTONSIZE, 0, &button);
    EXPECT_EQ(button.cx, 20);
    std::uint8_t colours[72] = {};
    qn::misc::WriteLe32(colours, 72);
    Send(target, TWM_GETCOLORS, 0, colours);
    EXPECT_EQ(qn::misc::ReadLe32(colours + 4), 1u) << "the client's colours came along";
    EXPECT_EQ(qn::misc::ReadLe32(colours + 8), RGB(250, 240, 230));
    for (int i = 0; i < 4; ++i) {
        const ToolItemInfo a = Info(source, i), b = Info(target, i);
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.command, b.command) << i;
        EXPECT_EQ(a.layoutFlags, b.layoutFlags) << i;
        EXPECT_EQ(a.buttonStyle, b.buttonStyle) << i;
        EXPECT_EQ(a.state, b.state) << i;
        EXPECT_EQ(ItemSize(source, i).cx, ItemSize(target, i).cx) << i;
    }
    EXPECT_EQ(Text(target, 0), L"𠮷田 三重県四日市市");
    EXPECT_EQ(Text(target, 3), L"ﾍﾙﾌﾟ");
    EXPECT_EQ(ItemSize(target, 2).cx, 90);
    EXPECT_EQ(Extra(target, 2), (std::vector<std::uint8_t>{'C', 'T', 0, 1, 0xFF}));
    // The second toolbar writes the very same block.
    EXPECT_EQ(SaveState(target), block);
}

TEST_F(ToolStateTest, ADamagedBlockLeavesTheToolbarEmptyButItsSettingsApplied) {
    FillSource();
    std::vector<std::uint8_t> block = SaveState(source);
    ASSERT_FALSE(block.empty());
    // Loading is refused while the toolbar has items.
    Insert(target, 1, kButtonText, kButtonEnabled);
    EXPECT_EQ(Send(target, TWM_LOADSTATE, 0, block.data()), 0);
    Send(target, TWM_DELETEITEM, 0, nullptr);

    const struct {
        const char* what;
        std::vector<std::uint8_t> (*damage)(std::vector<std::uint8_t>);
    } cases[] = {
        {"the third item's tag",
         [](std::vector<std::uint8_t> b) {
             size_t at = 4 + qn::misc::ReadLe32(b.data() + 4);
             for (int i = 0; i < 2; ++i) {
                 const size_t item = qn::misc::ReadLe32(b.data() + at);
                 const bool button = qn::misc::ReadLe16(b.data() + at + 8) == kItemKindButton;
                 at += item + (button ? qn::misc::ReadLe32(b.data() + at + item) : 0);
             }
             qn::misc::WriteLe16(b.data() + at + 4, 0x4343);
             return b;
         }},
        {"an item count above the items there are",
         [](std::vector<std::uint8_t> b) {
             qn::misc::WriteLe16(b.data() + 4 + 12, 5);
             return b;
         }},
        {"a strip index past the strip's end",
         [](std::vector<std::uint8_t> b) {
             const size_t at = 4 + qn::misc::ReadLe32(b.data() + 4);
             const size_t button = at + qn::misc::ReadLe32(b.data() + at);
             qn::misc::WriteLe16(b.data() + button + 18, 12);
             return b;
         }},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> damaged = c.damage(block);
        EXPECT_EQ(Send(target, TWM_LOADSTATE, 0, damaged.data()), 0) << c.what;
        EXPECT_EQ(Send(target, TWM_GETITEMCOUNT, 0, nullptr), 0) << c.what;
        SIZE button{};
        Send(target, TWM_GETBUTTONSIZE, 0, &button);
        EXPECT_EQ(button.cx, 20) << c.what;
    }
}

TEST_F(ToolStateTest, AButtonTellsWhatItsPictureIsMadeOf) {
    FillSource();
    // 0: image 11 of strip 345 (20 x 19); 1: the whole bitmap "TB24HELP".
    ToolImageSource sources[1] = {{-1, 0, -1}};
    ToolButtonImageInfo info{};
    info.count = 1;
    info.sources = sources;
    ASSERT_EQ(Send(source, TWM_GETBUTTONIMAGEINFO, 0, &info), 1);
    EXPECT_TRUE(info.hasStrip);
    EXPECT_EQ(info.imageIndex, 11);
    EXPECT_EQ(sources[0].kind, 1);
    EXPECT_EQ(sources[0].id, 345u);
    const UINT stripId = sources[0].id;
    SIZE size{};
    ASSERT_EQ(Send(source, TWM_GETBUTTONIMAGESIZES, 0, &size), 1);
    EXPECT_EQ(size.cx, 20);
    EXPECT_EQ(size.cy, 19);
    char name[32] = "unchanged";
    ToolImageNameRequest request{0, name};
    EXPECT_EQ(Send(source, TWM_GETBUTTONIMAGENAME, 0, &request), -1);  // an id has no name
    EXPECT_STREQ(name, "unchanged");

    info = {};
    info.count = 1;
    info.sources = sources;
    ASSERT_EQ(Send(source, TWM_GETBUTTONIMAGEINFO, 1, &info), 1);
    EXPECT_FALSE(info.hasStrip);
    EXPECT_EQ(info.imageIndex, -1);
    EXPECT_EQ(sources[0].kind, 0);
    EXPECT_EQ(sources[0].nameLength, 8);
    EXPECT_EQ(Send(source, TWM_GETBUTTONIMAGESIZES, 1, &size), 0);  // not a strip
    EXPECT_EQ(Send(source, TWM_GETBUTTONIMAGENAME, 1, &request), 8);
    EXPECT_STREQ(name, "TB24HELP");
    request.set = 1;  // past the image-set count
    EXPECT_EQ(Send(source, TWM_GETBUTTONIMAGENAME, 1, &request), -1);

    // Count 0 asks only for the strip answers; the window item and the
    // text-only button have no picture.
    ToolButtonImageInfo bare{};
    EXPECT_EQ(Send(source, TWM_GETBUTTONIMAGEINFO, 0, &bare), 1);
    EXPECT_EQ(bare.imageIndex, 11);
    for (WPARAM index : {2, 3, 9}) {
        ToolButtonImageInfo none{};
        EXPECT_EQ(Send(source, TWM_GETBUTTONIMAGEINFO, index, &none), 0) << index;
        request.set = 0;
        EXPECT_EQ(Send(source, TWM_GETBUTTONIMAGENAME, index, &request), -1) << index;
    }

    // The answers are enough to give another bar's button the same picture.
    Insert(target, 33001, kButtonImage, kButtonEnabled);
    SIZE stripSize{};
    ASSERT_EQ(Send(source, TWM_GETBUTTONIMAGESIZES, 0, &stripSize), 1);
    const ToolStrip strip{MAKEINTRESOURCEA(stripId), stripSize.cx, stripSize.cy};
    const ToolStripImage image{0, bare.imageIndex};
    const ToolStripImages strips{1, &strip, 1, &image};
    ASSERT_EQ(Send(target, TWM_SETBUTTONBITMAPS, 0, &strips), 1);
    ToolButtonImageInfo copied{};
    ASSERT_EQ(Send(target, TWM_GETBUTTONIMAGEINFO, 0, &copied), 1);
    EXPECT_TRUE(copied.hasStrip);
    EXPECT_EQ(copied.imageIndex, 11);
}

TEST_F(ToolStateTest, AnItemsRecordIsAskedForByLengthFirst) {
    FillSource();
    ToolItemRecordRequest request{0, 0, nullptr};
    const LRESULT length = Send(source, TWM_GETITEMRECORD, 0, &request);
    ASSERT_GT(length, 0);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(length));
    request = {0, static_cast<std::int32_t>(length - 1), bytes.data()};
    EXPECT_EQ(Send(source, TWM_GETITEMRECORD, 0, &request), -1);
    request.size = static_cast<std::int32_t>(length);
    ASSERT_EQ(Send(source, TWM_GETITEMRECORD, 0, &request), length);
    ToolItemRecord record;
    ASSERT_EQ(ParseToolItemRecord(bytes.data(), bytes.size(), record), bytes.size());
    EXPECT_EQ(record.command, 33001u);
    EXPECT_EQ(record.stripIndex, 11);
    EXPECT_EQ(record.text, L"𠮷田 三重県四日市市");
    request = {9, 0, nullptr};
    EXPECT_EQ(Send(source, TWM_GETITEMRECORD, 0, &request), -1);
}

TEST_F(ToolStateTest, ExtraBytesAreCopiedUpToTheBuffer) {
    InsertWindowItem(source, 1);
    EXPECT_EQ(Send(source, TWM_GETITEMEXTRALENGTH, 0, nullptr), 0);
    const std::uint8_t bytes[] = {9, 8, 7, 6, 5, 4};
    ToolExtraData extra{sizeof bytes, const_cast<std::uint8_t*>(bytes)};
    ASSERT_EQ(Send(source, TWM_SETITEMEXTRA, 0, &extra), 1);
    EXPECT_EQ(Send(source, TWM_GETITEMEXTRALENGTH, 0, nullptr), 6);
    std::uint8_t out[4] = {};
    ToolExtraData get{sizeof out, out};
    EXPECT_EQ(Send(source, TWM_GETITEMEXTRA, 0, &get), 4);
    EXPECT_EQ(out[3], 6);
    ToolExtraData none{0, nullptr};
    Send(source, TWM_SETITEMEXTRA, 0, &none);
    EXPECT_EQ(Send(source, TWM_GETITEMEXTRALENGTH, 0, nullptr), 0);
    EXPECT_EQ(Send(source, TWM_GETITEMEXTRALENGTH, 3, nullptr), -1);
}

TEST_F(ToolStateTest, TextsAreCutFromTabSeparatedFields) {
    for (int i = 0; i < 3; ++i)
        Insert(source, 100 + static_cast<UINT>(i), kButtonText, kButtonEnabled);
    Send(source, TWM_SETBUTTONTEXT, 1, L"前");
    const struct {
        const wchar_t* text;
        int field;
        LRESULT result;
        const wchar_t* shown;  // by button 1
    } cases[] = {
        {L"あ\tい\tう", 0, 1, L"あ"}, {L"あ\tい\tう", 2, 1, L"う"}, {L"あ\tい\tう", 3, 0, L"う"},
        {L"あ\t\tう", 1, 1, L"う"},  // an empty field leaves the text as it was
        {L"ｶﾞ\t〜", 1, 1, L"〜"},
    };
    for (const auto& c : cases) {
        const ToolTextField field{1, c.field};
        const ToolTextFields texts{c.text, 1, &field};
        EXPECT_EQ(Send(source, TWM_SETBUTTONTEXTS, 0, &texts), c.result) << c.field;
        EXPECT_EQ(Text(source, 1), c.shown) << c.field;
    }
}

TEST_F(ToolStateTest, OwnerDrawnItemsAreToldBeforeAndAfterTheirDrawing) {
    Insert(source, 1, kButtonText, kButtonEnabled, kItemOwnerDraw);
    Insert(source, 2, kButtonText, kButtonEnabled);
    InsertWindowItem(source, 3);
    Send(source, TWM_SETOWNERDRAW, 2, reinterpret_cast<const void*>(1));
    ToolLayoutRequest row{kLayoutRow | kLayoutCommit, 0, 0, 0};
    Send(source, TWM_CALCLAYOUT, 0, &row);
    const auto paint = [&] {
        s_paints.clear();
        ::RedrawWindow(source, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    };
    paint();
    ASSERT_EQ(s_paints.size(), 4u);
    EXPECT_EQ(s_paints[0].code, TWN_PREPAINT);
    EXPECT_EQ(s_paints[0].index, 0);
    EXPECT_EQ(s_paints[1].code, TWN_POSTPAINT);
    EXPECT_EQ(s_paints[2].index, 2);
    EXPECT_EQ(s_paints[2].kind, kItemKindWindow);
    // The owner paints the face its own colour and skips the frame: the
    // default drawing uses that face.
    s_face = RGB(200, 30, 40);
    s_skip = kSkipFrame | kSkipText;
    paint();
    RECT rect{};
    Send(source, TWM_GETITEMRECT, 0, &rect);
    pctest::Capture shot = pctest::CaptureClient(source);
    EXPECT_EQ(shot.At((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2), RGB(200, 30, 40));
    EXPECT_EQ(shot.At(rect.left, rect.top), RGB(200, 30, 40)) << "no frame";
    // A reply of 1: the owner drew everything, nothing follows.
    s_reply = 1;
    paint();
    ASSERT_EQ(s_paints.size(), 2u);
    EXPECT_EQ(s_paints[0].code, TWN_PREPAINT);
    EXPECT_EQ(s_paints[1].code, TWN_PREPAINT);
}

}  // namespace

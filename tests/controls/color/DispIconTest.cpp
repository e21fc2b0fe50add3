// The display-icon control under Wine: the icon sources it falls back to,
// when it builds its picture again, the copy it hands out, its painting
// with and without the picture, accessibility and the screenshot.
#include "PickerTestKit.h"

#include <map>
#include <string>
#include <vector>

#include "controls/color/QNDispIconControl.h"
#include "framework/FwPropExchange.h"
#include "framework/String.h"
#include "tests/common/WindowTestKit.h"

namespace pickertest {
namespace {

// Puts a fake icon source under the display icon control, sets properties and reads back what the
// control asked for, how often it built and how tall its picture is. The fake logs each request in
// g_asked and finds icons just in the file that g_working names. Both are globals that the tests
// share, so a test sets g_working and clears the log before the step it measures. The fixture
// installs the fake ahead of the control and puts the earlier source back afterwards; the
// screenshot test goes back to that source early.
struct Source {
    std::wstring file;
    UINT index;
    // Lets EXPECT_EQ compare whole request lists, order included.
    bool operator==(const Source&) const = default;
};
std::vector<Source> g_asked;
// SetUp does not reset this, so a test that depends on the fake sets it first.
std::wstring g_working;  // the one file that has icons, "" for none

HICON FakeSource(const wchar_t* file, UINT index) {
    g_asked.push_back({file, index});
    // LoadIconW gives a shared system icon that must not be destroyed; CopyIcon makes one that its
    // receiver may own.
    return g_working == file ? ::CopyIcon(::LoadIconW(nullptr, MAKEINTRESOURCEW(32512))) : nullptr;
}

class DispIconTest : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        // Installed before the control exists, so that creating it cannot reach real icon files.
        previous = CQNDispIconControl::SetIconSource(&FakeSource);
        g_asked.clear();
        icon = Make<CQNDispIconControl>("QNDispIcon10", 800, 10, 10, 120, 90);
        ASSERT_NE(icon, nullptr);
    }
    void TearDown() override {
        // The source is set through a static function and outlives the control, so it has to be
        // put back for later tests.
        CQNDispIconControl::SetIconSource(previous);
        PickerTest::TearDown();
    }
    // The picture's height in hundredths of a millimetre, 0 without one.
    long PictureHeight() const {
        const auto* picture = icon->Picture() ? static_cast<const METAFILEPICT*>(::GlobalLock(icon->Picture())) : nullptr;
        // The pointer is good only while the memory is locked, so the height is copied out before
        // the unlock.
        const long height = picture ? picture->yExt : 0;
        if (picture)
            ::GlobalUnlock(icon->Picture());
        return height;
    }

    CQNDispIconControl::IconSource previous = nullptr;
    CQNDispIconControl* icon = nullptr;
};

TEST_F(DispIconTest, AFileWithoutIconsFallsBackTwice) {
    struct Case {
        std::wstring working;
        std::vector<Source> asked;
        bool picture;
    };
    // Index 3 goes with the named file alone; the fallbacks are asked for with indexes of their
    // own, 0 and 27. The search stops at the first icon found, so a working OLE2.DLL gives two
    // requests and no third.
    const Case cases[] = {
        {L"none.dll", {{L"none.dll", 3}}, true},
        {L"OLE2.DLL", {{L"none.dll", 3}, {L"OLE2.DLL", 0}}, true},
        {L"PROGMAN.EXE", {{L"none.dll", 3}, {L"OLE2.DLL", 0}, {L"PROGMAN.EXE", 27}}, true},
        {L"", {{L"none.dll", 3}, {L"OLE2.DLL", 0}, {L"PROGMAN.EXE", 27}}, false},
    };
    icon->SetIconIndex(3);
    for (const Case& c : cases) {
        g_working = c.working;
        // Drops the requests of SetIconIndex and of the round before. The same file name is set
        // each round, and the control still builds again.
        g_asked.clear();
        icon->SetIconFile(L"none.dll");
        EXPECT_EQ(g_asked, c.asked) << std::string(c.working.begin(), c.working.end());
        EXPECT_EQ(icon->Picture() != nullptr, c.picture);
    }
    // Without a picture only the frame is drawn.
    ::UpdateWindow(icon->m_hWnd);
    // The last round left no picture. The control is 120 by 90, so (60, 45) is its middle, and x =
    // 1 and x = 118 lie on the dark left and the light right edge.
    const pctest::Capture shot = pctest::CaptureClient(icon->m_hWnd);
    EXPECT_EQ(shot.At(60, 45), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(shot.At(1, 45), RGB(0, 0, 0));
    EXPECT_EQ(shot.At(118, 45), RGB(255, 255, 255));
}

TEST_F(DispIconTest, OnlyChangesRebuildExceptTheTexts) {
    g_working = L"OLE2.DLL";
    struct Step {
        DISPID id;
        long value;
        const char* text;
        int builds;
    };
    // The counts add up over the steps: index 2, the label, the file and the cleared flag make
    // four builds.
    const Step steps[] = {
        {CQNDispIconControl::kIconIndex, 0, nullptr, 0},          // unchanged index
        {CQNDispIconControl::kIconIndex, 2, nullptr, 1},
        {CQNDispIconControl::kIconLabel, 0, "", 2},               // the same label builds again
        {CQNDispIconControl::kIconFileName, 0, "OLE2.DLL", 3},    // and the same file
        {CQNDispIconControl::kAddLabel, TRUE, nullptr, 3},        // unchanged flag
        {CQNDispIconControl::kAddLabel, FALSE, nullptr, 4},
        {CQNDispIconControl::kDisplayIcon, 0, nullptr, 4},        // only repaints
    };
    for (const Step& s : steps) {
        if (s.text)
            icon->Dispatch().CallPutProperty(s.id, VT_BSTR, s.text);
        else
            icon->Dispatch().CallPutProperty(s.id, VT_I4, s.value);
        EXPECT_EQ(icon->BuildCount(), s.builds) << s.id << " " << s.value;
    }
    long display = -1;
    icon->GetProperty(CQNDispIconControl::kDisplayIcon, VT_I4, &display);
    EXPECT_EQ(display, 0);
    // The picture is still handed out, as a copy of its own.
    HGLOBAL copy = nullptr;
    // The test receives a handle of its own and has to free it after unlocking.
    icon->GetProperty(CQNDispIconControl::kPicture, VT_PTR, &copy);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, icon->Picture());
    const auto* picture = static_cast<const METAFILEPICT*>(::GlobalLock(copy));
    EXPECT_EQ(picture->mm, MM_ANISOTROPIC);
    EXPECT_EQ(picture->yExt, PictureHeight());
    ::GlobalUnlock(copy);
    FreeMetafilePicture(copy);
}

TEST_F(DispIconTest, ALongLabelTakesASecondLine) {
    g_working = L"OLE2.DLL";
    icon->SetLabel(L"短い");
    const long one = PictureHeight();
    // Heights are compared with each other and not with fixed numbers, so the font's exact size
    // does not matter.
    icon->SetLabel(L"Postcard Design Document From Last Year");
    const long two = PictureHeight();
    EXPECT_GT(two, one);
    icon->SetLabel(L"年賀状デザイン集二〇二七年版の見本とその説明");
    EXPECT_EQ(PictureHeight(), two) << "Japanese text without spaces cut between characters";
    icon->SetAddLabel(false);
    EXPECT_LT(PictureHeight(), one) << "no label lines";
    // The label stays whole for the metafile's comment and for accessibility.
    IAccessible* object = AccessibleOf(icon->m_hWnd);
    ASSERT_NE(object, nullptr);
    // Child 0 is the control itself. Its name is the full label even though the label lines are
    // now switched off.
    EXPECT_EQ(AccText(object, 0), L"年賀状デザイン集二〇二七年版の見本とその説明");
    VARIANT state;
    object->get_accState(Child(0), &state);
    EXPECT_TRUE(state.lVal & STATE_SYSTEM_READONLY);
    object->Release();
}

// Control data with only some values: the rest take their defaults, and nothing is built.
class IconData : public CFwPropExchange {
public:
    std::map<std::string, long> numbers;
    std::map<std::string, std::string> texts;
    // A missing name returns FALSE and leaves the value untouched. The default passed in is
    // ignored, so the values the test expects for missing names must come from the control's own
    // loading code.
    BOOL ExchangeProp(const char* name, VARTYPE type, void* value, const void*) override {
        if (type == VT_BSTR && texts.count(name)) {
            *static_cast<CString*>(value) = texts[name].c_str();
            return TRUE;
        }
        if (type == VT_BOOL && numbers.count(name))
            *static_cast<BOOL*>(value) = numbers[name] != 0;
        else if ((type == VT_I4 || type == VT_UI4) && numbers.count(name))
            *static_cast<long*>(value) = numbers[name];
        return numbers.count(name) ? TRUE : FALSE;
    }
    BOOL ExchangeBlobProp(const char*, HGLOBAL*, HGLOBAL) override { return FALSE; }
    BOOL ExchangeFontProp(const char*, CFwFontHolder&, const FONTDESC*) override { return FALSE; }
};

TEST_F(DispIconTest, LoadedDataTakesDefaultsAndBuildsNothing) {
    // Set away from 1 first, so that reading 1 after the load proves the default was applied.
    icon->SetDisplay(0);
    IconData data;
    data.numbers = {{"IconIndex", 5}};
    data.texts = {{"IconLabel", "Sample"}};
    icon->LoadProperties(&data);
    EXPECT_FALSE(icon->GetAddLabel()) << "without AddLabel in the data";
    EXPECT_EQ(icon->GetIconIndex(), 5);
    EXPECT_EQ(icon->GetLabel(), L"Sample");
    EXPECT_EQ(icon->GetIconFile(), L"OLE2.DLL");
    EXPECT_EQ(icon->GetDisplay(), 1);
    // Loading stores the values without asking for an icon, so there is no picture until a later
    // change builds one.
    EXPECT_EQ(icon->BuildCount(), 0);
    EXPECT_EQ(icon->Picture(), nullptr);
}

TEST_F(DispIconTest, Screenshot) {
    CQNDispIconControl::SetIconSource(previous);  // icons from real files
    icon->SetIconFile(L"shell32.dll");
    icon->SetIconIndex(3);
    icon->SetLabel(L"はがきデザイン 2027年版");
    ASSERT_NE(icon->Picture(), nullptr) << "shell32.dll has icons";
    ::UpdateWindow(parent.m_hWnd);
    pctest::PumpFor(100);
    const pctest::Capture shot = pctest::CaptureClient(parent.m_hWnd);
    // The control covers 10 to 130 across and 10 to 100 down in the parent. Two pixels on each
    // side are left out so that its frame is not counted.
    const RECT inner{12, 12, 128, 98};
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    int drawn = 0;
    for (int y = inner.top; y < inner.bottom; ++y)
        for (int x = inner.left; x < inner.right; ++x)
            drawn += shot.At(x, y) != face;
    EXPECT_GT(drawn, 100) << "the icon and its label";
    // This counter hides the fixture's icon for the rest of the test. The control's middle is x =
    // 70, so the columns 56 to 83 lie around it.
    int icon = 0;  // above the label, about the middle
    for (int y = 14; y < 40; ++y)
        for (int x = 56; x < 84; ++x)
            icon += shot.At(x, y) != face;
    EXPECT_GT(icon, 50) << "the icon itself";
    EXPECT_TRUE(pctest::SaveScreenshot(shot, "colour-controls-display-icon"));
}

}  // namespace
}  // namespace pickertest

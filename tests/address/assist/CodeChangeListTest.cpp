// The exchange-code change list as installed: numbers brought up to date
// with the changes in effect, and a missing list told to the user with
// nothing changed.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SettingsTestRoot.h"
#include "TestSupport.h"
#include "address/assist/CodeChangeList.h"
#include "misc/core/Cp932.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

std::vector<std::u16string> g_changeListBoxes;

void CloseChangeListBox(HWND box, const MessageBoxData& data) {
    std::string text;
    for (int i = 0; i < data.lineCount; ++i)
        text += data.lines[i].GetString();
    g_changeListBoxes.push_back(qn::misc::Cp932ToUtf16(text));
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
}

class CodeChangeList : public ::testing::Test {
protected:
    void SetUp() override {
        FreeMessageTables();
        ASSERT_EQ(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()), 0);
        g_changeListBoxes.clear();
        SetMessageBoxObserver(&CloseChangeListBox);
    }
    void TearDown() override {
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
    }
    void UseFolder(const std::filesystem::path& folder) {
        const std::string path = folder.string();
        ASSERT_GE(root.Store().WriteMakerString(qn::misc::Hive::Machine, "Common\\Setup\\Folder", "QNDIC", path.c_str()),
                  0);
    }
    SettingsTestRoot root;
    pctest::TempDir dir;
};

// The list shipped with the program, installed in the dictionary folder.
TEST_F(CodeChangeList, NumbersComeUpToDateWithTheShippedList) {
    std::filesystem::copy_file(pctest::PathFromEnvironment("PC_PHONE_CODE_CHANGES"), dir.path() / "QNTELHYP");
    UseFolder(dir.path());
    struct Case {
        const char16_t* number;
        const char16_t* changed;  // null: unchanged
    } cases[] = {
        {u"03-501-1234", u"03-3501-1234"},   // Tokyo, seven digits
        {u"06-941-0351", u"06-6941-0351"},   // Osaka
        {u"03-3501-1234", nullptr},          // already eight digits
        {u"０３-501-1234", nullptr},          // full-width digits are not digits here
        {u"059-224-2008", nullptr},          // Tsu was never renumbered
        {u"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qn::misc::Utf16ToUtf8(c.number));
        std::u16string changed;
        EXPECT_EQ(GetChangedNumber(c.number, changed), c.changed != nullptr);
        EXPECT_EQ(changed, c.changed ? c.changed : u"");
    }
    EXPECT_TRUE(g_changeListBoxes.empty());
}

TEST_F(CodeChangeList, AMissingListIsToldAndChangesNothing) {
    UseFolder(dir.path());
    std::u16string changed;
    EXPECT_FALSE(GetChangedNumber(u"03-501-1234", changed));
    EXPECT_TRUE(changed.empty());
    ASSERT_EQ(g_changeListBoxes.size(), 1u);
    EXPECT_NE(g_changeListBoxes[0].find(u"QNTELHYP"), std::u16string::npos);

    UseFolder(dir.path() / "gone");
    EXPECT_FALSE(GetChangedNumber(u"03-501-1234", changed));
    ASSERT_EQ(g_changeListBoxes.size(), 2u);
    EXPECT_NE(g_changeListBoxes[1].find(u"フォルダー"), std::u16string::npos);
}

// A list cut short by a damaged line changes nothing, although the rule
// that would apply was read before it.
TEST_F(CodeChangeList, ADamagedListChangesNothing) {
    {
        std::ofstream file(dir.path() / "QNTELHYP", std::ios::binary);
        file << qn::misc::Utf8ToCp932("東京都,東京23区（03）の8桁化,03-xxx-xxxx,03-3xxx-xxxx,1991/01/01\n")
             << std::string(70, '9') << ",b,c,d,e\n";
    }
    UseFolder(dir.path());
    std::u16string changed;
    EXPECT_FALSE(GetChangedNumber(u"03-501-1234", changed));
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(g_changeListBoxes.empty());
}

}  // namespace

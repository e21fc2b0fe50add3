// Every error code an engine can leave has a text in the program's table, so
// that ShowErrorCode never shows nothing. The codes are collected from the
// engine headers at configure time (tests/uilib/library.cmake).
#include <gtest/gtest.h>

#include <string>

#include "LibraryTestSupport.h"
#include "misc/core/Cp932.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"

namespace {

constexpr DWORD kEngineCodes[] = {PC_ENGINE_ERROR_CODES};
// The engine's file-state codes and the program's questions they map to.
constexpr DWORD kFileStateCodes[] = {PC_FILE_STATE_CODES};
constexpr DWORD kFileStateMessages[] = {PC_FILE_STATE_MESSAGES};

class EngineMessagesTest : public testing::Test {
protected:
    void SetUp() override {
        FreeMessageTables();
        ASSERT_EQ(AddMessageTable(TestFile("PO_JEM.TBL").c_str()), 0);
    }
    void TearDown() override {
        ReleaseCurrentMessage();
        FreeMessageTables();
    }
};

TEST_F(EngineMessagesTest, EveryEngineCodeHasAText) {
    ASSERT_GE(std::size(kEngineCodes), 10u);  // the collection found the headers
    for (DWORD code : kEngineCodes) {
        SCOPED_TRACE(testing::Message() << std::hex << code);
        QxMessage message;
        ASSERT_TRUE(LoadMessage(code, nullptr, 0, message));
        // An error or a warning, never a question: callers only show it.
        EXPECT_TRUE(message.record.kind == 1 || message.record.kind == 2) << message.record.kind;
        EXPECT_EQ(message.record.insertCount, 0);  // callers pass no inserts
    }
}

TEST_F(EngineMessagesTest, FileStateCodesAskWithYesAndNo) {
    ASSERT_EQ(std::size(kFileStateCodes), 4u);
    ASSERT_EQ(std::size(kFileStateMessages), std::size(kFileStateCodes));
    for (DWORD code : kFileStateMessages) {
        SCOPED_TRACE(testing::Message() << std::hex << code);
        QxMessage message;
        ASSERT_TRUE(LoadMessage(code, nullptr, 0, message));
        EXPECT_EQ(message.record.kind, 3);
        QxButtonRow row;
        ASSERT_TRUE(LoadButtonRow(message.module, message.record.buttonTableId, 1, row));
        ASSERT_EQ(row.captionIds.size(), 2u);
        EXPECT_EQ(MapButtonResult(message.module, row.captionIds[0]), 5);
        EXPECT_EQ(MapButtonResult(message.module, row.captionIds[1]), 6);
    }
}

// The box of a real engine code shows its text in classic mode.
TEST_F(EngineMessagesTest, DictionaryErrorBoxShowsItsText) {
    const DWORD savedOptions = GetLibraryOptions();
    SetVisualStyleDisabled(TRUE);
    static std::string shown;
    static int kind;
    shown.clear();
    kind = 0;
    SetMessageBoxObserver([](HWND dialog, const MessageBoxData& data) {
        char text[256] = {};
        ::GetDlgItemTextA(dialog, IDC_QX_MSG_LINE1, text, sizeof text);
        shown = text;
        kind = data.kind;
        ::PostMessageA(dialog, WM_COMMAND, IDC_QX_MSG_BUTTON1, 0);
    });
    const int result = ShowErrorCode(0x01010A10);
    SetMessageBoxObserver(nullptr);
    SetLibraryOptions(savedOptions);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(shown, qn::misc::Utf16ToCp932(u"郵便番号辞書を読み込めませんでした。"));
}

}  // namespace

// The status bar's busy texts: which text each kind shows, how a message
// asked for while another is up keeps the first, and what the bar of a
// registered command host shows and gives back when the work ends.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/FwDefs.h"
#include "framework/FwFrameWnd.h"
#include "framework/FwWinApp.h"
#include "services/commands/CommandHost.h"
#include "services/commands/StatusMessages.h"
#include "uilib/bars/QxStatusBar.h"

namespace {

TEST(StatusMessageText, EachKindHasItsText) {
    const struct {
        int kind;
        const wchar_t* text;
        const wchar_t* shown;
    } cases[] = {
        {5, L"住所録", L"住所録を読込中..."},
        {5, L"2027年 年賀状（家族用）.jyt", L"2027年 年賀状（家族用）.jytを読込中..."},
        {5, L"", L"を読込中..."},
        {8, L"", L"自動バックアップ中です"},
        {8, L"住所録", L"自動バックアップ中です"},  // a fixed text takes no name
        {3, L"", L"Shift:サイズのみ Ctrl:縦横自由"},
        {4, L"", L"Shift:縦横 Ctrl:複写"},
        {6, L"", L"Ctrl:縦横自由"},
        {7, L"", L"Shift:サイズのみ"},
        {1, L"", L"しばらくお待ちください"},
        {2, L"", L"しばらくお待ちください"},
        {0, L"", L"しばらくお待ちください"},
        {9, L"名簿.qnr", L"しばらくお待ちください"},
        {-1, L"", L"しばらくお待ちください"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatusMessageText(c.kind, c.text), c.shown) << c.kind;
}

// Steps: a text shows that message, null restores; each gives what the pane
// shows afterwards (empty: the idle prompt).
struct Step {
    const wchar_t* message;
    const wchar_t* shown;
};

TEST(StatusMessageSlots, AnInnerMessageKeepsTheFirstUntilTheWorkEnds) {
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"one", {{L"住所録を読込中...", L"住所録を読込中..."}, {nullptr, L""}}},
        {"wait inside a read",
         {{L"住所録を読込中...", L"住所録を読込中..."},
          {L"しばらくお待ちください", L"住所録を読込中..."},
          {nullptr, L"住所録を読込中..."},
          {nullptr, L""}}},
        {"a backup after a read ended",
         {{L"友人.qnrを読込中...", L"友人.qnrを読込中..."},
          {nullptr, L""},
          {L"自動バックアップ中です", L"自動バックアップ中です"},
          {nullptr, L""}}},
        {"restore with nothing up", {{nullptr, L""}, {L"年賀2027.jytを読込中...", L"年賀2027.jytを読込中..."}}},
    };
    for (const auto& c : cases) {
        CStatusMessageSlots slots;
        int n = 0;
        for (const Step& step : c.steps) {
            const std::wstring shown = step.message ? slots.Show(step.message) : slots.Restore();
            EXPECT_EQ(shown, step.shown) << c.name << " step " << n;
            EXPECT_EQ(slots.Held(), step.shown) << c.name << " step " << n;
            ++n;
        }
    }
}

class StatusApp : public CFwWinApp {
public:
    StatusApp() : CFwWinApp("StatusTest") {}
};

// A frame whose idle prompt the test knows, with the program's message pane.
class PromptFrame : public CFwFrameWnd {
public:
    void GetMessageString(UINT id, CString& text) const override {
        if (id == FW_IDS_IDLEMESSAGE)
            text = "Ready";
        else
            CFwFrameWnd::GetMessageString(id, text);
    }
};

class BarHost : public ICommandHost {
public:
    explicit BarHost(CQxStatusBar* bar) : m_bar(bar) {}
    CW2CmdStatus& GetCmdStatus() override { return m_status; }
    void SetCurrentFrame(const CurrentFrameKind&) override {}
    CQxStatusBar* GetStatusBar() override { return m_bar; }
    void SendCommand(UINT) override {}
    void PostCommand(UINT) override {}

private:
    CQxStatusBar* m_bar;
    CW2CmdStatus m_status;
};

class StatusMessagesOnABar : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new PromptFrame;
        ASSERT_TRUE(frame->CreateFrame(nullptr, "status", WS_OVERLAPPEDWINDOW, CFwRect(0, 0, 900, 300), nullptr,
                                       nullptr, 0, nullptr));
        app.m_pMainWnd = frame;
        ASSERT_TRUE(bar.Create(frame, 0x50008200, 59393));
        const int line = bar.AddLine(-1, CQxStatusBar::kMessagePaneId, kLineFitPanes, FALSE);
        bar.AddPane(line, -1, {-1, -1}, L"", CQxStatusBar::kMessagePaneId, 0, kPaneStateSpare, 0x2809, FALSE);
        SetCommandHost(&host);
    }
    void TearDown() override {
        SetCommandHost(nullptr);
        app.m_pMainWnd = nullptr;
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
    }
    std::wstring Pane() const { return bar.GetPaneText(0, 0); }

    StatusApp app;
    PromptFrame* frame = nullptr;
    CQxStatusBar bar;
    BarHost host{&bar};
};

TEST_F(StatusMessagesOnABar, AReadShowsItsNameAndTheIdlePromptComesBack) {
    {
        CBusyTextScope reading(L"家族の住所録.qnr");
        EXPECT_EQ(Pane(), L"家族の住所録.qnrを読込中...");
        ShowStatusMessage(kStatusWait);  // a wait cursor inside the read
        EXPECT_EQ(Pane(), L"家族の住所録.qnrを読込中...");
        // The frame's idle prompt, asked for meanwhile, is the read's text.
        EXPECT_EQ(HeldStatusMessage(), L"家族の住所録.qnrを読込中...");
        RestoreStatusMessage();
        EXPECT_EQ(Pane(), L"家族の住所録.qnrを読込中...");
    }
    EXPECT_EQ(Pane(), L"Ready");
    EXPECT_EQ(HeldStatusMessage(), L"");
    {
        CStatusMessageScope backup;
        EXPECT_EQ(Pane(), L"自動バックアップ中です");
    }
    EXPECT_EQ(Pane(), L"Ready");
}

TEST_F(StatusMessagesOnABar, WithoutABarTheTextsStillPairUp) {
    SetCommandHost(nullptr);
    ShowStatusMessage(kStatusReading, L"住所録");
    SetCommandHost(&host);
    {
        CStatusMessageScope backup;  // asked for while the read is up
        EXPECT_EQ(Pane(), L"住所録を読込中...");
    }
    RestoreStatusMessage();
    EXPECT_EQ(Pane(), L"Ready");
}

}  // namespace

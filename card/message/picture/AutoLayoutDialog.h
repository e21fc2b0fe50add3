#pragma once
// CAutoLayoutDialog (1558 "自動レイアウト"): the modeless dialog that lays
// the selected picture frame out across the card. The layout type, the
// mirroring and the placement are remembered in profile 121 with the
// dialog's place; after a run the user keeps the result or takes it back.
#include <windows.h>

#include <cstdint>
#include <functional>

#include "card/message/picture/AutoLayoutRun.h"
#include "uilib/dialog/QxDialog.h"

class CAutoLayoutDialog : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 1558;
    static constexpr WORD kProfileId = 121;
    static constexpr int kFirstType = 8157, kLastType = 8162;
    static constexpr int kMirror = 8171, kMirrorAxis = 8172;
    static constexpr int kWholePaper = 8169, kPrintable = 8170;
    static constexpr int kRun = 8174, kClose = 8, kHelp = 9;

    // What the dialog needs of the main window.
    struct Host {
        std::function<PCXDOC()> document;
        std::function<int(std::uint32_t)> ask;      // 5 yes
        std::function<void(std::uint32_t)> report;
        std::function<bool()> otherFramesBlocked;
        std::function<void()> undo;                 // the main window's 取り消し
        std::function<void()> close;                // the dialog table forgets and destroys it
        std::function<void(bool)> lockMainWindow;   // disabled while running
        std::function<RECT()> cardWindowRect;       // screen; empty when there is none
        std::function<void()> refreshCard;
    };

    CAutoLayoutDialog(Host host, CFwWnd* owner = nullptr);

    // The choice the controls show.
    AutoLayoutChoice Choice() const;
    // One run with the choice; what the user answered decides whether it stays.
    void Run();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void StoreMirror();
    void SaveProfile();

    Host m_host;
    std::int16_t m_values[10] = {0, 0, 0, 0, 0, 0, 5, 0, 0, 0};  // items 1-9 at 1..9
    std::int32_t m_top = -1, m_left = -1;
};

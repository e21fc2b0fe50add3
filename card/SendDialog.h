#pragma once
// CSendDialog (3000 "送信"): the shell's send-to destinations with their
// icons, and the picture format the card goes out in.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "card/DraftDialog.h"
#include "layout/Pcx.h"

// One send-to destination: its name as the shell shows it and its file.
struct SendTarget {
    std::wstring name;
    std::wstring path;
};

class CSendDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 3000;
    static constexpr int kList = 11000, kFormat = 11122, kImageSize = 11108;
    static constexpr DWORD kNoneChosen = 0x0F801F11;

    // icons: one small icon per destination, in their order (may be null).
    // last: the destination chosen last time, or -1. card: the card that is
    // sent, whose picture size 画像の大きさ shows.
    CSendDialog(const std::vector<SendTarget>& targets, HIMAGELIST icons, int last, PCXDOC card = nullptr)
        : CDraftDialog(kTemplateId), m_targets(targets), m_icons(icons), m_chosen(last), m_card(card) {}

    // After OK: the destination's index and the format's type ("GIF", "JPEG").
    int GetChosen() const { return m_chosen; }
    const std::wstring& GetType() const { return m_type; }
    // The picture's size as a ratio to the paper, in percent (100 unless changed).
    int GetRatio() const { return m_ratio; }

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;
    void OnNotify(const NMHDR& header) override;

private:
    void OnOK();

    const std::vector<SendTarget>& m_targets;
    HIMAGELIST m_icons;
    int m_chosen;
    std::wstring m_type;
    PCXDOC m_card;
    int m_ratio = 100;
};

#pragma once
// CFrameBookCommandUi: the address-book commands' surroundings in the running
// main frame: message boxes by code, the list pane's edit, the panes, the
// command status and the operation sounds.
#include <optional>

#include "address/CardFollowFlag.h"
#include "app/commands/BookCommandUi.h"

class CMainFrame;

class CFrameBookCommandUi : public IBookCommandUi {
public:
    explicit CFrameBookCommandUi(CMainFrame& frame) : m_frame(frame) {}

    int Ask(DWORD code) override;
    void ShowError(DWORD code) override;
    void ShowInfo(DWORD code) override;
    void ShowText(const std::wstring& text) override;
    void FinishPendingEdits() override;
    void ClearCardFollow() override;
    void RefreshAllPanes(int reload, int redrawList) override;
    void ShowGroupFilter() override;
    void ShowTextSearch(bool replace) override;
    void NotifyItemChanged(int item) override;
    void NotifyAll(int event, std::intptr_t data) override;
    void PlaySoundEffect(int sound) override;
    bool IsConditionSet(std::uint32_t id) override;
    void SetCondition(std::uint32_t id, bool set) override;
    int Mode() override;

private:
    CMainFrame& m_frame;
    // Lives as long as the command: the card follows again once it ends.
    std::optional<CCardFollowPause> m_followPause;
};

#pragma once
// CTextPanel: the message side's "文章" screen (dialog 509). The text typed
// in its box goes into the text frames that were selected when the typing
// began: not with each key, but half a second after Enter (each further
// key puts the write off again), at once when the box loses the focus, and
// before the box shows another frame. It adds text frames, turns frames
// vertical or horizontal, opens the example sentences below the box and
// the on-screen kana keyboard over it.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/FwEventSinkMap.h"
#include "layout/Pcx.h"
#include "services/panes/W2Dialog.h"

class CSamplePhrasePanel;
class IKanaKeyboard;

class CTextPanel : public CW2Dialog {
public:
    static constexpr UINT kTemplateId = 509;
    enum : int {
        kTitle = 6068, kHelpButton = 6069, kCloseButton = 6070, kTextLabel = 6186, kTextBox = 6046,
        kNewFrame = 6045, kVertical = 6285, kHorizontal = 6286, kFormat = 6044, kItemTag = 6048,
        kSamples = 6050, kReflect = 6272, kKeyboard = 6316,
    };
    static constexpr int kTextLimit = 8000;
    static constexpr UINT kWriteTimer = 2;
    static constexpr UINT kWriteDelay = 500;
    static constexpr int kProfileId = 80;
    // Shown when a paste would not fit in the box.
    static constexpr DWORD kTextTooLong = 0x0F801119;
    static constexpr const wchar_t* kDefaultFrameText = L"文章を入力してください";

    CTextPanel();
    ~CTextPanel() override;

    // Enables and shows the controls for the card's state; false without a card.
    bool UpdateControls();
    // Writes the box into every selected text frame, each as its own undo
    // step; a frame whose new text cannot be laid out keeps its old one.
    void ApplyText();
    // Adds a text frame holding the box's text (a default when it is empty)
    // in place of a pending write; the new frame's index, -1 when none was made.
    int AddTextFrame();
    // Shows the direction (1 vertical, else horizontal) on the two buttons.
    void ShowDirection(int direction);
    bool IsVertical() const;

    // What the box shows.
    std::wstring GetBoxText() const;
    // The card's text into the box; drops nothing typed, as it writes what is
    // waiting first.
    void SetBoxText(const std::wstring& text, bool selectAll);
    // What was typed and not yet written goes into its frames now.
    void WritePending();
    bool IsWritePending() const { return m_writePending; }
    HWND TextBox() const { return m_hWnd ? ::GetDlgItem(m_hWnd, kTextBox) : nullptr; }
    // Set while the panel writes into the card, so that the reload the
    // write causes does not overwrite the box meanwhile.
    bool IsEchoSuppressed() const { return m_echoSuppressed; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override {}
    FW_DECLARE_EVENTSINK_MAP()

private:
    PCXDOC ActiveDocument() const;
    // Starts (or restarts) the write timer and marks the write pending.
    void ScheduleWrite();
    // The box's text changed: it waits to be written into the text frames
    // selected now, which it is typed for.
    void MarkPending();
    BOOL OnBoxChanged();
    void OnDirection(int direction);
    void OpenSamples();
    void CloseSamples();
    void PlaceSamples();
    void InsertSample(const std::u16string& text, bool replace);
    void OnSize(int cx, int cy);
    void ToggleKeyboard();
    // A paste the box could not take whole is refused with a message.
    bool RefusesPaste();

    // Something typed waits for its write; the timer runs after Enter.
    bool m_writePending = false;
    bool m_timerRunning = false;
    bool m_echoSuppressed = false;
    bool m_settingText = false;
    // The card and the frames (by frame id) the waiting text was typed for.
    PCXDOC m_pendingDocument = nullptr;
    std::vector<int> m_pendingFrames;
    std::unique_ptr<CSamplePhrasePanel> m_samples;
    std::unique_ptr<IKanaKeyboard> m_keyboard;
    int m_initialWidth = 0;
    RECT m_boxRect{}, m_titleRect{}, m_helpRect{}, m_closeRect{};
};

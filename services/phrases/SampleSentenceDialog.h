#pragma once
// CSampleSentenceDialog: "文例集", a resizable modal window around the
// example-sentence panel. 反映 hands the selected sentence to the opener's
// callback as often as the user likes; the dialog's own check decides
// whether it replaces the opener's text. Place and size kept (profile 56).
#include <functional>
#include <memory>
#include <string>

#include "services/phrases/SamplePhrasePanel.h"
#include "services/phrases/SentenceDialogSizing.h"
#include "uilib/dialog/QxDialog.h"

class CPartsLibraryManager;

class CSampleSentenceDialog : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 1527;
    enum : int { kReplace = 8088, kReflect = 8064 };
    using Callback = std::function<void(const std::u16string& text, bool replace)>;

    // edit: the opener's text, for the line breaks at its caret (null: none).
    CSampleSentenceDialog(CPartsLibraryManager* libraries, Callback reflect, HWND edit, CFwWnd* parent = nullptr);
    ~CSampleSentenceDialog() override;

    CSamplePhrasePanel* Panel() const { return m_panel.get(); }
    void SetSoundPlayer(std::function<void(int)> play) { m_playSound = std::move(play); }
    void Reflect();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void PlacePanel();
    void MoveControls(int dx, int dy);

    CPartsLibraryManager* m_libraries;
    Callback m_reflect;
    HWND m_edit;
    std::function<void(int)> m_playSound;
    std::unique_ptr<CSamplePhrasePanel> m_panel;
    CSentenceDialogSizing m_sizing;
};

#pragma once
// CRegisterSentenceDialog: the text of an example sentence to register
// ("文例に登録") or the new wording of one ("文例の変更"). It only edits and
// returns the text; the example-sentence panel writes it. Resizable, with
// its place and size kept (profile 92).
#include <string>

#include "services/phrases/SentenceDialogSizing.h"
#include "uilib/dialog/QxDialog.h"

class CRegisterSentenceDialog : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 1546;
    static constexpr int kEdit = 8127;
    static constexpr int kMaxLength = 8000;
    static constexpr DWORD kEmptyText = 0x0F801188;
    enum Mode : int { kRegister = 0, kChange = 1 };

    CRegisterSentenceDialog(Mode mode, std::u16string text, CFwWnd* parent = nullptr);
    const std::u16string& Text() const { return m_text; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void MoveControls(int dx, int dy);

    Mode m_mode;
    std::u16string m_text;
    CSentenceDialogSizing m_sizing;
};

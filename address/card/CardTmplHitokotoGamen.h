#pragma once
// CCardTmplHitokotoGamen: the greeting panel's page. It steps through the
// records, shows the name, and edits each record's greeting of one kind and
// year; it ties that greeting to the card being designed through the card's
// greeting frame (inserted, deleted, turned here; its kind and year follow
// the page's). The greeting can be copied and pasted to the records chosen
// in the list, and typed with the on-screen kana keyboard.
#include <string>

#include "address/assist/KanaKeyboardHost.h"
#include "address/card/CardTmplHitokoto.h"

class CCardTmplHitokotoGamen : public CCardTmplHitokoto {
public:
    static constexpr int kTemplateId = 1049;
    enum : int {
        kYear = 16458, kYearSpin = 17458, kZodiac = 7137, kName = 16485,
        kShowList = 7021, kShowSamples = 7023, kShowCard = 7027,
        kCopy = 7025, kPaste = 7026, kApplySample = 7029,
        kInsertFrame = 7017, kDeleteFrame = 7028, kVertical = 7018, kHorizontal = 7019,
        kFrameFormat = 7020, kKeyboard = 16693,
    };
    static constexpr WORD kYearProfile = 77;
    static constexpr DWORD kMsgNoCard = 0x0F80000A;
    static constexpr UINT kFontAndFormatCommand = 32866;

    CCardTmplHitokotoGamen() : CCardTmplHitokoto(1, false, false) {}

    bool LoadRecord(int rid) override;
    // The year kept from the last run, or the card year.
    static int StoredYear();
    bool HasGreetingFrame() const { return m_hasFrame; }
    int Direction() const { return m_direction; }
    // The card's frames changed (a frame inserted, deleted or selected):
    // the frame buttons follow.
    void CardChanged() { RefreshFrameButtons(); }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowYear();
    void OnYearTyped();
    void RefreshDisplayButtons();
    // The frame buttons after the card's frame; false without a card.
    bool RefreshFrameButtons();
    void FollowFrame();
    void CopyComment();
    void PasteComment();
    void InsertFrame();
    void DeleteFrame();
    void ChooseDirection(int direction);
    void ToggleKeyboard();
    void Report(DWORD code) const;
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }

    bool m_showingYear = false;
    bool m_hasFrame = false;
    int m_direction = 0;  // 0 none chosen, 1 vertical, 2 horizontal
    std::u16string m_copied;
    CKanaKeyboardHost m_keyboard;
};

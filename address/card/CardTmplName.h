#pragma once
// CCardTmplName: the name page: name, reading, honorific and relation, the
// address the card is sent to (自宅, 勤務先 or one of the other tabs, stored
// in the record and shown on the card) and the button that switches the
// card between its stacked and tabbed forms; it steps through the records
// and goes to the blank record or deletes the one shown. It also shows when
// the record was last changed, and its menu sets the card's text size.
#include <cstdint>

#include "address/card/AddressTabChoice.h"
#include "address/assist/KanaKeyboard.h"
#include "address/card/CardTmplJump.h"

class CCardTmplName : public CCardTmplJump {
public:
    static constexpr int kTemplateId = 1018;
    static constexpr int kSwitchLayout = 16690;
    static constexpr int kHomeRadio = 16585;
    static constexpr int kWorkRadio = 16586;
    static constexpr int kOtherRadio = 16587;
    static constexpr int kOtherTabList = 17085;
    static constexpr int kNewRecord = 16437;
    static constexpr int kDeleteRecord = 16436;
    static constexpr int kTextSize = 16689;
    static constexpr int kTextSizeMenu = 1091;
    static constexpr int kLastUpdate = 16785;
    static constexpr int kNameCandidates = 7095;
    static constexpr int kPopupCard = 16692;
    static constexpr int kRelations = 16476;

    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateNavigation(int rid) override;

private:
    void ShowAddresseeTabChoice();
    void ChooseAddressee(int tab);
    void OnRecordButton(int id);
    void ShowLastUpdate(int rid);
    void DropTextSizeMenu();
    void ShowNameCandidatesState();
    // The book holds as many records as it can: no new one can be made.
    static bool BookIsFull();
    static constexpr std::uint32_t kCondNoNewRecord = 0x0F80003B;
    // A reading the name's input gave (null: the name was typed over): the
    // reading field and the name's next write take it, where the book fills
    // readings in.
    void TakeCapturedReading(const char16_t* reading);
    // The keyboard typed into the name: the reading follows where the book
    // fills readings in.
    void TakeKeyboardReading(const KanaKeyPress& press);
    void SwitchNameCandidates(bool on);

    CAddressTabChoice m_choice{{kHomeRadio, kWorkRadio, kOtherRadio, kOtherTabList}};
};

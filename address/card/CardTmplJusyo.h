#pragma once
// CCardTmplJusyo: the address page: the postal code and address lines of
// the address tab the card shows, with the 自宅 / 勤務先 / その他 buttons
// that choose the tab.
#include "address/card/AddressTabChoice.h"
#include "address/card/CardTmplJusyoBase.h"

class CCardTmplJusyo : public CCardTmplJusyoBase {
public:
    static constexpr int kTemplateId = 1021;
    static constexpr int kHomeButton = 16427;
    static constexpr int kWorkButton = 16428;
    static constexpr int kOtherButton = 16429;
    static constexpr int kOtherTabList = 16430;
    static constexpr int kPostalButton = 16394;
    static constexpr int kMapButton = 16477;

    CCardTmplJusyo();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void SetTabButtons(int tab) override;

    CAddressTabChoice m_tabChoice{{kHomeButton, kWorkButton, kOtherButton, kOtherTabList}};

private:
    // Fills the postal code or the address of the tab from the other.
    void FillFromPostalCode();
    // The web map of address line 1 in the browser.
    void ShowMap();
};

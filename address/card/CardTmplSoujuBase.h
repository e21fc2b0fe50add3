#pragma once
// CCardTmplSoujuBase: the 送受 tab of the tabbed card. It holds either the
// send/receive grid or the greeting page as a page of its own, as its
// check box ひと言を編集する chooses; the choice is kept from run to run.
// Its button opens the book's send/receive kinds (the main window's command).
#include <memory>

#include "address/card/CardChild.h"

class CCardTmplSoujuBase : public CCardChild {
public:
    static constexpr int kTemplateId = 1016;
    static constexpr int kGridTemplate = 1117;
    static constexpr int kGreetingTemplate = 1041;
    static constexpr int kGreetingCheck = 16885;
    static constexpr int kKindsButton = 16689;

    CCardTmplSoujuBase();
    ~CCardTmplSoujuBase() override;

    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    CCardChild* Child() const { return m_child.get(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool MakeChild(bool greeting);

    std::unique_ptr<CCardChild> m_child;
};

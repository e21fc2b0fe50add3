#pragma once
// CCardTmplSoujuBase: the 送受 tab of the tabbed card. It holds the
// send/receive grid as a page of its own.
#include <memory>

#include "address/card/CardChild.h"

class CCardTmplSoujuBase : public CCardChild {
public:
    static constexpr int kTemplateId = 1016;
    static constexpr int kGridTemplate = 1117;

    CCardTmplSoujuBase();
    ~CCardTmplSoujuBase() override;

    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    CCardChild* Child() const { return m_child.get(); }

protected:
    BOOL OnInitDialog() override;

private:
    std::unique_ptr<CCardChild> m_child;
};

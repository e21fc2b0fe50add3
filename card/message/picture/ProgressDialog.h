#pragma once
// CProgressDialog (1572): the bar and the percentage while automatic
// layout makes its copies; shown at once, modeless, over the owner.
#include <windows.h>

#include "card/message/picture/AutoLayoutRun.h"
#include "uilib/dialog/QxDialog.h"

class CProgressDialog : public CQxDialog, public IAutoLayoutProgress {
public:
    static constexpr UINT kTemplateId = 1572;
    static constexpr int kBar = 8179, kPercent = 8180;

    explicit CProgressDialog(CFwWnd* owner) : CQxDialog(kTemplateId, owner), m_owner(owner) {
        m_wDialogOptions |= kDialogNoWindowless;
    }

    void Begin(int total) override;
    // Ignored when there is no total or n is past it.
    void Step(int n) override;
    void End() override;
    void Pump() override;

    int Total() const { return m_total; }

private:
    CFwWnd* m_owner;
    int m_total = 0;
};

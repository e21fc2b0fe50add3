#pragma once
// The progress of automatic layout (window 1572): the bar and the
// percentage while the copies are made, shown at once over the owner.
#include "card/message/picture/AutoLayoutRun.h"
#include "uilib/dialog/ProgressDialog.h"

class CAutoLayoutProgress : public IAutoLayoutProgress {
public:
    static constexpr UINT kTemplateId = 1572;
    static constexpr int kBar = 8179, kPercent = 8180;
    static const CProgressDialog::Look kLook;

    explicit CAutoLayoutProgress(CFwWnd* owner) : m_dialog(owner, kLook) {}

    void Begin(int total) override;
    // Ignored when there is no total or n is past it.
    void Step(int n) override;
    void End() override;
    void Pump() override;

    int Total() const { return m_dialog.Total(); }

private:
    CProgressDialog m_dialog;
};

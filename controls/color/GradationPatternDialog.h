#pragma once
// CGradationPatternDialog (1545): the gradation patterns that every
// gradation grid offers, added, edited and deleted through the gradation
// edit dialog; each change is saved at once.
#include "controls/color/core/Gradation.h"
#include "uilib/dialog/QxDialog.h"

class CGradationPatternDialog : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 1545;
    enum : int { kGrid = 8001, kEdit = 8130, kAdd = 8131, kDelete = 8132 };

    explicit CGradationPatternDialog(CFwWnd* parent = nullptr);
    // Whether a pattern was added, edited or deleted.
    bool Modified() const { return m_modified; }
    // The patterns as the grid held them when the dialog closed.
    const qn::color::CxqnGradationTable& Gradations() const { return m_gradations; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool m_modified = false;
    qn::color::CxqnGradationTable m_gradations;
};

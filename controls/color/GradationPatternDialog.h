#pragma once
// CGradationPatternDialog (1545): the gradation patterns that every
// gradation grid offers, added, edited and deleted through the gradation
// edit dialog; each change is saved at once.
#include "uilib/dialog/QxDialog.h"

class CGradationPatternDialog : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 1545;
    enum : int { kGrid = 8001, kEdit = 8130, kAdd = 8131, kDelete = 8132 };

    explicit CGradationPatternDialog(CFwWnd* parent = nullptr);
    // Whether a pattern was added, edited or deleted.
    bool Modified() const { return m_modified; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool m_modified = false;
};

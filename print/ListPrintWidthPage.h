#pragma once
// CListPrintWidthPage: the tabbed panel's 項目幅・印刷設定 page: the printed
// items with their widths in half-width characters and a marker where the
// table goes on to a further page across, their order, and the body's
// font, size, style, line spacing, shrinking and header wrapping.
#include <windows.h>

#include <vector>

#include "print/ListPrintTabPage.h"

class CListPrintWidthPage : public CListPrintTabPage {
public:
    static constexpr UINT kTemplateId = 4033;
    enum : int {
        kWidths = 13031, kMoveTop = 13080, kMoveUp = 13032, kMoveDown = 13033, kFitChars = 13035, kFont = 13037,
        kBold = 13045, kItalic = 13047, kSize = 13038, kLineSpacing = 13242, kShrink = 13042, kKeepHeader = 13044,
    };

    explicit CListPrintWidthPage(CListPrintTabPanel& panel);

    void Activated() override;
    void TakePendingValues() override;
    // The printer or the size changed what fits a line.
    void FitCharsChanged();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The width list again, the item of printed index `selected` selected.
    void ShowWidths(int selected);
    void UpdateButtons();
    void Move(int command);
    void TakeSize();
    void EnableSize();

    // Per line of the list: the printed item's index, -1 for a marker.
    std::vector<int> m_lineItems;
};

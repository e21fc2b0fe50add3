#pragma once
// CListPrintWidthPage: the tabbed panel's 項目幅・印刷設定 page: the printed
// items with their widths in half-width characters and a marker where the
// table goes on to a further page across, their order, and the body's
// font, size, style, line spacing, shrinking and header wrapping. A width
// is typed in place, in a field laid over its cell (F2, Space, Enter, the
// button beside the heading, or a click on the selected line's width).
#include <windows.h>

#include <vector>

#include "print/ListPrintTabPage.h"

class CListPrintWidthPage : public CListPrintTabPage {
public:
    static constexpr UINT kTemplateId = 4033;
    enum : int {
        kWidths = 13031, kMoveTop = 13080, kMoveUp = 13032, kMoveDown = 13033, kFitChars = 13035, kFont = 13037,
        kBold = 13045, kItalic = 13047, kSize = 13038, kLineSpacing = 13242, kShrink = 13042, kKeepHeader = 13044,
        kEditWidth = 13030, kWidthEditor = 13095, kStore = 13043,
    };
    // The widths' column in the list, in dialog units from its left.
    static constexpr int kWidthColumn = 124;

    explicit CListPrintWidthPage(CListPrintTabPanel& panel);

    void Activated() override;
    void Deactivated() override { EndEditing(); }
    void TakePendingValues() override;
    // The printer or the size changed what fits a line.
    void FitCharsChanged();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // The width list again, the item of printed index `selected` selected.
    void ShowWidths(int selected);
    void UpdateButtons();
    void Move(int command);
    void TakeSize();
    void EnableSize();
    // The list line under the cursor's selection, or -1 for none or a marker.
    int SelectedItemLine() const;
    // The width cell of a line in the page's client coordinates.
    RECT WidthCell(int line) const;
    void StartEditing(int line);
    void EndEditing();
    bool Editing() const { return m_editLine >= 0; }
    // The keys and clicks of the list and of the field while a width is typed.
    bool FilterEditingMessage(const MSG& msg);
    void Store();

    // Per line of the list: the printed item's index, -1 for a marker.
    std::vector<int> m_lineItems;
    int m_editLine = -1;
    // A click that ended the typing does not select in the list as well.
    bool m_swallowClick = false;
};

#pragma once
// CQxStatusBar: the frame's status bar, painted entirely by the class. It
// holds two groups of lines of panes: the main group (prompt texts and
// indicators) and the function-key guide, one line per modifier state with
// one button cell per function key, which the key table fills.
#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/FwControlBar.h"
#include "uilib/commands/QxGuideHost.h"

// Pane styles and states.
inline constexpr DWORD kPaneAlignRight = 0x2, kPaneAlignCentre = 0x3;
inline constexpr DWORD kPaneWidthFromText = 0x4;
inline constexpr DWORD kPaneHeightFromFont = 0x8;
inline constexpr DWORD kPaneDisabled = 0x20;
inline constexpr DWORD kPaneGreyed = 0x40;
inline constexpr DWORD kPaneHidden = 0x80;
inline constexpr DWORD kPaneButton = 0x100;
inline constexpr DWORD kPaneHandCursor = 0x200;
inline constexpr DWORD kPaneStateNoBorder = 0x100;
inline constexpr DWORD kPaneStateRaised = 0x200;
inline constexpr DWORD kPaneStateSpare = 0x8000000;
inline constexpr DWORD kPaneStateMask = 0x8000300;
inline constexpr DWORD kLineHidden = 0x1, kLineInactive = 0x2, kLineFitPanes = 0x8;

struct QxStatusPane {
    int id = 0;
    UINT command = 0;
    int width = -1, height = -1;
    std::wstring text;
    bool hasText = false;
    DWORD state = 0;
    DWORD style = 0;
    RECT rect{};
    int cx = 0, cy = 0;  // computed size
};

struct QxStatusLine {
    int id = 0;
    DWORD style = 0;
    int height = 0;
    int gap = 0, top = 2, bottom = 0;
    std::vector<QxStatusPane> panes;
};

class CQxStatusBarAccessible;

class CQxStatusBar : public CFwControlBar, public IQxGuideHost {
    FW_DECLARE_DYNAMIC(CQxStatusBar)
public:
    static constexpr int kMessagePaneId = 31104;
    static constexpr int kKanaCapsPaneId = 31105;
    static constexpr int kInsertPaneId = 31106;
    static constexpr int kGuideCells = 16;

    CQxStatusBar();
    ~CQxStatusBar() override;

    BOOL Create(CFwWnd* frame, DWORD style, UINT id);
    int AddLine(int index, int id, DWORD style, BOOL relayout);
    int AddPane(int line, int index, SIZE size, const wchar_t* text, int id, UINT command, DWORD state, DWORD style,
                BOOL relayout);
    // Returns the change mask: bit 0 redraw, bit 2 relayout; 0 for the same text.
    int SetPaneText(int line, int pane, const wchar_t* text, int notify);
    // line or pane -1: all of them; a negative state or style stays.
    int SetPaneStyle(int line, int pane, long state, long style, int notify);
    BOOL GetPaneStyle(int line, int pane, DWORD* state, DWORD* style) const;
    void SetLineMargins(int line, int top, int bottom, int gap);
    void Relayout(int line, BOOL redraw);
    const QxStatusPane* GetPane(int line, int pane) const;
    int GetLineCount() const { return static_cast<int>(m_main.size()); }
    std::wstring GetPaneText(int line, int pane) const;
    int FindPane(int line, int id) const;

    // The guide group: four lines (ids 0-3) of 16 cells.
    BOOL AddGuideLines();
    BOOL IsGuideShown() const { return !m_guideHidden && !m_guide.empty(); }
    int GetGuideKeyCount() const { return m_guideKeys; }
    int GetGuideRow() const { return m_guideRow; }
    const QxStatusPane* GetGuideCell(int row, int key) const;
    // Shows the line of the modifier keys held now (1 Shift, 2 Ctrl).
    void FollowModifierKeys(int modifiers);

    // IQxGuideHost
    void SetGuideCell(int row, int key, const std::wstring& label, UINT command, bool assigned) override;
    UINT GetGuideCellCommand(int row, int key) const override;
    void SetGuideCellGreyed(int row, int key, bool greyed) override;
    void ShowGuide(int keyCount) override;
    void RedrawGuide() override;

    CFwSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CFwFrameWnd* target, BOOL disableIfNoHandler) override;
    void DoPaint(HDC dc) override;

    // Texts the bar answers WM_SETTEXT with (for tests and the frame).
    HFONT GetBarFont() const { return m_font; }

    // The lines of the main group or of the guide, and whether the group is hidden.
    const std::vector<QxStatusLine>& GetGroup(bool guide) const { return guide ? m_guide : m_main; }
    bool IsGroupHidden(bool guide) const { return guide && m_guideHidden; }
    // Clicks the pane as the mouse does: a button pane posts its command.
    void ClickPaneAt(bool guide, int line, int pane);

protected:
    FW_DECLARE_MESSAGE_MAP()
    LRESULT OnSetText(WPARAM, LPARAM);
    LRESULT OnGetText(WPARAM, LPARAM);
    LRESULT OnGetTextLength(WPARAM, LPARAM);
    LRESULT OnSetFontBar(WPARAM, LPARAM);
    LRESULT OnGetFontBar(WPARAM, LPARAM);
    LRESULT OnEraseBar(WPARAM, LPARAM);
    LRESULT OnSizeBar(WPARAM, LPARAM);
    LRESULT OnLButtonDownBar(WPARAM, LPARAM);
    LRESULT OnLButtonUpBar(WPARAM, LPARAM);
    LRESULT OnMouseMoveBar(WPARAM, LPARAM);
    LRESULT OnCancelBar(WPARAM, LPARAM);
    LRESULT OnGetObjectBar(WPARAM, LPARAM);
    void OnNcDestroyBar();

private:
    using Group = std::vector<QxStatusLine>;
    QxStatusLine* Line(int line);
    const QxStatusLine* Line(int line) const;
    QxStatusPane* Pane(int line, int pane);
    void MeasurePane(QxStatusPane& pane) const;
    int TextHeight() const;
    int TallestPane(const QxStatusLine& line) const;
    void LayOutLine(QxStatusLine& line, const RECT& rect, bool guide);
    void LayOutAll();
    int GroupHeight(const Group& group, bool guide) const;
    void DrawPane(HDC dc, const QxStatusPane& pane, const QxStatusLine& line) const;
    void InvalidatePane(const QxStatusPane& pane);
    QxStatusPane* PaneAt(POINT pt, Group** group = nullptr);
    void UpdateKeyPanes();
    void ClickPane(QxStatusPane& pane);
    // The accessibility event of a main-line pane (or of every pane of the line for -1).
    void RaisePaneEvent(DWORD event, int line, int pane);

    Group m_main;
    Group m_guide;
    bool m_guideHidden = true;
    int m_guideRow = 0;
    int m_guideKeys = 12;
    int m_guideGroupSize = 4;
    HFONT m_font = nullptr;
    bool m_ownFont = false;
    mutable int m_textHeight = 0;
    QxStatusPane* m_pCapture = nullptr;
    std::unique_ptr<CQxStatusBarAccessible> m_pAccessible;
};

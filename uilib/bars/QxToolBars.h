#pragma once
// CQxToolBars: the frame's toolbars. Registers the toolbar window class,
// owns the toolbar font, makes the bars by id (0xE850-0xE8DF) and class,
// and lays the frame out again when a bar changes.
#include <windows.h>

#include <vector>

#include "framework/FwObject.h"

class CFwFrameWnd;
class CQxToolBar;

class CQxToolBars {
public:
    static constexpr UINT kFirstId = 0xE850, kLastId = 0xE8DF;

    CQxToolBars() = default;
    ~CQxToolBars();
    CQxToolBars(const CQxToolBars&) = delete;
    CQxToolBars& operator=(const CQxToolBars&) = delete;

    // Once only; face null takes the stock GUI font.
    BOOL Create(CFwFrameWnd* frame, const wchar_t* face, int points);
    // A bar of the class (CQxToolBar when null), not yet created; null for
    // an id outside the range or in use, a class not derived from CQxToolBar,
    // or a collection without frame.
    CQxToolBar* AddToolBar(UINT id, const CFwRuntimeClass* cls = nullptr);
    CQxToolBar* Find(UINT id) const;
    const std::vector<CQxToolBar*>& Bars() const { return m_bars; }
    BOOL SetFont(const wchar_t* face, int points);
    HFONT GetFont() const { return m_font; }
    CFwFrameWnd* GetFrame() const { return m_pFrame; }
    // Lays out the frames of floating bars and the owner frame, now or at idle.
    void RecalcLayout(BOOL notify, BOOL delay);

private:
    CFwFrameWnd* m_pFrame = nullptr;
    std::vector<CQxToolBar*> m_bars;
    HFONT m_font = nullptr;
    int m_stockFont = 0;  // DEFAULT_GUI_FONT, SYSTEM_FONT or 0 for our own
};

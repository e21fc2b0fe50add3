#pragma once
// CToolBarStatusHelp: the status-bar help of tool bars that live in a panel
// rather than in a control bar (the card window's strip): resting the mouse
// on a button shows its command's prompt after a short wait, at once while
// the mouse button is held or a prompt is already up; leaving the buttons,
// the window or the program clears it.
#include <windows.h>

#include <functional>
#include <vector>

class CToolBarStatusHelp {
public:
    static constexpr UINT_PTR kWaitTimer = 0xE000, kCheckTimer = 0xE001;
    static constexpr UINT kWaitMs = 300, kCheckMs = 200;
    // Shows the prompt of a command id; 0 puts the idle prompt back.
    using StatusSink = std::function<void(UINT id)>;

    void Attach(HWND owner, std::vector<HWND> bars, StatusSink sink);
    // A message on its way to the owner or its children.
    void Filter(const MSG& msg);
    // The owner's timer: the mouse and the active window looked at again.
    void OnTimer(UINT_PTR id);
    // The same with the mouse's place, the window under it and whether the
    // owner's top-level window is active given.
    void OnTimerAt(UINT_PTR id, POINT screen, HWND under, bool active, bool leftDown);
    UINT Shown() const { return m_shown; }
    // The command of the button at a point of a bar (client coordinates); 0
    // for none or a separator.
    static UINT CommandAt(HWND bar, POINT client);

private:
    UINT HitAt(HWND window, POINT screen) const;
    void Show(UINT id);
    void Clear();
    void StartTimer(UINT_PTR id, UINT ms);
    void StopTimer(UINT_PTR id);

    HWND m_owner = nullptr;
    std::vector<HWND> m_bars;
    StatusSink m_sink;
    UINT m_hit = 0;
    UINT m_shown = 0;
};

#pragma once
// The readings of a field's input-method results, as text controls hand
// them to their parent (WM_NOTIFY code 4, QxReadingNotify): the input
// method's own reading, else the kana the composition showed before it was
// converted (Wine's input method, and some others, give no reading).
// CQNEditText reports them; WatchEditReadings makes a plain edit box report
// them the same way.
#include <windows.h>

#include <optional>
#include <string>

#include "ime/core/ImeReading.h"
#include "ime/win/ImeLibrary.h"

// The record of the reading notification (WM_NOTIFY, code 4).
struct QxReadingNotify {
    HWND window;
    UINT_PTR id;
    UINT code;
    const wchar_t* reading;  // null: the previous reading is void
};
enum : UINT { kQxNotifyReading = 4 };

// Sends the reading notification of field to its parent.
void NotifyFieldReading(HWND field, const wchar_t* reading);

class CCompositionReadings {
public:
    // A composition starts.
    void Reset() { m_tracker.Reset(); }
    // WM_IME_COMPOSITION of window with kinds: the window's composition is
    // read into data (the composition text always); when a result came, its
    // reading as it is handed on (half-width katakana).
    std::optional<std::wstring> Take(HWND window, LPARAM kinds, QxImeComposition& data);

private:
    qn::ime::ReadingTracker m_tracker;
};

// A plain edit box (class "Edit") reports the readings of its results to
// its parent; a result that replaces all its text, or goes into an empty
// box, voids the reading before it first. False when it cannot be watched.
bool WatchEditReadings(HWND edit);

#pragma once
// CAnimatedPicture: the small animation in a setting screen's title row. Its
// file holds the frames side by side in one bitmap, each as high as it is
// wide; they are played in turn on a timer, the colour of the strip's first
// pixel left see-through. A file that cannot be read leaves the place empty.
#include <windows.h>

#include <string>

class CAnimatedPicture {
public:
    static constexpr UINT kFrameDelay = 120;

    CAnimatedPicture() = default;
    ~CAnimatedPicture();
    CAnimatedPicture(const CAnimatedPicture&) = delete;
    CAnimatedPicture& operator=(const CAnimatedPicture&) = delete;

    // Takes over the painting of window (a static of the dialog).
    bool Attach(HWND window);
    // The frames of the file; the window takes the size of one. False, and
    // nothing to play, when the file holds no whole frame.
    bool SetFile(const std::wstring& path);
    // Plays the frames round and round until the window goes.
    void Start();

    int FrameCount() const { return m_count; }
    int FrameSide() const { return m_side; }
    int CurrentFrame() const { return m_current; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
    void Paint(HDC dc) const;
    void Detach();

    HWND m_window = nullptr;
    HBITMAP m_frames = nullptr;
    COLORREF m_clear = 0;
    int m_side = 0, m_count = 0, m_current = 0;
};

#pragma once
// CTrimView: the picture area of the trimming dialog. Shows the frame's
// picture at a zoom, centred when smaller than the window and scrollable
// when larger, with the crop rectangle and its eight handles over it. The
// mouse moves and resizes the crop; after a drag, and after the largest
// range, the parent gets the registered message "QN_WM_TRIMVIEW_EVENT"
// (wParam 1) to refresh its arrow buttons.
#include <windows.h>

#include "card/TrimGeometry.h"
#include "card/TrimPicture.h"

class CTrimView {
public:
    // picture must outlive the view; reference is the crop to start with.
    CTrimView(const TrimPicture& picture, PcxSize pictureUnits, const PcxRect& reference, bool keep);
    ~CTrimView();
    CTrimView(const CTrimView&) = delete;
    CTrimView& operator=(const CTrimView&) = delete;

    static UINT EventMessage();

    bool Create(HWND parent, const RECT& rect);
    HWND GetHwnd() const { return m_window; }
    const CTrimCrop& Crop() const { return m_crop; }

    void SetInitialZoom(int zoom, const TrimRatios& stretch);
    void ZoomFollowingCrop(int zoom, const TrimRatios& stretch);
    void ZoomKeepingCropSize(int zoom, const TrimRatios& stretch);
    void SetKeepRatio(bool keep) { m_crop.SetKeep(keep); }
    PcxRect GetCropInPicture() { return m_crop.CropInPicture(); }
    // The crop as shown, in view pixels.
    PcxRect GetDisplayedCrop() const { return m_crop.View(); }
    int GetMoveFlags() const { return m_crop.MoveFlags(); }
    int NudgeCrop(int direction);
    void MaximiseCrop();
    // Where the displayed picture's top-left corner is in the client area.
    POINT PictureOrigin() const;
    // The crop in client coordinates.
    RECT CropInClient() const;
    // The handle or part under a client point: 0-3 corners, 4-7 sides, 8 inside, -1 none.
    int HitTest(POINT point) const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void DropCache();
    void UpdateBars();
    void Scroll(int bar, int code);
    void ScrollCropToMiddle();
    // After a zoom: the picture scaled anew, the crop in the middle.
    void ShowZoomed();
    void Drag(POINT press);
    void DrawCrop(HDC dc, const RECT& crop) const;
    void Changed();

    const TrimPicture& m_picture;
    CTrimCrop m_crop;
    HWND m_window = nullptr;
    HBITMAP m_cache = nullptr;
    POINT m_scroll{};
    SIZE m_client{};
    bool m_updating = false;
    bool m_tracking = false;
    RECT m_tracked{};
};

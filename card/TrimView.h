#pragma once
// CTrimView: the picture area of the trimming dialog. Shows the frame's
// picture at a zoom, centred when smaller than the window and scrollable
// when larger, with the crop rectangle and its eight handles over it. The
// mouse moves and resizes the crop; after a drag, and after the largest
// range, the parent gets the registered message "QN_WM_TRIMVIEW_EVENT"
// (wParam 1) to refresh its arrow buttons. The dialog owns the view.
#include <windows.h>

#include "card/ImageScrollView.h"
#include "card/TrimPicture.h"
#include "card/TrimTracker.h"
#include "card/core/TrimGeometry.h"

class CTrimView : public CImageScrollView {
    FW_DECLARE_DYNAMIC(CTrimView)
public:
    // picture must outlive the view; reference is the crop to start with.
    CTrimView(const TrimPicture& picture, PcxSize pictureUnits, const PcxRect& reference, bool keep);
    ~CTrimView() override;

    static UINT EventMessage();

    bool Create(HWND parent, const RECT& rect);
    HWND GetHwnd() const { return m_hWnd; }
    const CTrimCrop& Crop() const { return m_crop; }

    void SetInitialZoom(int zoom, const TrimRatios& stretch);
    void ZoomFollowingCrop(int zoom, const TrimRatios& stretch);
    void ZoomKeepingCropSize(int zoom, const TrimRatios& stretch);
    void SetKeepRatio(bool keep) { m_crop.SetKeep(keep); }
    PcxRect GetCropInPicture() { return m_crop.CropInPicture(); }
    PcxSize GetCropAtFullZoom() const { return m_crop.CropAtFullZoom(); }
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
    int HitTest(POINT point);

    void DrawContent(HDC dc) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override {}

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CFwPoint point);
    BOOL OnSetCursor(HWND window, UINT hitTest, UINT message);
    BOOL OnMouseWheel(UINT flags, short delta, CFwPoint point);
    UINT OnGetDlgCode();
    BOOL OnEraseBkgnd(HDC dc);

private:
    // The centring of a picture smaller than the window, before scrolling.
    POINT CentringOffset() const;
    void DropCache();
    void SetScrollArea();
    void ScrollCropToMiddle();
    // After a zoom: the picture scaled anew, the crop in the middle.
    void ShowZoomed();
    void InvalidateCrop();
    void Changed();
    void BuildCache(HDC target);

    const TrimPicture& m_picture;
    CTrimCrop m_crop;
    CTrimTracker m_tracker;
    HBITMAP m_cache = nullptr;
};

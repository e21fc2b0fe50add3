#pragma once
// CImageScrollView: a view that shows content larger than its window with
// scroll bars. It keeps a mapping mode, the total size and the page and line
// steps, moves the content in answer to the bars and prepares every DC so
// that DrawContent works in content coordinates. Mapping mode -1 stretches
// the content over the client area instead (no bars).
#include <windows.h>

#include "card/core/ScrollMetrics.h"
#include "framework/FwView.h"

class CImageScrollView : public CFwView {
    FW_DECLARE_DYNAMIC(CImageScrollView)
public:
    static constexpr int kScaleToFit = -1;

    CImageScrollView();

    virtual void FillOutsideArea(HDC dc, HBRUSH brush);
    virtual POINT GetDeviceScrollPos() const;
    virtual void GetDeviceScrollMetrics(int& mode, SIZE& total, SIZE& page, SIZE& line) const;
    virtual POINT GetLogicalScrollPos() const;
    virtual SIZE GetTotalSize() const;
    virtual void FitParentToTotal(bool shrinkOnly);
    virtual void ScrollToLogical(POINT point);
    virtual void SetScaleToFit(SIZE total);
    // page or line 0: a tenth of the total, a tenth of the page.
    virtual void SetScrollMetrics(int mode, SIZE total, SIZE page = {}, SIZE line = {});
    virtual void PrepareDC(HDC dc, bool printing);
    virtual void DrawContent(HDC dc) = 0;

    void ScrollToDevice(int x, int y);
    int GetMappingMode() const { return m_mode; }

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnPrepareDC(HDC dc) override { PrepareDC(dc, false); }
    void PaintView(HDC dc) override { DrawContent(dc); }

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT pos, HWND bar);
    void OnVScroll(UINT code, UINT pos, HWND bar);
    // Horizontal code in the low byte, vertical in the high byte.
    void ScrollByCodes(UINT codes, int thumb);
    void UpdateBars();

private:
    // Logical to device units through a screen DC in the mapping mode.
    SIZE ToDevice(SIZE logical) const;
    bool AxisScrolls(int bar) const;
    int ScrollLimit(int bar) const;
    int BarThickness(bool vertical) const;

    int m_mode = MM_ANISOTROPIC;
    SIZE m_total{};
    SIZE m_totalDevice{};
    SIZE m_page{};
    SIZE m_line{};
    bool m_inUpdate = false;
};

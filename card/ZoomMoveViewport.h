#pragma once
// CZoomMoveViewport: the part of its picture a picture frame shows, seen as
// ズーム・移動 shows it: a zoom in percent (the smaller of the two axes',
// 100 = the whole picture fills the frame) and an offset of the picture from
// the centre in 1/10000 of the shown part (positive: right, down).
#include <cstdint>

#include "layout/Pcx.h"

class CZoomMoveViewport {
public:
    static constexpr int kMinZoom = 10, kMaxZoom = 1600;

    CZoomMoveViewport(const PcxSize& picture, const PcxPoint& origin, const PcxSize& extent)
        : m_picture(picture), m_origin(origin), m_extent(extent) {}

    const PcxPoint& Origin() const { return m_origin; }
    const PcxSize& Extent() const { return m_extent; }
    int AxisZoomX() const;
    int AxisZoomY() const;
    int Zoom() const;
    // The offset may go this far either way.
    int OffsetLimit() const { return (Zoom() + 100) * 50; }
    PcxPoint Offset() const;
    // Places the picture at the offset, with the shown part's size as it is.
    void SetOffset(const PcxPoint& offset);
    // Moves the offset by (dx, dy), kept within the limit.
    void Move(int dx, int dy);
    // The smaller axis zoom becomes percent, the other keeps its
    // proportion; the picture keeps its place relative to the centre.
    void SetZoom(int percent);

private:
    int EdgeX() const;
    int EdgeY() const;

    PcxSize m_picture;
    PcxPoint m_origin;
    PcxSize m_extent;
};

// The offset step of a move by millimetres across a frame length (0.01 mm).
int ZoomMoveStep(int millimetres, int frameLength);

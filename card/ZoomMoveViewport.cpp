#include "card/ZoomMoveViewport.h"

#include <algorithm>

namespace {

// Axis zoom in percent: how many times the shown part fits the picture.
int AxisZoomOf(std::int64_t picture, std::int64_t shown) {
    return shown > 0 ? static_cast<int>(picture * 100 / shown) : CZoomMoveViewport::kMaxZoom;
}

// The edge that centres the picture in the shown part.
int CentringEdge(int axisZoom, std::int32_t shown) {
    return static_cast<int>((1.0 - axisZoom * 0.01) * shown * 0.5);
}

int OffsetOf(std::int32_t origin, int edge, std::int32_t shown) {
    return shown > 0 ? static_cast<int>((static_cast<std::int64_t>(origin) + edge) * -10000 / shown) : 0;
}

std::int32_t OriginOf(int offset, std::int32_t shown, int edge) {
    return static_cast<std::int32_t>(offset * shown * -0.0001) - edge;
}

// The shown length for a zoom outside 10-1600, brought back inside it.
std::int32_t ClampedExtent(std::int64_t scaled, std::int32_t extent) {
    const int zoom = AxisZoomOf(scaled / 100, extent);
    if (zoom >= CZoomMoveViewport::kMinZoom && zoom <= CZoomMoveViewport::kMaxZoom)
        return extent;
    const int clamped = std::clamp(zoom, CZoomMoveViewport::kMinZoom, CZoomMoveViewport::kMaxZoom);
    return static_cast<std::int32_t>(scaled / clamped) + (clamped == CZoomMoveViewport::kMaxZoom ? 1 : 0);
}

}  // namespace

int CZoomMoveViewport::AxisZoomX() const { return AxisZoomOf(m_picture.cx, m_extent.cx); }

int CZoomMoveViewport::AxisZoomY() const { return AxisZoomOf(m_picture.cy, m_extent.cy); }

int CZoomMoveViewport::Zoom() const { return std::min(AxisZoomX(), AxisZoomY()); }

int CZoomMoveViewport::EdgeX() const { return CentringEdge(AxisZoomX(), m_extent.cx); }

int CZoomMoveViewport::EdgeY() const { return CentringEdge(AxisZoomY(), m_extent.cy); }

PcxPoint CZoomMoveViewport::Offset() const {
    return {OffsetOf(m_origin.x, EdgeX(), m_extent.cx), OffsetOf(m_origin.y, EdgeY(), m_extent.cy)};
}

void CZoomMoveViewport::SetOffset(const PcxPoint& offset) {
    m_origin = {OriginOf(offset.x, m_extent.cx, EdgeX()), OriginOf(offset.y, m_extent.cy, EdgeY())};
}

void CZoomMoveViewport::Move(int dx, int dy) {
    const int limit = OffsetLimit();
    const PcxPoint offset = Offset();
    SetOffset({std::clamp(offset.x + dx, -limit, limit), std::clamp(offset.y + dy, -limit, limit)});
}

void CZoomMoveViewport::SetZoom(int percent) {
    const PcxPoint offset = Offset();
    const std::int64_t across = static_cast<std::int64_t>(m_picture.cx) * 100;
    const std::int64_t down = static_cast<std::int64_t>(m_picture.cy) * 100;
    const int zx = std::max(1, AxisZoomX()), zy = std::max(1, AxisZoomY());
    const int z = std::max(1, percent);
    if (zy <= zx) {
        m_extent.cx = static_cast<std::int32_t>(across / std::max(1, zx * z / zy));
        m_extent.cy = static_cast<std::int32_t>(down / z);
    } else {
        m_extent.cx = static_cast<std::int32_t>(across / z);
        m_extent.cy = static_cast<std::int32_t>(down / std::max(1, zy * z / zx));
    }
    m_extent.cx = ClampedExtent(across, m_extent.cx);
    m_extent.cy = ClampedExtent(down, m_extent.cy);
    SetOffset(offset);
}

int ZoomMoveStep(int millimetres, int frameLength) {
    return frameLength > 0 ? static_cast<int>(static_cast<std::int64_t>(millimetres) * 1000000 / frameLength) : 0;
}

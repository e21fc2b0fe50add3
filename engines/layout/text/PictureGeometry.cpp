/*
 * Keeps a picture's viewport, rotation and mirroring consistent and works out where the visible
 * part lands in its frame. FitWhole and FillFrame choose a viewport, RotateQuarter and Mirror
 * rewrite it, and PlacePicture clips it to the picture and scales the rest into the frame. The
 * size and viewport in PictureView describe the picture as displayed, so a turn or a flip has to
 * change the viewport together with the flags.
 */
#include "layout/text/PictureGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qn::pcx::text {
namespace {

std::int32_t MulDiv64(std::int64_t value, std::int64_t mul, std::int64_t div)
{
    return div == 0 ? 0 : static_cast<std::int32_t>(value * mul / div);
}

}  // namespace

std::int32_t PictureUnits(std::int32_t pixels, std::int32_t dpi)
{
    // An inch is 2540 units of 0.01 mm, so 300 pixels at 300 dpi give 2540, as do 96 pixels at dpi
    // 0.
    return MulDiv64(pixels, 2540, dpi > 0 ? dpi : 96);
}

PictureView WholePicture(std::int32_t width, std::int32_t height)
{
    PictureView v;
    v.width = width;
    v.height = height;
    v.viewport[2] = width;
    v.viewport[3] = height;
    return v;
}

void FitWhole(PictureView& v, std::int32_t fw, std::int32_t fh)
{
    if (fw <= 0 || fh <= 0 || v.width <= 0 || v.height <= 0)
        return;
    // Frame relatively wider than the picture: keep the height, widen.
    if (static_cast<std::int64_t>(fw) * v.height >= static_cast<std::int64_t>(fh) * v.width) {
        // A 400 x 300 picture in a 1000 x 500 frame gets a viewport 600 wide starting at -100,
        // which leaves a blank band of 100 on each side.
        const std::int32_t vw = MulDiv64(v.height, fw, fh);
        v.viewport[0] = -(vw - v.width) / 2;
        v.viewport[1] = 0;
        v.viewport[2] = vw;
        v.viewport[3] = v.height;
    } else {
        const std::int32_t vh = MulDiv64(v.width, fh, fw);
        v.viewport[0] = 0;
        v.viewport[1] = -(vh - v.height) / 2;
        v.viewport[2] = v.width;
        v.viewport[3] = vh;
    }
}

void FillFrame(PictureView& v, std::int32_t fw, std::int32_t fh)
{
    if (fw <= 0 || fh <= 0 || v.width <= 0 || v.height <= 0)
        return;
    if (static_cast<std::int64_t>(fw) * v.height >= static_cast<std::int64_t>(fh) * v.width) {
        // The reverse of FitWhole: the side that would leave bands is cropped. A 400 x 300 picture
        // in a 1000 x 500 frame shows a strip 200 high starting at y 50.
        const std::int32_t vh = MulDiv64(v.width, fh, fw);
        v.viewport[0] = 0;
        v.viewport[1] = (v.height - vh) / 2;
        v.viewport[2] = v.width;
        v.viewport[3] = vh;
    } else {
        const std::int32_t vw = MulDiv64(v.height, fw, fh);
        v.viewport[0] = (v.width - vw) / 2;
        v.viewport[1] = 0;
        v.viewport[2] = vw;
        v.viewport[3] = v.height;
    }
}

void RotateQuarter(PictureView& v, int direction, PcxRect& frame)
{
    const std::int32_t x = v.viewport[0], y = v.viewport[1], w = v.viewport[2], h = v.viewport[3];
    if (direction >= 0) {
        // The old bottom edge becomes the left one, so x is the old distance from the bottom. In a
        // 400 x 300 picture the viewport 10, 20, 100, 50 turns into 230, 10, 50, 100. This needs
        // the height from before the swap below.
        v.viewport[0] = v.height - (y + h);
        v.viewport[1] = x;
        v.rotation = (v.rotation + 90) % 360;
    } else {
        v.viewport[0] = y;
        v.viewport[1] = v.width - (x + w);
        v.rotation = (v.rotation + 270) % 360;
    }
    v.viewport[2] = h;
    v.viewport[3] = w;
    std::swap(v.width, v.height);
    // The mirror applies after the turn: a quarter turn of a mirrored picture
    // mirrors it across the other axis.
    if (v.mirror == 1 || v.mirror == 2)
        v.mirror = 3 - v.mirror;
    // The centre is kept doubled to put off the halving, and right and bottom are built from left
    // and top, so the sides are exchanged exactly. A frame 0, 0, 100, 40 becomes 30, -30, 70, 70.
    const std::int32_t cx2 = frame.left + frame.right, cy2 = frame.top + frame.bottom;
    const std::int32_t fw = frame.right - frame.left, fh = frame.bottom - frame.top;
    frame = {(cx2 - fh) / 2, (cy2 - fw) / 2, (cx2 - fh) / 2 + fh, (cy2 - fw) / 2 + fw};
}

void Mirror(PictureView& v, int axis)
{
    // Reflects the viewport inside the picture so that the same part stays in view: x 10 with
    // width 100 in a picture 400 wide becomes 290.
    if (axis == 1)
        v.viewport[0] = v.width - (v.viewport[0] + v.viewport[2]);
    else if (axis == 2)
        v.viewport[1] = v.height - (v.viewport[1] + v.viewport[3]);
    else
        return;
    // A second flip on the same axis cancels the first; one on the other axis is stored as a half
    // turn without a mirror.
    if (v.mirror == 0) {
        v.mirror = axis;
    } else if (v.mirror == axis) {
        v.mirror = 0;
    } else {
        v.mirror = 0;
        v.rotation = (v.rotation + 180) % 360;
    }
}

bool PlacePicture(const PictureView& v, const PcxRect& frame, ImageItem& out)
{
    const std::int32_t vx = v.viewport[0], vy = v.viewport[1], vw = v.viewport[2], vh = v.viewport[3];
    if (vw <= 0 || vh <= 0)
        return false;
    // Whatever reaches past the picture is cut off here and stays blank in the frame. A viewport
    // from -100 to 500 over a picture 400 wide, in a frame 1000 wide, draws 0 to 400 at 166 to
    // 833.
    const std::int32_t left = std::max(vx, 0), top = std::max(vy, 0);
    const std::int32_t right = std::min(vx + vw, v.width), bottom = std::min(vy + vh, v.height);
    if (right <= left || bottom <= top)
        return false;
    const std::int32_t fw = frame.right - frame.left, fh = frame.bottom - frame.top;
    out.dest = {frame.left + MulDiv64(left - vx, fw, vw), frame.top + MulDiv64(top - vy, fh, vh),
                frame.left + MulDiv64(right - vx, fw, vw), frame.top + MulDiv64(bottom - vy, fh, vh)};
    out.viewport[0] = left;
    out.viewport[1] = top;
    out.viewport[2] = right - left;
    out.viewport[3] = bottom - top;
    out.rotation = v.rotation;
    out.mirror = v.mirror;
    return true;
}

void NaturalFrameSize(const PictureView& v, std::int32_t& width, std::int32_t& height)
{
    width = v.viewport[2];
    height = v.viewport[3];
}

void ProportionalFrameSize(const PictureView& v, std::int32_t aw, std::int32_t ah, std::int32_t& width,
                           std::int32_t& height)
{
    const double vw = v.viewport[2], vh = v.viewport[3];
    if (vw <= 0 || vh <= 0) {
        width = aw;
        height = ah;
        return;
    }
    const double area = static_cast<double>(aw) * ah;
    // The longer side comes from the square root and the other from that already truncated side,
    // which holds the proportions. A 400 x 100 viewport with an area of 100 x 100 gives 200 x 50.
    // Ratios below 1.01 count as upright.
    if (v.viewport[2] * 100 / v.viewport[3] < 101) {
        height = static_cast<std::int32_t>(std::sqrt(area * vh / vw));
        width = static_cast<std::int32_t>(height * vw / vh);
    } else {
        width = static_cast<std::int32_t>(std::sqrt(area * vw / vh));
        height = static_cast<std::int32_t>(width * vh / vw);
    }
}

PcxRect DefaultPictureFrame(const PictureView& v, std::int32_t pw, std::int32_t ph, std::int32_t x, std::int32_t y)
{
    const std::int32_t side = std::min(pw, ph) * 4 / 10;
    // An empty viewport side counts as 1, so a view without any size gets a square frame.
    const std::int32_t vw = v.viewport[2] > 0 ? v.viewport[2] : 1, vh = v.viewport[3] > 0 ? v.viewport[3] : 1;
    std::int32_t w = side, h = side;
    if (vw >= vh)
        h = MulDiv64(side, vh, vw);
    else
        w = MulDiv64(side, vw, vh);
    // One negative coordinate is enough to centre both. On a 10000 x 14800 page a 3:2 picture
    // becomes 4000 x 2666 at 3000, 6067.
    if (x < 0 || y < 0) {
        x = (pw - w) / 2;
        y = (ph - h) / 2;
    }
    return {x, y, x + w, y + h};
}

}  // namespace qn::pcx::text

#include "layout/text/FrameBackdrop.h"

#include <algorithm>
#include <cstring>

#include "layout/core/PictureHeader.h"
#include "layout/text/PictureGeometry.h"

namespace qn::pcx::text {
namespace {

constexpr std::int32_t kRulingWidth = 10;  // 0.1 mm

// Natural size of a stored picture in 0.01 mm; false when it cannot be read.
bool NaturalSize(const std::shared_ptr<const Picture>& picture, std::int32_t& w, std::int32_t& h)
{
    PictureHeader header;
    if (!picture || !ReadPictureHeader(picture->bytes, header))
        return false;
    w = PictureUnits(header.width, header.dpiX);
    h = PictureUnits(header.height, header.dpiY);
    return w > 0 && h > 0;
}

std::int32_t Scale(std::int32_t value, std::int32_t numerator, std::int32_t denominator)
{
    return denominator > 0 ? static_cast<std::int32_t>(static_cast<std::int64_t>(value) * numerator / denominator)
                           : 0;
}

}  // namespace

ShapeClip BackgroundClipOf(const PcxAreaRecord& r)
{
    ShapeClip clip;
    if (!r.decorationOn || r.decorationShape < 1 || r.decorationShape > 5)
        return clip;
    clip.shape = r.decorationShape;
    clip.rect = r.rect;
    clip.tailSide = std::clamp(r.balloonTailSide, 0, 3);
    clip.tailPosition = std::clamp(r.balloonTailDirection, 0, 2);
    return clip;
}

PcxRect BackdropRect(const PcxAreaRecord& r, bool insideMargins)
{
    if (!insideMargins)
        return r.rect;
    PcxRect inner{r.rect.left + r.margins.left, r.rect.top + r.margins.top, r.rect.right - r.margins.right,
                  r.rect.bottom - r.margins.bottom};
    inner.right = std::max(inner.right, inner.left);
    inner.bottom = std::max(inner.bottom, inner.top);
    return inner;
}

void AddFrameBackground(const PcxAreaRecord& r, const FrameBackground& b, std::int32_t areaIndex, DisplayList& out)
{
    const PcxRect rect = BackdropRect(r, b.borderIsMargin);
    const ShapeClip clip = BackgroundClipOf(r);
    if (b.type == FrameBackground::Colour) {
        BoxItem box;
        box.rect = rect;
        box.filled = true;
        box.fillColor = b.color;
        box.role = BoxRole::Background;
        box.clip = clip;
        out.boxes.push_back(box);
    } else if (b.type == FrameBackground::Gradation) {
        GradientItem g;
        g.rect = rect;
        g.type = std::clamp(b.gradType, 1, 5);
        g.angle = ((b.angle % 360) + 360) % 360;
        g.centerX = std::clamp(b.centerX, 0, 100);
        g.centerY = std::clamp(b.centerY, 0, 100);
        g.stops.push_back({0, b.centerColor});
        for (std::size_t i = 0; i < b.gradColorPos.size() && i < b.gradColorVal.size(); ++i)
            g.stops.push_back({std::clamp(b.gradColorPos[i], 0, 100), b.gradColorVal[i]});
        g.stops.push_back({100, b.borderColor});
        g.clip = clip;
        out.gradients.push_back(std::move(g));
    } else if (b.IsPicture()) {
        std::int32_t w = 0, h = 0;
        if (!NaturalSize(b.picture, w, h))
            return;
        ImageItem image;
        image.areaIndex = areaIndex;
        image.dest = rect;
        image.source = ImageSource::FrameBackground;
        image.clip = clip;
        image.viewport[2] = w;
        image.viewport[3] = h;
        if (!b.fitPaper) {
            const std::int32_t ratio = std::clamp(b.tileRatio, 10, 400);
            image.tileWidth = std::max(1, Scale(w, ratio, 100));
            image.tileHeight = std::max(1, Scale(h, ratio, 100));
        }
        out.images.push_back(image);
    }
}

void AddLetterPaper(const PcxAreaRecord& r, const LetterPaper& paper, const RulingPitch& pitch,
                    std::int32_t areaIndex, DisplayList& out)
{
    if (paper.type == LetterPaper::None || pitch.size <= 0)
        return;
    std::int32_t pictureW = 0, pictureH = 0;
    if (paper.type == LetterPaper::PictureLine && !NaturalSize(paper.picture, pictureW, pictureH))
        return;
    const PcxRect inner = BackdropRect(r, true);
    const PcxRect ends = BackdropRect(r, paper.borderIsMargin);
    const std::int32_t gap = Scale(pitch.size, std::max(pitch.lineSpacing, 0), 100);
    const std::int32_t step = pitch.size + gap;
    // Lines run down the frame's columns from the right in vertical text and
    // across its rows from the top otherwise; `dir` is the way lines advance.
    const std::int32_t dir = pitch.vertical ? -1 : 1;
    const std::int32_t start = pitch.vertical ? inner.right : inner.top;
    const std::int32_t limitLow = pitch.vertical ? inner.left : inner.top;
    const std::int32_t limitHigh = pitch.vertical ? inner.right : inner.bottom;
    const std::int32_t along1 = pitch.vertical ? ends.top : ends.left;
    const std::int32_t along2 = pitch.vertical ? ends.bottom : ends.right;
    const std::int32_t band = paper.width > 0 ? paper.width : std::max(step / 10, kRulingWidth);

    auto addAt = [&](std::int32_t across) {
        if (paper.type == LetterPaper::Lines) {
            LineItem line = pitch.vertical ? LineItem{across, along1, across, along2, kRulingWidth, paper.color}
                                           : LineItem{along1, across, along2, across, kRulingWidth, paper.color};
            line.style = std::clamp(paper.lineType, 1, 15);
            line.ruling = true;
            out.lines.push_back(line);
            return;
        }
        ImageItem image;
        image.areaIndex = areaIndex;
        image.source = ImageSource::LetterPaper;
        image.viewport[2] = pictureW;
        image.viewport[3] = pictureH;
        const std::int32_t low = across - band / 2, high = low + band;
        image.dest = pitch.vertical ? PcxRect{low, along1, high, along2} : PcxRect{along1, low, along2, high};
        if (!paper.fitLine) {
            // Repeated along the line at the band's thickness, in the picture's proportions.
            const std::int32_t tileAlong = std::max(1, Scale(pitch.vertical ? pictureH : pictureW, band,
                                                             pitch.vertical ? pictureW : pictureH));
            image.tileWidth = pitch.vertical ? band : tileAlong;
            image.tileHeight = pitch.vertical ? tileAlong : band;
        }
        out.images.push_back(image);
    };
    auto inside = [&](std::int32_t across) { return across >= limitLow && across <= limitHigh; };

    // The line before the first text line lies on the edge the text starts at.
    if (paper.topLine)
        addAt(start + dir * paper.position);
    constexpr int kMaxLines = 1000;
    for (int k = 0; k < kMaxLines; ++k) {
        const std::int32_t base = start + dir * (k * step + pitch.size + gap / 2);
        if (!inside(base))
            break;
        addAt(base + dir * paper.position);
    }
}

misc::GradientDesc GradientDescOf(const GradientItem& item)
{
    misc::GradientDesc d;
    std::memset(&d, 0, sizeof d);
    d.typeMinus1 = static_cast<std::int16_t>(std::clamp(item.type, 1, 5) - 1);
    d.angle = static_cast<std::int16_t>(item.angle);
    d.centerX = item.centerX;
    d.centerY = item.centerY;
    std::vector<GradientStopItem> stops = item.stops;
    std::stable_sort(stops.begin(), stops.end(),
                     [](const GradientStopItem& a, const GradientStopItem& b) { return a.position < b.position; });
    const std::size_t n = std::min<std::size_t>(stops.size(), misc::kGradientMaxStops);
    d.count = static_cast<std::int16_t>(n);
    for (std::size_t i = 0; i < n; ++i) {
        d.stops[i].position = static_cast<std::int16_t>(std::clamp(stops[i].position, 0, 100));
        d.stops[i].color = stops[i].color;
    }
    return d;
}

}  // namespace qn::pcx::text

/*
 * Reads the ellipses, polygons and Bezier paths of an enhanced metafile as an outline, fits such
 * an outline to a page rectangle, tests points against it and packs it into a flat record.
 * ReadPictureOutline walks the metafile's records and settles the bounds, which PlaceOutline then
 * uses to turn each point into a fraction of the box and on into the target.
 * PictureCutout::Contains tests a point in the same coordinates as its shapes. MetaDataRecord
 * writes shapes into one block whose path entries point at copies of their points. Coordinates are
 * held within kCoordinateLimit on reading and on placing, and the later differences rely on that.
 */
#include "layout/core/PictureOutline.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "misc/core/ByteStream.h"

namespace qn::pcx {

using qn::misc::ReadLe16;
using qn::misc::ReadLe32;

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrPolyBezier = 2;
constexpr std::uint32_t kEmrPolygon = 3;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmrEllipse = 42;
constexpr std::uint32_t kEmrPolyBezier16 = 85;
constexpr std::uint32_t kEmrPolygon16 = 86;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
// A card's outline needs a handful of shapes; these only stop a hostile file.
constexpr std::size_t kMaxShapes = 1000;
constexpr std::size_t kMaxPoints = 100000;
constexpr int kBezierSteps = 16;
// Picture and page coordinates are held within this, so that the difference
// of any two still fits an int32.
constexpr std::int32_t kCoordinateLimit = 1000000000;

bool InRange(std::int32_t v) { return v >= -kCoordinateLimit && v <= kCoordinateLimit; }

std::uint32_t U32(Bytes b, std::size_t at) { return ReadLe32(b.data() + at); }
std::int32_t I32(Bytes b, std::size_t at) { return static_cast<std::int32_t>(ReadLe32(b.data() + at)); }
// The cast to int16 restores the sign: 0xFFFF becomes -1, not 65535.
std::int32_t I16(Bytes b, std::size_t at) { return static_cast<std::int16_t>(ReadLe16(b.data() + at)); }

// Points of a polygon or Bezier record: a count at 24, then pairs of 32- or 16-bit values.
bool ReadPoints(Bytes record, bool small, std::int32_t kind, std::size_t& total, PictureOutline& out)
{
    if (record.size() < 28)
        return false;
    const std::uint32_t count = U32(record, 24);
    const std::size_t unit = small ? 2 : 4;
    // Dividing the room left, rather than multiplying the count, cannot overflow. Three 16-bit
    // points need 12 bytes, so a 40-byte record just fits: (40 - 28) / 4 = 3.
    if (count < 2 || count > kMaxPoints || (record.size() - 28) / (2 * unit) < count)
        return false;
    // The total runs across all the file's records, so many small paths meet the same limit as one
    // large one.
    total += count;
    if (total > kMaxPoints)
        return false;
    OutlineShape shape;
    shape.kind = kind;
    for (std::uint32_t i = 0; i < 2 * count; ++i) {
        const std::int32_t v = small ? I16(record, 28 + 2 * i) : I32(record, 28 + 4 * i);
        if (!InRange(v))
            return false;
        shape.points.push_back(v);
    }
    out.shapes.push_back(std::move(shape));
    return true;
}

struct Box {
    // Starts inside out, so the first point sets all four sides, and a box that got no point still
    // has right below left.
    std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
};

void Include(Box& box, std::int64_t x, std::int64_t y)
{
    box.left = std::min(box.left, x);
    box.top = std::min(box.top, y);
    box.right = std::max(box.right, x);
    box.bottom = std::max(box.bottom, y);
}

// A Bezier path as the polygon the drawing would stroke.
std::vector<double> Flatten(const OutlineShape& s)
{
    std::vector<double> out;
    const std::size_t n = s.points.size() / 2;
    if (n == 0)
        return out;
    out.push_back(s.points[0]);
    out.push_back(s.points[1]);
    // Each curve takes three more points and starts where the last one ended: 4 points make one
    // curve, 7 make two. Points left over that do not complete a curve are ignored.
    for (std::size_t i = 1; i + 2 < n; i += 3) {
        const double x0 = s.points[2 * i - 2], y0 = s.points[2 * i - 1];
        const double x1 = s.points[2 * i], y1 = s.points[2 * i + 1];
        const double x2 = s.points[2 * i + 2], y2 = s.points[2 * i + 3];
        const double x3 = s.points[2 * i + 4], y3 = s.points[2 * i + 5];
        // Starts at 1 because the point at t = 0 is already in the list; k = 16 lands exactly on
        // the curve's end.
        for (int k = 1; k <= kBezierSteps; ++k) {
            const double t = static_cast<double>(k) / kBezierSteps, u = 1 - t;
            out.push_back(u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3);
            out.push_back(u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3);
        }
    }
    return out;
}

// Non-zero winding, as the drawing fills polygons.
bool InsidePolygon(const std::vector<double>& p, double x, double y)
{
    const std::size_t n = p.size() / 2;
    int winding = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x1 = p[2 * i], y1 = p[2 * i + 1];
        // The modulo joins the last point to the first, so an open path is closed here.
        const double x2 = p[2 * ((i + 1) % n)], y2 = p[2 * ((i + 1) % n) + 1];
        const double side = (x2 - x1) * (y - y1) - (x - x1) * (y2 - y1);
        // Counts edges to the right of the point, +1 where y grows and -1 where it falls. An edge
        // includes its smaller y but not its larger, so a corner shared by two edges is not
        // counted twice and a level edge not at all. For (5,5) in a square from 0 to 10, the edge
        // (10,0)-(10,10) gives side = 50 and a winding of 1.
        if (y1 <= y && y2 > y && side > 0)
            ++winding;
        else if (y2 <= y && y1 > y && side < 0)
            --winding;
    }
    return winding != 0;
}

// A page coordinate, held to a range no card comes near.
std::int32_t OnPage(double v)
{
    constexpr double kLimit = kCoordinateLimit;
    // Clamped before rounding, as converting a double beyond the int32 range is undefined.
    return static_cast<std::int32_t>(std::llround(std::clamp(v, -kLimit, kLimit)));
}

bool ShapeContains(const OutlineShape& s, std::int32_t x, std::int32_t y)
{
    if (s.kind == kOutlineEllipse) {
        if (s.points.size() < 4)
            return false;
        const double l = s.points[0], t = s.points[1], r = s.points[2], b = s.points[3];
        // Also keeps the divisions below from dividing by 0. The corners must be in order, which
        // PlaceOutline sees to.
        if (r <= l || b <= t)
            return false;
        // Maps the box to -1..1 on both axes: from 0 to 10, x = 5 gives 0 and x = 10 gives 1. The
        // ellipse is then a unit circle, its edge included.
        const double ex = (2.0 * x - l - r) / (r - l), ey = (2.0 * y - t - b) / (b - t);
        return ex * ex + ey * ey <= 1.0;
    }
    if (s.kind == kOutlinePolygon)
        return InsidePolygon(std::vector<double>(s.points.begin(), s.points.end()), x, y);
    // The curve is flattened anew for every point tested, so the cost grows with the number of
    // curves.
    if (s.kind == kOutlineBezier)
        return InsidePolygon(Flatten(s), x, y);
    return false;
}

}  // namespace

bool PictureCutout::Contains(std::int32_t x, std::int32_t y) const
{
    if (mode == 1)
        return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
    // Without a usable cutout nothing is cut away: other modes, and mode 2 with no shapes, contain
    // every point.
    if (mode != 2 || shapes.empty())
        return true;
    // The shapes are joined, so one shape inside another does not make a hole.
    return std::any_of(shapes.begin(), shapes.end(), [&](const OutlineShape& s) { return ShapeContains(s, x, y); });
}

bool ReadPictureOutline(Bytes bytes, PictureOutline& out)
{
    // Use out only when the result is true: a failure late in the file can leave shapes in it.
    out = {};
    if (bytes.size() < 88 || U32(bytes, 0) != kEmrHeader || U32(bytes, 40) != kEmfSignature)
        return false;
    PcxRect header{I32(bytes, 8), I32(bytes, 12), I32(bytes, 16), I32(bytes, 20)};
    std::size_t at = 0, total = 0;
    // The size test below keeps at within the file, so this subtraction cannot wrap. The walk
    // starts at the header record, which matches no shape type and is stepped over. Reaching
    // kMaxShapes ends the walk and keeps the shapes read so far, whereas too many points fail the
    // file.
    while (bytes.size() - at >= 8 && out.shapes.size() < kMaxShapes) {
        const std::uint32_t type = U32(bytes, at), size = U32(bytes, at + 4);
        // A size of at least 8 also guarantees that each step moves forward.
        if (size < 8 || size % 4 != 0 || size > bytes.size() - at)
            return false;
        const Bytes record = bytes.subspan(at, size);
        if (type == kEmrEof)
            break;
        if (type == kEmrEllipse && size >= 24) {
            OutlineShape ellipse{kOutlineEllipse, {I32(record, 8), I32(record, 12), I32(record, 16), I32(record, 20)}};
            if (!std::all_of(ellipse.points.begin(), ellipse.points.end(), InRange))
                return false;
            out.shapes.push_back(std::move(ellipse));
        } else if (type == kEmrPolygon || type == kEmrPolygon16) {
            if (!ReadPoints(record, type == kEmrPolygon16, kOutlinePolygon, total, out))
                return false;
        } else if (type == kEmrPolyBezier || type == kEmrPolyBezier16) {
            if (!ReadPoints(record, type == kEmrPolyBezier16, kOutlineBezier, total, out))
                return false;
        }
        // Records of other types are skipped, not refused, so only the listed shapes add to the
        // outline.
        at += size;
    }
    if (out.shapes.empty())
        return false;
    // The header's bounds are inclusive; without usable ones, the shapes' own box.
    if (header.right >= header.left && header.bottom >= header.top &&
        (header.right > header.left || header.bottom > header.top) && InRange(header.left) && InRange(header.top) &&
        InRange(header.right) && InRange(header.bottom)) {
        // Adding 1 makes right and bottom exclusive: pixels 0 to 99 give a width of 100. The range
        // test above keeps the sum from overflowing.
        out.bounds = {header.left, header.top, header.right + 1, header.bottom + 1};
    } else {
        Box box;
        for (const OutlineShape& s : out.shapes)
            for (std::size_t i = 0; i + 1 < s.points.size(); i += 2)
                Include(box, s.points[i], s.points[i + 1]);
        // A flat box has no width or height to scale by. For a Bezier path the control points
        // count too, so the box can be larger than the curve.
        if (box.right <= box.left || box.bottom <= box.top)
            return false;
        out.bounds = {static_cast<std::int32_t>(box.left), static_cast<std::int32_t>(box.top),
                      static_cast<std::int32_t>(box.right), static_cast<std::int32_t>(box.bottom)};
    }
    return true;
}

std::vector<OutlineShape> PlaceOutline(const PictureOutline& outline, std::int32_t rotation, std::int32_t mirror,
                                       const PcxRect& target)
{
    std::vector<OutlineShape> placed;
    const double bw = static_cast<double>(outline.bounds.right) - outline.bounds.left;
    const double bh = static_cast<double>(outline.bounds.bottom) - outline.bounds.top;
    if (bw <= 0 || bh <= 0)
        return placed;
    const double tw = static_cast<double>(target.right) - target.left;
    const double th = static_cast<double>(target.bottom) - target.top;
    // Brings negative and repeated turns into 0..359: -90 becomes 270. An angle that is no
    // multiple of 90 leaves the shape unturned.
    const int turn = ((rotation % 360) + 360) % 360;
    auto place = [&](std::int32_t x, std::int32_t y, std::int32_t& px, std::int32_t& py) {
        double u = (x - outline.bounds.left) / bw, v = (y - outline.bounds.top) / bh;
        // Kept because a quarter turn overwrites u before v needs its old value.
        const double u0 = u;
        if (turn == 90) {
            // A clockwise quarter turn: the top left corner (0,0) goes to (1,0), the top right.
            u = 1 - v;
            v = u0;
        } else if (turn == 180) {
            u = 1 - u;
            v = 1 - v;
        } else if (turn == 270) {
            u = v;
            v = 1 - u0;
        }
        // Mirrored after the turn, so left and right are those of the page. After a turn of 90 the
        // corner (0,0) comes back to (0,0); mirroring first would put it at (1,1).
        if (mirror == 1)
            u = 1 - u;
        else if (mirror == 2)
            v = 1 - v;
        // With a target from 100 to 300, u = 0.25 gives 100 + 0.25 x 200 = 150.
        px = OnPage(target.left + u * tw);
        py = OnPage(target.top + v * th);
    };
    for (const OutlineShape& s : outline.shapes) {
        OutlineShape p{s.kind, std::vector<std::int32_t>(s.points.size())};
        for (std::size_t i = 0; i + 1 < s.points.size(); i += 2)
            place(s.points[i], s.points[i + 1], p.points[i], p.points[i + 1]);
        // A turned or mirrored box is still a box; keep its corners in order.
        if (p.kind == kOutlineEllipse && p.points.size() >= 4) {
            // A half turn can bring a box from 0 to 10 back as 10 to 0, which ShapeContains would
            // treat as empty.
            if (p.points[0] > p.points[2])
                std::swap(p.points[0], p.points[2]);
            if (p.points[1] > p.points[3])
                std::swap(p.points[1], p.points[3]);
        }
        placed.push_back(std::move(p));
    }
    return placed;
}

MetaDataRecord::MetaDataRecord(const PictureOutline& outline)
{
    // Fields not set below, and the padding, are 0.
    std::memset(&record_, 0, sizeof record_);
    record_.boundsLeft = outline.bounds.left;
    record_.boundsTop = outline.bounds.top;
    record_.boundsRight = outline.bounds.right;
    record_.boundsBottom = outline.bounds.bottom;
    // The record counts shapes in 16 bits, so any beyond 65535 are left out.
    const std::size_t count = std::min<std::size_t>(outline.shapes.size(), UINT16_MAX);
    // Payload sizes keep every record 8-byte aligned, so the point pointers are too.
    constexpr std::size_t kEllipseSize = 32;
    constexpr std::size_t kPathSize = 8 + sizeof(void*);
    // Adds the 8-byte kind and size header and rounds up to 8: an ellipse takes 40 bytes, a path
    // 24 with 8-byte pointers.
    auto recordBytes = [](std::size_t payload) { return (8 + payload + 7) / 8 * 8; };
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < count; ++i)
        bytes += recordBytes(outline.shapes[i].kind == kOutlineEllipse ? kEllipseSize : kPathSize);
    // Sized in full by the first pass, so the block does not move while base points into it. Both
    // passes must use the same recordBytes.
    shapes_.assign((bytes + 7) / 8, 0);
    auto* base = reinterpret_cast<std::uint8_t*>(shapes_.data());
    std::size_t at = 0;
    auto put32 = [&](std::size_t offset, std::int32_t v) { std::memcpy(base + offset, &v, sizeof v); };
    for (std::size_t i = 0; i < count; ++i) {
        const OutlineShape& s = outline.shapes[i];
        put32(at, s.kind);
        if (s.kind == kOutlineEllipse) {
            // Payload size rounded to the next record: 8 + 32 is already aligned.
            put32(at + 4, static_cast<std::int32_t>(kEllipseSize));
            // Corners the shape does not have are written as 0.
            for (std::size_t k = 0; k < 4; ++k)
                put32(at + 8 + 4 * k, k < s.points.size() ? s.points[k] : 0);
            const std::int32_t top = s.points.size() >= 4 ? s.points[1] : 0;
            const std::int32_t bottom = s.points.size() >= 4 ? s.points[3] : 0;
            put32(at + 8 + 20, bottom);
            // Bytes 16 and 24 of the payload stay 0. The height fits an int32 for coordinates
            // within kCoordinateLimit, as the largest difference is 2000000000.
            put32(at + 8 + 28, static_cast<std::int32_t>(std::int64_t{bottom} - top));
            at += recordBytes(kEllipseSize);
        } else {
            // The size field leaves out the 8-byte header, so a reader steps on by 8 plus this
            // value.
            const std::size_t size = recordBytes(kPathSize) - 8;
            put32(at + 4, static_cast<std::int32_t>(size));
            // The entry stores the address of this copy's data, so the copy must stay unchanged
            // for as long as the record is used.
            points_.push_back(s.points);
            // The count is in points, half the number of stored values.
            put32(at + 8, static_cast<std::int32_t>(s.points.size() / 2));
            const std::int32_t* points = points_.back().data();
            // The pointer sits at 16, after the count and 4 zero bytes, which puts it on an 8-byte
            // boundary.
            std::memcpy(base + at + 16, &points, sizeof points);
            at += recordBytes(kPathSize);
        }
    }
    // Points into shapes_, so the record is valid only while that block is. An outline without
    // shapes gives null and a count of 0.
    record_.shapes = count ? base : nullptr;
    record_.shapeCount = static_cast<std::uint16_t>(count);
}

}  // namespace qn::pcx

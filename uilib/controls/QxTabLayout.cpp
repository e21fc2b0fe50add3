/*
 * Places tabs by arithmetic alone. LayoutTabs sizes the result for the input and hands it to
 * LayoutRows or LayoutOneRow, depending on TCS_MULTILINE. Without TCS_FIXEDWIDTH or
 * TCS_RAGGEDRIGHT, ShareWidth stretches the tabs over the client width; otherwise they take the
 * widest natural width or their own. Neighbours are laid one pixel apart, and an empty rectangle
 * marks a tab that is not shown.
 */
#include "uilib/controls/QxTabLayout.h"

#include <algorithm>
#include <commctrl.h>

namespace {

int Widest(const std::vector<int>& widths, size_t from, size_t to) {
    int widest = 0;
    for (size_t i = from; i < to; ++i)
        widest = std::max(widest, widths[i]);
    return widest;
}

// Tabs [from, to) share the client width; the first (sum mod n) get one
// pixel more.
void ShareWidth(QxTabLayoutResult& out, size_t from, size_t to, int clientWidth) {
    int n = static_cast<int>(to - from);
    if (n <= 0)
        return;
    // The sum is chosen so that the row ends 3 pixels before the client's right edge. For 3 tabs
    // in 101 pixels sum is 100, each 33 and extra 1: the widths are 32, 31 and 31, and the last
    // tab ends at 98.
    int sum = n + clientWidth - kTabEdgeCx - 2;
    int each = sum / n, extra = sum % n;
    for (int k = 0; k < n; ++k)
        out.widths[from + k] = each - kTabEdgeCx + (k < extra ? 1 : 0);
}

void LayoutOneRow(const QxTabLayoutInput& in, QxTabLayoutResult& out) {
    size_t n = in.natural.size();
    out.rows = 1;
    out.height = in.rowHeight + 2 * kTabLiftCy;
    DWORD widthStyle = in.style & (TCS_FIXEDWIDTH | TCS_RAGGEDRIGHT);
    // Stretched tabs are not scrolled, so first stays 0 for them.
    int first = widthStyle ? std::clamp(in.firstVisible, 0, std::max<int>(0, static_cast<int>(n) - 1)) : 0;
    if (!widthStyle)
        ShareWidth(out, 0, n, in.clientWidth);
    else if (in.style & TCS_FIXEDWIDTH)
        std::fill(out.widths.begin(), out.widths.end(), Widest(in.natural, 0, n));
    else
        out.widths = in.natural;
    int x = kTabEdgeCx;
    for (size_t i = 0; i < n; ++i) {
        if (static_cast<int>(i) < first) {
            out.rects[i] = {};
            continue;
        }
        out.rects[i] = {x, kTabLiftCy, x + out.widths[i], out.height - kTabLiftCy};
        x += out.widths[i] + kTabEdgeCx - 1;
    }
    if (!widthStyle || n == 0)
        return;
    // Once the row is scrolled the arrows take up room, so the tabs must end before them;
    // unscrolled, they may use the whole client.
    int limit = first > 0 ? in.arrowsLeft : in.clientWidth;
    if (out.rects[n - 1].right <= limit)
        return;
    // Walks back from the last tab. With arrowsLeft 80 and tabs at 2-42, 43-83 and 84-124, the
    // third is emptied, the second is cut to end at 80, and the walk stops there.
    for (size_t i = n; i-- > static_cast<size_t>(first);) {
        if (out.rects[i].left >= in.arrowsLeft) {
            out.rects[i] = {};
            continue;
        }
        if (out.rects[i].right > in.arrowsLeft) {
            out.rects[i].right = in.arrowsLeft;
            out.truncated[i] = true;
        }
        break;
    }
}

void LayoutRows(const QxTabLayoutInput& in, QxTabLayoutResult& out) {
    size_t n = in.natural.size();
    int step = in.rowHeight + kTabLiftCy;
    if (in.clientWidth < 1) {
        for (size_t i = 0; i < n; ++i) {
            out.rects[i] = {};
            out.widths[i] = -1;
        }
        out.rows = 1;
        out.height = step + kTabLiftCy;
        return;
    }
    // Rows top-down: the first tab of each row.
    std::vector<size_t> starts;
    DWORD widthStyle = in.style & (TCS_FIXEDWIDTH | TCS_RAGGEDRIGHT);
    int fixed = Widest(in.natural, 0, n);
    size_t i = 0;
    while (i < n) {
        size_t start = i;
        starts.push_back(start);
        if (!widthStyle) {
            int widest = 0;
            while (i < n) {
                int candidate = std::max(widest, in.natural[i]);
                // The first tab of a row is taken whatever its width, or the outer loop would not
                // advance. In 100 pixels, widths 30, 30 and 40 break before the third, as 3 * 40
                // reaches 100.
                if (i > start && static_cast<int>(i - start + 1) * candidate >= in.clientWidth)
                    break;
                widest = candidate;
                ++i;
            }
            ShareWidth(out, start, i, in.clientWidth);
        } else {
            int x = kTabEdgeCx;
            while (i < n) {
                int w = (in.style & TCS_FIXEDWIDTH) ? fixed : in.natural[i];
                if (i > start && x + w > in.clientWidth)
                    break;
                out.widths[i] = w;
                x += w + kTabEdgeCx - 1;
                ++i;
            }
        }
    }
    if (starts.empty())
        starts.push_back(0);
    int rows = static_cast<int>(starts.size());
    out.rows = rows;
    out.height = rows * step + kTabLiftCy;
    auto rowOf = [&](size_t tab) {
        int row = 0;
        while (row + 1 < rows && starts[row + 1] <= tab)
            ++row;
        return row;
    };
    int anchorRow = n ? rowOf(static_cast<size_t>(std::clamp<int>(in.anchor, 0, static_cast<int>(n) - 1))) : 0;
    // Rows rotate and keep their cyclic order. With 3 rows and the anchor in the first, shift is 2
    // and the rows go to places 2, 0 and 1 from the top.
    int shift = rows - 1 - anchorRow;
    for (int row = 0; row < rows; ++row) {
        size_t from = starts[row], to = row + 1 < rows ? starts[row + 1] : n;
        int top = ((row + shift) % rows) * step + kTabLiftCy;
        int x = kTabEdgeCx;
        for (size_t t = from; t < to; ++t) {
            out.rects[t] = {x, top, x + out.widths[t], top + in.rowHeight};
            x += out.widths[t] + kTabEdgeCx - 1;
        }
        if (rows < 2 || to == from)
            continue;
        int count = static_cast<int>(to - from);
        // Measured to the same 3 pixel margin as in ShareWidth, so rows filled there have nothing
        // free. Two 30 pixel tabs in 100 leave 34 free, share 17, and end up at 2-49 and 50-97.
        int free = in.clientWidth - (out.rects[to - 1].right + kTabEdgeCx + 1);
        int share = free / count;
        for (int k = 0; k < count; ++k) {
            RECT& rc = out.rects[from + k];
            rc.left += k * share;
            rc.right += (k + 1) * share;
        }
        out.rects[to - 1].right += free - count * share;
    }
}

}  // namespace

QxTabLayoutResult LayoutTabs(const QxTabLayoutInput& input) {
    QxTabLayoutResult out;
    size_t n = input.natural.size();
    out.rects.assign(n, RECT{});
    out.widths.assign(n, 0);
    out.truncated.assign(n, false);
    if (input.style & TCS_MULTILINE)
        LayoutRows(input, out);
    else
        LayoutOneRow(input, out);
    return out;
}

#include "addressbook/win/MarkIcon.h"

#include <algorithm>
#include <array>

namespace qn::adl {

namespace {

// Draws with one pen and brush, put back afterwards.
class MarkPen {
public:
    MarkPen(HDC dc, COLORREF line, int width, COLORREF fill)
        : dc_(dc), pen_(CreatePen(PS_SOLID, width, line)), brush_(CreateSolidBrush(fill)),
          oldPen_(SelectObject(dc, pen_)), oldBrush_(SelectObject(dc, brush_))
    {
    }
    ~MarkPen()
    {
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        DeleteObject(pen_);
        DeleteObject(brush_);
    }
    MarkPen(const MarkPen&) = delete;
    MarkPen& operator=(const MarkPen&) = delete;

private:
    HDC dc_;
    HPEN pen_;
    HBRUSH brush_;
    HGDIOBJ oldPen_, oldBrush_;
};

}  // namespace

MarkIcon MarkIconOf(const ItemDef& def, std::u16string_view text)
{
    if (text.empty()) return MarkIcon::None;
    if (def.kind == Kind::MimaiMark) return text == u"○" ? MarkIcon::On : MarkIcon::None;
    if (def.kind != Kind::Mark) return MarkIcon::None;
    switch (def.role) {
    case kRolePrinted: return text == u"済" ? MarkIcon::Printed : text == u"×" ? MarkIcon::Excluded : MarkIcon::None;
    case kRolePrintToggle:
    case kRoleUserCheck: return text == u"○" ? MarkIcon::On : MarkIcon::None;
    case kRoleAddresseeTab: {
        // The first two marks are the home and work tabs, whatever the user named them.
        const auto at = std::find(def.marks.begin(), def.marks.end(), text);
        const int position = at == def.marks.end() ? 0 : static_cast<int>(at - def.marks.begin()) + 1;
        if (position == 1 || text == u"自宅") return MarkIcon::Home;
        if (position == 2 || text == u"勤務先") return MarkIcon::Work;
        return MarkIcon::None;
    }
    default: return MarkIcon::None;
    }
}

void DrawMarkIcon(HDC dc, const RECT& box, MarkIcon icon)
{
    const int side = std::max<int>(6, std::min<int>(box.bottom - box.top - 4, box.right - box.left - 4));
    const int l = (box.left + box.right - side) / 2, t = (box.top + box.bottom - side) / 2;
    const int r = l + side, b = t + side;
    const int stroke = std::max(2, side / 6);
    const auto at = [&](int x, int y) { return POINT{l + side * x / 12, t + side * y / 12}; };
    switch (icon) {
    case MarkIcon::None: return;
    case MarkIcon::Printed: {
        MarkPen pen(dc, RGB(0x1E, 0x8C, 0x3C), stroke, RGB(0x1E, 0x8C, 0x3C));
        const std::array<POINT, 3> tick{at(2, 6), at(5, 9), at(10, 3)};
        Polyline(dc, tick.data(), static_cast<int>(tick.size()));
        return;
    }
    case MarkIcon::Excluded: {
        MarkPen pen(dc, RGB(0xD0, 0x20, 0x20), stroke, RGB(0xD0, 0x20, 0x20));
        const std::array<POINT, 2> down{at(2, 2), at(10, 10)}, up{at(2, 10), at(10, 2)};
        Polyline(dc, down.data(), 2);
        Polyline(dc, up.data(), 2);
        return;
    }
    case MarkIcon::On: {
        MarkPen pen(dc, RGB(0x1F, 0x5F, 0xC0), 1, RGB(0x1F, 0x5F, 0xC0));
        const int inset = side / 5;
        Ellipse(dc, l + inset, t + inset, r - inset + 1, b - inset + 1);
        return;
    }
    case MarkIcon::Home: {
        MarkPen pen(dc, RGB(0x8B, 0x4A, 0x1C), 1, RGB(0xE0, 0x7A, 0x2E));
        const std::array<POINT, 3> roof{at(0, 6), at(6, 0), at(12, 6)};
        Polygon(dc, roof.data(), static_cast<int>(roof.size()));
        const POINT body = at(2, 6), end = at(10, 12);
        Rectangle(dc, body.x, body.y, end.x + 1, end.y + 1);
        return;
    }
    case MarkIcon::Work: {
        MarkPen pen(dc, RGB(0x30, 0x40, 0x60), 1, RGB(0x70, 0x88, 0xA8));
        const POINT top = at(2, 0), end = at(10, 12);
        Rectangle(dc, top.x, top.y, end.x + 1, end.y + 1);
        // Rows of windows.
        MarkPen windows(dc, RGB(0xF0, 0xF0, 0xD0), 1, RGB(0xF0, 0xF0, 0xD0));
        for (int y = 2; y <= 8; y += 3)
            for (int x : {4, 7}) {
                const POINT w = at(x, y), we = at(x + 1, y + 2);
                Rectangle(dc, w.x, w.y, std::max(we.x, w.x + 2), std::max(we.y, w.y + 2));
            }
        return;
    }
    }
}

bool MarkIconsWanted()
{
    DWORD value = 1, size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\State", L"AddressIcon",
                     RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return true;
    return value != 0;
}

}  // namespace qn::adl

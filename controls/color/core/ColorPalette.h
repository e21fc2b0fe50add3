#pragma once
// A named colour palette: the colours a colour picker shows, in order.
#include <cstdint>
#include <string>
#include <vector>

namespace qn::color {

using ColorRef = std::uint32_t;  // 0x00BBGGRR

class CQxColorPalette {
public:
    CQxColorPalette() = default;
    explicit CQxColorPalette(int count) : m_colors(count > 0 ? static_cast<std::size_t>(count) : 0, 0) {}

    // The name is UTF-8.
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int GetColorCount() const { return static_cast<int>(m_colors.size()); }
    // Indexes outside the palette read 0 and are not written.
    ColorRef GetColor(int index) const;
    void SetColor(int index, ColorRef color);
    int AddColor(ColorRef color);
    void RemoveColors(int index, int count);
    // The first index holding color, -1 when none.
    int Find(ColorRef color) const;
    void Copy(const CQxColorPalette& other) { *this = other; }
    const std::vector<ColorRef>& Colors() const { return m_colors; }
    void SetColors(std::vector<ColorRef> colors) { m_colors = std::move(colors); }

private:
    std::string m_name;
    std::vector<ColorRef> m_colors;
};

}  // namespace qn::color

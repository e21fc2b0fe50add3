#pragma once
// A 32-bit top-down DIB in a memory DC for drawing tests, white at the start.
#include <windows.h>

#include <cstdint>
#include <string>

#include "WindowTestKit.h"

namespace painttest {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t At(int x, int y) const { return bits_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFF; }
    // Dark enough to be ink of black text on white.
    bool Ink(int x, int y) const;
    pctest::Capture ToCapture() const;

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

}  // namespace painttest

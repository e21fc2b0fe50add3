#pragma once
// What a customer-barcode frame keeps in the card: its data string, its
// orientation and its print size, written after the control's ProgID in the
// frame's descriptor text, and the frame size that follows from them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qn::ctl {

inline constexpr char16_t kBarcodeProgId[] = u"QN.ZipBarcodeCtrl.1";

struct BarcodeControlState {
    std::u16string code;      // digits, "-" and A-Z only, at most 20
    std::int32_t orientation = 0;  // 0 horizontal, 1 vertical
    std::int32_t type = 0;
    std::int32_t postSize = 100;   // tenths of a point, 80-115

    friend bool operator==(const BarcodeControlState&, const BarcodeControlState&) = default;
};

// The code as the control takes it: other characters dropped, cut at 20.
std::u16string CleanBarcodeCode(std::u16string_view code);
// Out-of-range sizes and orientations are brought into range.
BarcodeControlState NormalizedBarcodeState(BarcodeControlState state);

std::u16string FormatBarcodeDescriptor(const BarcodeControlState& state);
// Nothing when the text is not a barcode's descriptor (the ProgID compared
// without case); unknown or damaged fields keep their defaults.
std::optional<BarcodeControlState> ParseBarcodeDescriptor(std::u16string_view descriptor);

// The frame of a barcode in 0.01 mm: 8600 x 360 scaled by percent, plus 400
// of quiet zone; vertical swaps the two.
struct BarcodeFrameSize {
    std::int32_t width;
    std::int32_t height;
};
BarcodeFrameSize BarcodeControlSize(bool vertical, std::int32_t percent);

}  // namespace qn::ctl

#include "printer/win/PaperForm.h"

#include <algorithm>
#include <cstdlib>

namespace qn::printer {
namespace {

struct KnownForm {
    std::int32_t shortSide, longSide;  // 0.01 mm
    short code;
};

constexpr KnownForm kForms[] = {
    {10000, 14800, DMPAPER_JAPANESE_POSTCARD},
    {14800, 20000, DMPAPER_DBL_JAPANESE_POSTCARD},
    {10500, 14800, DMPAPER_A6},
    {14800, 21000, DMPAPER_A5},
    {21000, 29700, DMPAPER_A4},
    {29700, 42000, DMPAPER_A3},
    {18200, 25700, DMPAPER_B5},
    {25700, 36400, DMPAPER_B4},
};

// Within half a millimetre: sizes come from millimetre dictionaries.
constexpr std::int32_t kTolerance = 50;

}  // namespace

PaperForm FormForPaper(std::int32_t width, std::int32_t height)
{
    const std::int32_t shortSide = std::min(width, height), longSide = std::max(width, height);
    for (const KnownForm& f : kForms) {
        if (std::abs(f.shortSide - shortSide) <= kTolerance && std::abs(f.longSide - longSide) <= kTolerance)
            return {f.code, 0, 0};
    }
    return {DMPAPER_USER, static_cast<short>(std::clamp(shortSide / 10, 1, 32767)),
            static_cast<short>(std::clamp(longSide / 10, 1, 32767))};
}

void ApplyForm(DEVMODEW& mode, const PaperForm& form, int orientation)
{
    mode.dmPaperSize = form.paperSize;
    mode.dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
    mode.dmFields &= ~static_cast<DWORD>(DM_PAPERWIDTH | DM_PAPERLENGTH | DM_FORMNAME);
    if (form.paperSize == DMPAPER_USER) {
        mode.dmPaperWidth = form.width;
        mode.dmPaperLength = form.length;
        mode.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    }
    mode.dmOrientation = static_cast<short>(orientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
}

}  // namespace qn::printer

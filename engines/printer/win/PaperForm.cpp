#include "printer/win/PaperForm.h"

#include <algorithm>
#include <cstdlib>

#include "printer/win/Spooler.h"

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

std::vector<DriverPaper> DriverPapers(const std::wstring& device, const std::wstring& port)
{
    const wchar_t* portName = port.empty() ? nullptr : port.c_str();
    const int count = spooler::DeviceCapabilities(device.c_str(), portName, DC_PAPERS, nullptr, nullptr);
    if (count <= 0 || spooler::DeviceCapabilities(device.c_str(), portName, DC_PAPERSIZE, nullptr, nullptr) != count)
        return {};
    std::vector<WORD> codes(static_cast<std::size_t>(count));
    std::vector<POINT> sizes(static_cast<std::size_t>(count));
    if (spooler::DeviceCapabilities(device.c_str(), portName, DC_PAPERS, reinterpret_cast<wchar_t*>(codes.data()),
                                    nullptr) != count ||
        spooler::DeviceCapabilities(device.c_str(), portName, DC_PAPERSIZE, reinterpret_cast<wchar_t*>(sizes.data()),
                                    nullptr) != count)
        return {};
    std::vector<DriverPaper> papers;
    for (std::size_t i = 0; i < codes.size(); ++i)
        papers.push_back({static_cast<short>(codes[i]), sizes[i].x, sizes[i].y});
    return papers;
}

PaperForm FormForPaper(std::int32_t width, std::int32_t height, const std::vector<DriverPaper>& offered)
{
    const std::int32_t shortSide = std::min(width, height), longSide = std::max(width, height);
    for (const KnownForm& f : kForms) {
        if (std::abs(f.shortSide - shortSide) <= kTolerance && std::abs(f.longSide - longSide) <= kTolerance)
            return {f.code, 0, 0};
    }
    // A size the driver has a paper for prints on that paper: a driver may
    // not take a user size at all (Wine's PostScript driver keeps its default).
    for (const DriverPaper& p : offered) {
        const std::int32_t s = std::min(p.width, p.length) * 10, l = std::max(p.width, p.length) * 10;
        if (p.code != DMPAPER_USER && std::abs(s - shortSide) <= kTolerance && std::abs(l - longSide) <= kTolerance)
            return {p.code, 0, 0};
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
        // A user size goes by its width and length alone: a driver that
        // numbers its own extra forms from DMPAPER_USER up would otherwise
        // take the size code for the first of them.
        mode.dmPaperWidth = form.width;
        mode.dmPaperLength = form.length;
        mode.dmFields &= ~static_cast<DWORD>(DM_PAPERSIZE);
        mode.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    }
    mode.dmOrientation = static_cast<short>(orientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
}

}  // namespace qn::printer

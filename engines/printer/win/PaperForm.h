#pragma once
// The printer form of a card's paper: a paper-size code where Windows has
// one (a printer driver knows the postcard by its code, not by its size),
// else the code of a paper of that size the driver offers, else a user size.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qn::printer {

struct PaperForm {
    short paperSize = DMPAPER_USER;
    short width = 0;   // 0.1 mm, user sizes only
    short length = 0;  // 0.1 mm
};

// A paper of the printer's driver: its code and portrait size in 0.1 mm.
struct DriverPaper {
    short code = 0;
    std::int32_t width = 0, length = 0;
};
// The papers the driver of the printer offers (none when it cannot say).
std::vector<DriverPaper> DriverPapers(const std::wstring& device, const std::wstring& port);

// width x height in 0.01 mm, either way round.
PaperForm FormForPaper(std::int32_t width, std::int32_t height, const std::vector<DriverPaper>& offered = {});
// Sets the form and the orientation (1 portrait, 2 landscape) in mode.
void ApplyForm(DEVMODEW& mode, const PaperForm& form, int orientation);

}  // namespace qn::printer

#pragma once
// The printer form of a card's paper: a paper-size code where Windows has
// one (a printer driver knows the postcard by its code, not by its size),
// else a user size.
#include <windows.h>

#include <cstdint>

namespace qn::printer {

struct PaperForm {
    short paperSize = DMPAPER_USER;
    short width = 0;   // 0.1 mm, user sizes only
    short length = 0;  // 0.1 mm
};

// width x height in 0.01 mm, either way round.
PaperForm FormForPaper(std::int32_t width, std::int32_t height);
// Sets the form and the orientation (1 portrait, 2 landscape) in mode.
void ApplyForm(DEVMODEW& mode, const PaperForm& form, int orientation);

}  // namespace qn::printer

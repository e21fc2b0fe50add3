#pragma once
// What the background screen's pages remember from one run to the next:
// the colour page its colour (85), the gradation page its pattern, mode and
// colours (84), the picture page its tab (82), its samples tab the sample
// last chosen (83).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "services/settings/DialogProfile.h"

// The colour last chosen on the colour page.
class CColorPanelProfile : public CDialogProfile {
public:
    CColorPanelProfile() : CDialogProfile(85) {}
    std::int32_t colour = 0;
    void ExchangeItem(int item, int kind, int mode) override;
};

class CGradationPanelProfile : public CDialogProfile {
public:
    static constexpr int kListColours = 32;
    CGradationPanelProfile() : CDialogProfile(84) {}
    std::int32_t pattern = 1;     // 1-based
    std::int32_t colourMode = 0;  // 0 two colours, 1 several
    std::int32_t start = 0, end = 0;
    std::int32_t count = 0;       // colours in the list
    std::int32_t listSelection = 0;
    std::int32_t gridColour = 1;
    std::array<std::int32_t, kListColours> colours{};
    void ExchangeItem(int item, int kind, int mode) override;
};

class CBackgroundTabsProfile : public CDialogProfile {
public:
    CBackgroundTabsProfile() : CDialogProfile(82) {}
    std::int32_t tab = 0;
    std::int16_t reviewSeconds = 3;
    void ExchangeItem(int item, int kind, int mode) override;
};

// The samples tab: the parts path of the sample last chosen (entry 0 the
// kind, a negative entry ends it) and its library, the thumbnail size and
// the splitter's place.
class CBackgroundSampleTreeProfile : public CDialogProfile {
public:
    CBackgroundSampleTreeProfile() : CDialogProfile(83) {}
    std::vector<std::int32_t> path;
    std::string library;  // code page 932, as the parts manager names it
    std::int32_t sizeLevel = 1;
    std::int32_t splitter = 0;
    void ExchangeItem(int item, int kind, int mode) override;
};

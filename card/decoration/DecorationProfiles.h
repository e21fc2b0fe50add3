#pragma once
// The remembered decoration settings in their dialog profiles: 21 the
// decoration, 107 the background size, 108 the gradation, 109 the plain
// colour, 110 and 111 the letter paper.
#include "card/decoration/core/DecorationDefaults.h"

class CDecorationProfiles : public decoration::IDecorationDefaultsStore {
public:
    decoration::DecorationDefaults Load() override;
    void Store(const decoration::DecorationDefaults& defaults) override;
};

#pragma once
// A message-side card with a frame of every kind the decoration dialog
// serves, and remembered settings held in memory.
#include <filesystem>

#include "LayoutFixtures.h"
#include "card/decoration/core/DecorationDefaults.h"
#include "card/decoration/core/FrameDecorationState.h"

namespace decorationtest {

// The defaults a fresh installation remembers.
decoration::DecorationDefaults FactoryDefaults();

class MemoryDefaults : public decoration::IDecorationDefaultsStore {
public:
    decoration::DecorationDefaults values = FactoryDefaults();
    int stores = 0;
    decoration::DecorationDefaults Load() override { return values; }
    void Store(const decoration::DecorationDefaults& d) override {
        values = d;
        ++stores;
    }
};

// CardFixture's frames (postal code, address, name, picture, text, item)
// plus a sender frame, a second text frame written vertically and a greeting
// frame; every frame laid out, nothing selected.
class DecorationCard : public pcxtest::CardFixture {
public:
    DecorationCard();
    int sender = -1;
    int picture = pcxtest::kPicture;
    int text = pcxtest::kText;
    int item = 5;
    int verticalText = -1;
    int greeting = -1;
    PcxAreaRecord& Record(int index) { return *PCX_GetAreaData(doc, index); }
    // An 8 x 8 picture file of the card's folder.
    std::filesystem::path Picture(const char16_t* name, int seed);
};

// The decoration state of the document's frame at index, read as the dialog reads it.
decoration::CFrameDecorationState Loaded(PCXDOC doc, int index);

}  // namespace decorationtest

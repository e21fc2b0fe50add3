/*
 * Looks up the help topic for what the decoration dialog is showing. Decoration and background
 * topics depend on the frame's help kind as well as on the tab, the others on the tab or picture
 * source alone. A result of 0 means that the combination names no topic.
 */
#include "card/decoration/core/DecorationHelp.h"

namespace decoration {

namespace {

// Topics by help kind 1-4.
using ByKind = std::uint32_t[4];

// Kinds count from 1, so kind 3 of kGradation is 11159; kind 0 or anything above 4 gives 0.
std::uint32_t OfKind(const ByKind& topics, int helpKind) {
    return helpKind >= 1 && helpKind <= 4 ? topics[helpKind - 1] : 0;
}

constexpr ByKind kNoDecoration{11257, 11198, 10177, 11199}, kDecorationFrame{11258, 11167, 11154, 11179},
    kNoBackground{11259, 11168, 11155, 11180}, kGradation{11263, 11172, 11159, 11185},
    kColour{11264, 11218, 11160, 11186};
// Background pictures by source (samples, photo boxes, folder).
constexpr ByKind kBackgroundPictures[3] = {{11260, 11169, 11156, 11182}, {11261, 11170, 11157, 11183},
                                           {11262, 11171, 11158, 11184}};
constexpr std::uint32_t kLetterPaperPictures[3] = {11174, 11175, 11176}, kPhotoFrames[3] = {11162, 11163, 11164};

}  // namespace

std::uint32_t DesignPageHelpId(DesignPage page, int tab, int helpKind) {
    switch (page) {
    case DesignPage::Decoration:
        return tab == 0 ? OfKind(kNoDecoration, helpKind) : tab == 1 ? OfKind(kDecorationFrame, helpKind) : 0;
    case DesignPage::Background:
        switch (tab) {
        case 0: return OfKind(kNoBackground, helpKind);
        case 2: return OfKind(kGradation, helpKind);
        case 3: return OfKind(kColour, helpKind);
        // Includes tab 1, the picture tab, whose topic comes from ImageSourceHelpId.
        default: return 0;
        }
    case DesignPage::LetterPaper: return tab == 0 ? 11173 : tab == 2 ? 11177 : 0;
    case DesignPage::PhotoFrame: return tab == 0 ? 11161 : 0;
    case DesignPage::Cutout: return tab == 0 ? 11165 : tab == 1 ? 11265 : tab == 2 ? 11210 : 0;
    }
    return 0;
}

std::uint32_t ImageSourceHelpId(ImageTarget target, ImageSource source, int helpKind) {
    const int index = static_cast<int>(source);
    // Guards the three-element tables below, which are indexed by the source's enum value; a new
    // source needs an entry in each of them.
    if (index < 0 || index > 2)
        return 0;
    switch (target) {
    case ImageTarget::Background: return OfKind(kBackgroundPictures[index], helpKind);
    case ImageTarget::LetterPaper: return kLetterPaperPictures[index];
    case ImageTarget::PhotoFrame: return kPhotoFrames[index];
    }
    return 0;
}

}  // namespace decoration

#pragma once
// The help topics of the decoration dialog's pages: the page shown inside
// a design page names the dialog's topic, by the focused frame's help kind
// (CFrameDecorationState::GetHelpKind: 1 postal-code frame, 2 text-like
// frame, 3 picture frame, 4 object frame, 0 none).
#include <cstdint>

#include "card/decoration/core/ImageChoice.h"

namespace decoration {

enum class DesignPage { Decoration, Background, LetterPaper, PhotoFrame, Cutout };
enum class ImageSource { Samples, PhotoBoxes, Folder };

// The topic of the design page's inner tab (decoration: 0 none, 1 frame;
// background: 0 none, 1 picture, 2 gradation, 3 colour; letter paper: 0
// none, 1 picture, 2 lines; photo frame: 0 none, 1 picture; cutout: 0 none,
// 1 outline, 2 mask); 0 when the tab names none (the picture tabs: their
// sources name it).
std::uint32_t DesignPageHelpId(DesignPage page, int tab, int helpKind);
// The topic of a picture source shown for the target; 0 for none.
std::uint32_t ImageSourceHelpId(ImageTarget target, ImageSource source, int helpKind);

}  // namespace decoration

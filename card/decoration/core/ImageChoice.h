#pragma once
// A picture file chosen on an image-source page as a frame's background, its
// letter-paper line or its photo frame, in the working state.
#include <string>

#include "card/decoration/core/FrameDecorationState.h"

namespace decoration {

enum class ImageTarget { Background, LetterPaper, PhotoFrame };

// The picture becomes the target's: a background picture (wholeArea: one
// picture over the frame, else repeated), a picture line (wholeArea: fitted
// to the line), or the photo frame over the frame's picture (its cutout
// kept). userFile marks a file of the user's (not a sample). False when the
// path cannot be stored.
bool PutChosenImage(CFrameDecorationState& state, ImageTarget target, const std::u16string& path, bool wholeArea,
                    bool userFile);
// Whether the target's picture now is a file of the user's.
bool IsUserFileImage(const CFrameDecorationState& state, ImageTarget target);

}  // namespace decoration

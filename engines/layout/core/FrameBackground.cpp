/*
 * Equality of frame backgrounds and letter papers, field by field, with pictures compared by
 * content through SamePicture, so separately loaded copies of one picture still count as equal.
 */
#include "layout/core/FrameBackground.h"

#include <algorithm>
#include <iterator>

namespace qn::pcx {

bool SamePicture(const std::shared_ptr<const Picture>& a, const std::shared_ptr<const Picture>& b)
{
    // The pointer test settles two nulls and a shared picture without comparing contents; a null
    // against a picture is unequal.
    return a == b || (a && b && *a == *b);
}

bool FrameBackground::operator==(const FrameBackground& o) const
{
    // rect is a plain array, so == would compare addresses; std::equal compares its four values.
    return type == o.type && color == o.color && gradType == o.gradType && angle == o.angle &&
           centerX == o.centerX && centerY == o.centerY && gradColorPos == o.gradColorPos &&
           gradColorVal == o.gradColorVal && borderColor == o.borderColor && centerColor == o.centerColor &&
           imageFileName == o.imageFileName && fitPaper == o.fitPaper && borderIsMargin == o.borderIsMargin &&
           borderIsRect == o.borderIsRect && doPrint == o.doPrint &&
           std::equal(std::begin(rect), std::end(rect), std::begin(o.rect)) && tileRatio == o.tileRatio &&
           SamePicture(picture, o.picture);
}

bool LetterPaper::operator==(const LetterPaper& o) const
{
    return type == o.type && lineType == o.lineType && color == o.color && imageFileName == o.imageFileName &&
           fitLine == o.fitLine && width == o.width && position == o.position && topLine == o.topLine &&
           borderIsMargin == o.borderIsMargin && SamePicture(picture, o.picture);
}

}  // namespace qn::pcx

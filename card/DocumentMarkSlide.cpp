#include "card/DocumentMarkSlide.h"

#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"

namespace {

constexpr int kFrontMarkItem = 174, kBackMarkItem = 175;
constexpr int kDocumentMarkSet = 4, kDocumentMarkKey = 8;
constexpr int kAnswerSlide = 5, kAnswerKeepMarks = 6;
constexpr int kNoDocumentPosition = 1;

}  // namespace

DocumentMarkSlide PlanDocumentMarkSlide(int side, int ordinal)
{
    DocumentMarkSlide slide;
    slide.item = side == 1 ? kBackMarkItem : kFrontMarkItem;
    slide.position = ordinal + 2;
    CSprData marks;
    if (ordinal < 0 || ADL_GetMarkArray(kDocumentMarkSet, kDocumentMarkKey, marks) < 0)
        return slide;
    slide.markCount = qn::spr::Count(&marks);
    const int records = ADL_GetCountSlideDataMark(slide.item, slide.position, slide.markCount);
    slide.records = records > 0 ? records : 0;
    return slide;
}

int ConfirmDocumentMarkSlide(const DocumentMarkSlide& slide, int side, int (*ask)(int side))
{
    if (slide.records == 0)
        return 0;
    const int answer = ask(side);
    return answer == kAnswerSlide ? 1 : answer == kAnswerKeepMarks ? 0 : -1;
}

bool ApplyDocumentMarkSlide(const DocumentMarkSlide& slide)
{
    return ADL_SlideDataMark(slide.item, slide.position, slide.markCount, -1, kNoDocumentPosition) != -1;
}

/*
 * Maps the card option's picture bits to the method menu and back without keeping any state, so a
 * caller has to store the value ChooseChangeMethod returns.
 */
#include "card/message/picture/PictureChangeMethod.h"

using namespace picture_option;

PictureChangeMethod CheckedChangeMethod(int options) {
    if (!(options & kKeepFrameSize))
        return kMethodNone;
    if (!(options & kTrim))
        return kMethodFitFrame;
    return options & kOpenTrimming ? kMethodOpenTrimming : kMethodAutoTrimming;
}

int ChooseChangeMethod(int options, PictureChangeMethod method) {
    switch (method) {
    case kMethodOpenTrimming: return options | kTrim | kOpenTrimming;
    // Trimming is switched on and the opening step off: 0x102 becomes 0x182, then 0x82. The frame
    // size bit stays as it was.
    case kMethodAutoTrimming: return (options | kTrim) & ~kOpenTrimming;
    case kMethodFitFrame: return options & ~kMethodBits;
    default: return options;
    }
}

std::wstring ChangeMethodText(int options) {
    if (!(options & kTrim))
        return L"枠にあわせる";
    return options & kOpenTrimming ? L"トリミングを実行" : L"自動トリミング";
}

bool FitsReplacedPicture(int options) { return (options & kKeepFrameSize) && (options & kTrim); }

// A replacement made by the program itself never opens the step.
bool OpensTrimmingAfterReplace(int options, bool interactive) {
    return FitsReplacedPicture(options) && interactive && (options & kOpenTrimming);
}

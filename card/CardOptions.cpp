/*
 * Reads and writes the card editor's on/off options, which share one integer setting, and the
 * separate sample view switch. A reader tests a single bit; a writer gives SetVozodoOption a mask
 * of the bits it owns together with their new values, and passes the answer on. Nothing is cached
 * here, so every reader asks the settings object again.
 */
#include "card/CardOptions.h"

#include <initializer_list>
#include <utility>

#include "services/settings/UserSettings.h"

using namespace CardOption;

namespace {

bool Bit(const CUserSettings& settings, int bit) { return settings.GetVozodoOptionBit(bit) != 0; }

// A bit whose flag is off adds nothing to the value; it is the caller's mask that says it is to be
// cleared.
int Bits(std::initializer_list<std::pair<int, bool>> bits) {
    int value = 0;
    for (const auto& [bit, on] : bits)
        value |= on ? bit : 0;
    return value;
}

}  // namespace

bool IsPictureDragDropEnabled(const CUserSettings& settings) { return Bit(settings, kPictureDragDrop); }
bool IsFitPictureToFrame(const CUserSettings& settings) { return Bit(settings, kKeepFrameSize); }
bool IsExitButtonUnfinishedEnd(const CUserSettings& settings) { return Bit(settings, kExitButtonDraft); }
bool IsFreeSideResize(const CUserSettings& settings) { return Bit(settings, kFreeSideResize); }
bool IsNoSampleChoiceOnNewDocument(const CUserSettings& settings) { return Bit(settings, kNoSampleChoice); }
bool IsSelectIllustOnPictureScreen(const CUserSettings& settings) { return Bit(settings, kSelectIllust); }
bool IsSelectTextOnTextScreen(const CUserSettings& settings) { return Bit(settings, kSelectText); }
bool IsTrimOnPictureChange(const CUserSettings& settings) { return Bit(settings, kTrimOnPictureChange); }
bool IsManualTrimOnPictureChange(const CUserSettings& settings) { return Bit(settings, kManualTrim); }

// The mask names all three bits, so an option switched off is written as 0: for true, false, true
// the mask is 0x0B and the value 0x09.
bool SetPictureOperationOptions(CUserSettings& settings, bool dragDrop, bool keepFrameSize, bool freeSideResize) {
    return settings.SetVozodoOption(kPictureDragDrop | kKeepFrameSize | kFreeSideResize,
                                    Bits({{kPictureDragDrop, dragDrop},
                                          {kKeepFrameSize, keepFrameSize},
                                          {kFreeSideResize, freeSideResize}}));
}

// A bit added here has to go into both the mask and the list. The mask is 0x74; with only
// noSampleChoice and selectText on, the value is 0x50.
bool SetScreenOptions(CUserSettings& settings, bool draftEnd, bool noSampleChoice, bool selectIllust,
                      bool selectText) {
    return settings.SetVozodoOption(kExitButtonDraft | kNoSampleChoice | kSelectIllust | kSelectText,
                                    Bits({{kExitButtonDraft, draftEnd},
                                          {kNoSampleChoice, noSampleChoice},
                                          {kSelectIllust, selectIllust},
                                          {kSelectText, selectText}}));
}

// This is the same bit as keepFrameSize in SetPictureOperationOptions, so the later of the two
// calls decides.
bool SetReplaceKeepsFrameSize(CUserSettings& settings, bool keep) {
    return settings.SetVozodoOption(kKeepFrameSize, keep ? kKeepFrameSize : 0);
}

bool SetTrimOnPictureChange(CUserSettings& settings, bool trim) {
    return settings.SetVozodoOption(kTrimOnPictureChange, trim ? kTrimOnPictureChange : 0);
}

bool SetManualTrimOnPictureChange(CUserSettings& settings, bool manual) {
    return settings.SetVozodoOption(kManualTrim, manual ? kManualTrim : 0);
}

bool IsUraSampleViewEnabled(const CUserSettings* settings) { return !settings || settings->GetUraSampleView() != 0; }

// Without settings nothing is stored and the answer is false, while the reader goes on answering
// true.
bool SetUraSampleViewEnabled(CUserSettings* settings, bool on) {
    return settings && settings->SetUraSampleView(on ? 1 : 0);
}

#pragma once
// The card editor's behaviour options: one named reader and writer per bit
// of the "VozodoOption" setting, so that the options page, the picture
// panel and the main window share one meaning per bit; and the design
// navigator switch of new back sides.
class CUserSettings;

namespace CardOption {
inline constexpr int kPictureDragDrop = 0x01;
inline constexpr int kKeepFrameSize = 0x02;
inline constexpr int kExitButtonDraft = 0x04;
inline constexpr int kFreeSideResize = 0x08;
inline constexpr int kNoSampleChoice = 0x10;
inline constexpr int kSelectIllust = 0x20;
inline constexpr int kSelectText = 0x40;
inline constexpr int kTrimOnPictureChange = 0x80;
inline constexpr int kManualTrim = 0x100;
}  // namespace CardOption

bool IsPictureDragDropEnabled(const CUserSettings& settings);
// A replaced picture keeps the frame's size.
bool IsFitPictureToFrame(const CUserSettings& settings);
// The command bar's end button quits with a draft.
bool IsExitButtonUnfinishedEnd(const CUserSettings& settings);
// Resizing at the middle of a side is free (clear: it keeps the shape).
bool IsFreeSideResize(const CUserSettings& settings);
bool IsNoSampleChoiceOnNewDocument(const CUserSettings& settings);
bool IsSelectIllustOnPictureScreen(const CUserSettings& settings);
bool IsSelectTextOnTextScreen(const CUserSettings& settings);
// A changed picture is trimmed rather than fitted to the frame.
bool IsTrimOnPictureChange(const CUserSettings& settings);
bool IsManualTrimOnPictureChange(const CUserSettings& settings);

// Each writes only its own bits.
bool SetPictureOperationOptions(CUserSettings& settings, bool dragDrop, bool keepFrameSize, bool freeSideResize);
bool SetScreenOptions(CUserSettings& settings, bool draftEnd, bool noSampleChoice, bool selectIllust, bool selectText);
bool SetReplaceKeepsFrameSize(CUserSettings& settings, bool keep);
bool SetTrimOnPictureChange(CUserSettings& settings, bool trim);
bool SetManualTrimOnPictureChange(CUserSettings& settings, bool manual);

// The design navigator runs when a new back side is made; true without settings.
bool IsUraSampleViewEnabled(const CUserSettings* settings);
bool SetUraSampleViewEnabled(CUserSettings* settings, bool on);

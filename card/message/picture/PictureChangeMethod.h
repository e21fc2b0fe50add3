#pragma once
// How a picture put into an existing frame is fitted, from the picture bits
// of the card option: keep the frame's size (0x02), trim (0x80), and with
// trimming open the trimming step (0x100) rather than trim automatically.
#include <string>

namespace picture_option {
inline constexpr int kKeepFrameSize = 0x02;
inline constexpr int kTrim = 0x80;
inline constexpr int kOpenTrimming = 0x100;
inline constexpr int kMethodBits = kTrim | kOpenTrimming;
}  // namespace picture_option

// The commands of the method menu.
enum PictureChangeMethod : int {
    kMethodNone = 0,
    kMethodOpenTrimming = 42008,  // トリミングを実行
    kMethodAutoTrimming = 42009,  // 自動トリミング
    kMethodFitFrame = 42010,      // 枠にあわせる
};

// The menu item checked for these option bits; none while the frame size is not kept.
PictureChangeMethod CheckedChangeMethod(int options);
// The option bits after the method was chosen (other bits unchanged).
int ChooseChangeMethod(int options, PictureChangeMethod method);
// The text shown beside the menu button.
std::wstring ChangeMethodText(int options);
// Whether a replaced picture is fitted to its frame automatically, and
// whether the trimming step opens after that (only when the user did it).
bool FitsReplacedPicture(int options);
bool OpensTrimmingAfterReplace(int options, bool interactive);

#pragma once
// 書式 > 背景の効果･編集 > 編集 / 効果: the card's background picture, or the
// selected frame's, goes to the retouch tool as a work copy and comes back
// as that background when the tool changed it, one undo step. When both the
// card and the selected frame have a picture background the user is asked
// which one is meant.
#include <cstdint>
#include <functional>
#include <string>

#include "framework/FwCmdTarget.h"
#include "layout/Pcx.h"

class CBackgroundEditCommands : public CFwCmdTarget {
protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnEditBackground();
    void OnBackgroundEffects();
    void OnUpdateBackgroundCommand(CFwCmdUI* ui);
};

// Which background the commands work on: a frame's index, or one of these.
inline constexpr int kCardBackground = -1, kBackgroundChoiceCancelled = -2, kNoBackgroundPicture = -3;

// The frame's picture background when it has one (asking, through ask, when
// the card's background is a picture too: IDCANCEL, or IDOK with 0 the card
// and 1 the frame), else the card's; kNoBackgroundPicture when the one it
// comes to holds no picture. selectedFrame is -1 without a selection.
using AskBackgroundTarget = std::function<INT_PTR(int& choice)>;
int ChooseBackgroundTarget(PCXDOC document, int selectedFrame, const AskBackgroundTarget& ask);
// Whether the card or the selected frame has a background picture.
bool HasBackgroundPicture(PCXDOC document, int selectedFrame);
// The same for the card shown and its selected frame; false in the address book.
bool CardOnScreenHasBackgroundPicture();
// The picture of path made the target's background, the rest of it kept (the
// card's becomes a picture file); 0 or the engine's code.
std::uint32_t TakeEditedBackground(PCXDOC document, int target, const std::wstring& path);

void InstallBackgroundEditCommands();

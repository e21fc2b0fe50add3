#pragma once
// Turning the selected pictures a quarter and mirroring them (右へ90度回転,
// 左へ90度回転, 左右ミラー, 上下ミラー): every selected picture frame in
// one undo step; a frame whose picture is missing is told and left.
#include <cstdint>
#include <vector>

#include "layout/Pcx.h"

enum class PictureTurn { Rotate, Mirror };

struct PictureTurnResult {
    int turned = 0;                        // pictures changed
    std::vector<std::uint32_t> messages;   // codes to show, in frame order
};

// Rotate: value 1 a quarter to the right, -1 to the left. Mirror: value 1
// left and right, 2 top and bottom. Nothing changed leaves no undo step.
PictureTurnResult TurnSelectedPictures(PCXDOC document, PictureTurn turn, int value);

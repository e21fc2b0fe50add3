#pragma once
// The keyed bags through which the program reads and writes a frame's
// background and letter paper. Keys are found whatever their case (writers
// use "type" and "color", some readers ask for "Type"); a bag that lacks a
// key the read needs is refused whole.
#include "layout/core/FrameBackground.h"
#include "runtime/core/SprData.h"

namespace qn::pcx::api {

// Fill bag (whatever it held) with the record's keys in the program's order.
void BackgroundToBag(const FrameBackground& background, CSprData& bag);
void LetterPaperToBag(const LetterPaper& paper, CSprData& bag);

// The record's fields from the bag; the picture is left alone. False, with
// out unchanged, for a missing key or a value of the wrong kind.
bool BackgroundFromBag(const CSprData& bag, FrameBackground& out);
bool LetterPaperFromBag(const CSprData& bag, LetterPaper& out);

}  // namespace qn::pcx::api

#pragma once
// The drawing of a sheet beside the paper screens' fields: the sheet as it
// lies (turned when landscape), its labels when it is a label sheet. Drawn
// into an owner-drawn static, scaled to fit it. And the texts that show a
// sheet's size and label count.
#include <windows.h>

#include <cstdint>
#include <string>

#include "layout/Pcx.h"

// The sheet as the user sees it; lengths 0.01 mm.
struct PaperPreviewValues {
    std::int32_t width = 0, height = 0;
    int columns = 1, rows = 1;
    std::int32_t gapAcross = 0, gapDown = 0;
    std::int32_t left = 0, right = 0, top = 0, bottom = 0;
    bool labels = false;
};

// A portrait sheet's values turned a quarter for landscape: what ran down
// now runs across.
PaperPreviewValues TurnedSheet(const PaperPreviewValues& portrait);

void DrawPaperPreview(const DRAWITEMSTRUCT& item, const PaperPreviewValues& sheet, bool shown);

// The sheet of a card's paper as it lies.
PaperPreviewValues SheetOfPaper(const PcxDocumentData& paper);

// "100.0 x 148.0 mm" from 0.01 mm, a second decimal shown when there is one
// (a size is never shown rounded).
std::wstring PaperSizeText(std::int32_t width, std::int32_t height);
// The label counts as "2 x 6 枚", across first.
std::wstring LabelCountText(int across, int down);

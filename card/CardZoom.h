#pragma once
// The zoom and the display guides of a card sheet: zoom steps a factor of
// 2^0.2 apart, the fit modes, and the frame-line, centre-line and grid
// switches, kept by the engine in the pane and zoom records.
#include <array>
#include <cstdint>

#include "layout/Pcx.h"

using PaneRecord = std::array<std::int32_t, 16>;
using ZoomRecord = std::array<std::int32_t, 3>;

PaneRecord GetDocPaneSettings(const PcxDocumentData& data);
ZoomRecord GetDocZoomSettings(const PcxDocumentData& data);

// step = 100 log2(percent / 100), rounded to tens; percent within 10-400.
int ZoomToStep(int percent);
// percent = 100 2^(step / 100), truncated; step within -200..200.
int StepToZoom(int step);

enum ZoomChange { kZoomFitPaper = 1, kZoomFitOther = 2, kZoomIn = 3, kZoomOut = 4, kZoomPercent = 5 };
// The zoom record after the change; false when it stays as it is.
bool ChangeZoomRecord(ZoomRecord& zoom, int change, int percent);

// Applies a zoom change (and a view kind 1 or 2, 0 keeps it) to the
// document; 0 or the engine's code.
std::uint32_t SetZoomStep(PCXDOC document, int change, int viewKind, int percent);

// Frame lines, centre lines and grid (-1 keeps a value). Frame lines stay
// drawn while forceFrameLines is set, the choice is still remembered.
// 0 or the engine's code.
std::uint32_t SetDisplayGuides(PCXDOC document, int frameLines, int centreLines, int grid, bool forceFrameLines);
bool IsFrameLinesShown(PCXDOC document);
bool IsCentreLinesShown(PCXDOC document);
bool IsGridShown(PCXDOC document);

// The grid dialog lists the origins 印字領域左上, 用紙左上, 用紙中央; the
// engine numbers the first two the other way round. Works both ways.
int GridOriginCode(int radioOrCode);

// What the screen display dialog (画面表示設定) hands back.
struct ScreenDisplayChoice {
    std::int32_t zoomByPercent = 0;  // 1: zoomPercent holds
    std::int32_t fitMode = 5;        // 1 paper width, 3 paper length, 5 whole paper
    std::int32_t zoomPercent = 100;
    std::int32_t horizontalRuler = 0;
    std::int32_t verticalRuler = 0;
    std::int32_t horizontalScrollBar = 1;
    std::int32_t verticalScrollBar = 1;
    std::int32_t centreLine = 0;
    std::int32_t frameLines = 1;
    std::int32_t grid = 0;
};

// What the grid dialog (グリッド設定) hands back.
struct GridChoice {
    std::int32_t pattern = 2;  // 2 cross, 3 dot
    std::int32_t snap = 0;
    std::int32_t interval = 1000;  // engine units, 0.01 mm
    std::int32_t colour = 0x00FF0000;
    std::int32_t shown = 0;
    std::int32_t originRadio = 1;
};

// The records as the choices leave them: the editing view, frame lines in
// effect while forceFrameLines is set.
void ApplyScreenDisplayChoice(PaneRecord& pane, ZoomRecord& zoom, const ScreenDisplayChoice& choice,
                              bool forceFrameLines);
void ApplyGridChoice(PaneRecord& pane, const GridChoice& choice);

// Both write the document's records; 0 or the engine's code. The screen
// display's change is one undo step, taken back when the engine refuses it.
std::uint32_t SetScreenDisplay(PCXDOC document, const ScreenDisplayChoice& choice, bool forceFrameLines);
std::uint32_t SetGridSettings(PCXDOC document, const GridChoice& choice);

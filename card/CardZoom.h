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

#include "card/CardZoom.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "card/UndoGroupScope.h"

namespace {

constexpr int kMinPercent = 10;
constexpr int kMaxPercent = 400;

// Redraw off while both records change, so the card is drawn once.
std::uint32_t WriteRecords(PCXDOC document, const PaneRecord& pane, const ZoomRecord& zoom) {
    PCX_SetAutoRedraw(document, 0);
    std::uint32_t code = 0;
    if (!PCX_SetDocumentZoom(document, zoom.data()) || !PCX_SetDocumentPane(document, pane.data()))
        code = PCX_GetLastError(document);
    PCX_SetAutoRedraw(document, 1);
    return code;
}

}  // namespace

PaneRecord GetDocPaneSettings(const PcxDocumentData& data) {
    PaneRecord pane{};
    std::memcpy(pane.data(), &data.viewKind, 12 * sizeof(std::int32_t));
    pane[12] = data.frameLinesInEffect;
    pane[13] = data.frameLinesShown;
    pane[14] = data.centreLineShown;
    pane[15] = data.gridOrigin;
    return pane;
}

ZoomRecord GetDocZoomSettings(const PcxDocumentData& data) {
    return {data.zoomByPercent, data.fitMode, data.zoomPercent};
}

int ZoomToStep(int percent) {
    const double z = std::clamp(percent, kMinPercent, kMaxPercent);
    const int step = static_cast<int>(std::log2(z / 100.0) * 100.0);
    // Remainders of 5 and more go away from zero.
    const int rest = step % 10;
    if (rest >= 5)
        return step - rest + 10;
    if (rest <= -5)
        return step - rest - 10;
    return step - rest;
}

int StepToZoom(int step) {
    const double s = std::clamp(step, -200, 200);
    return static_cast<int>(std::pow(2.0, s / 100.0) * 100.0);
}

bool ChangeZoomRecord(ZoomRecord& zoom, int change, int percent) {
    switch (change) {
    case kZoomFitPaper:
    case kZoomFitOther: {
        const int fit = change == kZoomFitPaper ? 5 : 103;
        if (zoom[0] == 0 && zoom[1] == fit)
            return false;
        zoom[0] = 0;
        zoom[1] = fit;
        return true;
    }
    case kZoomIn: {
        zoom[0] = 1;
        if (zoom[2] >= kMaxPercent)
            return false;
        const int step = ZoomToStep(zoom[2]);
        zoom[2] = step > 180 ? kMaxPercent : std::min(kMaxPercent, StepToZoom(step + 20));
        return true;
    }
    case kZoomOut: {
        zoom[0] = 1;
        if (zoom[2] <= kMinPercent)
            return false;
        const int step = ZoomToStep(zoom[2]);
        zoom[2] = step < -180 ? kMinPercent : std::max(kMinPercent, StepToZoom(step - 20));
        return true;
    }
    case kZoomPercent:
        zoom[0] = 1;
        zoom[2] = std::clamp(percent, kMinPercent, kMaxPercent);
        return true;
    default:
        return false;
    }
}

std::uint32_t SetZoomStep(PCXDOC document, int change, int viewKind, int percent) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return PCX_GetLastError(document);
    PaneRecord pane = GetDocPaneSettings(*data);
    ZoomRecord zoom = GetDocZoomSettings(*data);
    const bool zoomChanged = ChangeZoomRecord(zoom, change, percent);
    const bool viewChanged = (viewKind == 1 || viewKind == 2) && pane[0] != viewKind;
    if (viewKind == 1 || viewKind == 2)
        pane[0] = viewKind;
    if (!zoomChanged && !viewChanged)
        return 0;
    return WriteRecords(document, pane, zoom);
}

std::uint32_t SetDisplayGuides(PCXDOC document, int frameLines, int centreLines, int grid, bool forceFrameLines) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return PCX_GetLastError(document);
    PaneRecord pane = GetDocPaneSettings(*data);
    const ZoomRecord zoom = GetDocZoomSettings(*data);
    if (frameLines != -1)
        pane[13] = frameLines;
    pane[12] = forceFrameLines ? 1 : pane[13];
    if (centreLines != -1)
        pane[14] = centreLines;
    if (grid != -1)
        pane[1] = grid;
    return WriteRecords(document, pane, zoom);
}

bool IsFrameLinesShown(PCXDOC document) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    return data && data->frameLinesShown != 0;
}

bool IsCentreLinesShown(PCXDOC document) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    return data && data->centreLineShown != 0;
}

bool IsGridShown(PCXDOC document) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    return data && data->gridShown != 0;
}

int GridOriginCode(int radioOrCode) { return radioOrCode == 0 ? 1 : radioOrCode == 1 ? 0 : radioOrCode; }

void ApplyScreenDisplayChoice(PaneRecord& pane, ZoomRecord& zoom, const ScreenDisplayChoice& choice,
                              bool forceFrameLines) {
    zoom = {choice.zoomByPercent, choice.fitMode, choice.zoomPercent};
    pane[0] = 1;
    pane[1] = choice.grid;
    pane[6] = choice.horizontalRuler;
    pane[7] = choice.verticalRuler;
    pane[9] = choice.horizontalScrollBar;
    pane[10] = choice.verticalScrollBar;
    pane[13] = choice.frameLines;
    pane[12] = forceFrameLines ? 1 : choice.frameLines;
    pane[14] = choice.centreLine;
}

void ApplyGridChoice(PaneRecord& pane, const GridChoice& choice) {
    pane[1] = choice.shown;
    pane[2] = choice.pattern;
    pane[3] = choice.snap;
    pane[4] = choice.interval;
    pane[5] = choice.colour;
    pane[15] = GridOriginCode(choice.originRadio);
}

std::uint32_t SetScreenDisplay(PCXDOC document, const ScreenDisplayChoice& choice, bool forceFrameLines) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return PCX_GetLastError(document);
    const CUndoGroupScope group(document);
    PaneRecord pane = GetDocPaneSettings(*data);
    ZoomRecord zoom = GetDocZoomSettings(*data);
    ApplyScreenDisplayChoice(pane, zoom, choice, forceFrameLines);
    // The pane first, then the zoom over it.
    PCX_SetAutoRedraw(document, 0);
    std::uint32_t code = 0;
    if (!PCX_SetDocumentPane(document, pane.data()) || !PCX_SetDocumentZoom(document, zoom.data()))
        code = PCX_GetLastError(document);
    PCX_SetAutoRedraw(document, 1);
    if (code != 0)
        group.Cancel();
    return code;
}

std::uint32_t SetGridSettings(PCXDOC document, const GridChoice& choice) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return PCX_GetLastError(document);
    PaneRecord pane = GetDocPaneSettings(*data);
    ApplyGridChoice(pane, choice);
    return PCX_SetDocumentPane(document, pane.data()) ? 0 : PCX_GetLastError(document);
}

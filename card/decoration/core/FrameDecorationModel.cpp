/*
 * Keeps two sets of decoration states and moves them to and from the engine. Load fills saved with
 * one state per frame and copies the focused one into working, which alone receives remembered
 * defaults. ApplyToAll writes working over the saved frames' positions, while RestoreAll writes
 * the saved states back. The saved states may name temporary picture files, so the destructor has
 * to run after the last write to rename and delete them.
 */
#include "card/decoration/core/FrameDecorationModel.h"

#include <algorithm>
#include <utility>

#include "card/core/AreaFeatures.h"

namespace decoration {

CFrameDecorationModel::CFrameDecorationModel(IDecorationDefaultsStore& defaults, ImageExtractor extract)
    : m_defaults(defaults), m_extract(std::move(extract)) {}

// working is passed along because ApplyToAll may have given a frame the focused frame's temporary
// picture, which that frame's own state does not know.
CFrameDecorationModel::~CFrameDecorationModel() {
    for (CFrameDecorationState& state : saved)
        state.RestoreImageNames(working);
}

// On failure the frames already loaded stay in saved, and the destructor cleans up their temporary
// files.
bool CFrameDecorationModel::Load(PCXDOC document, int focusIndex, const std::vector<int>& areas, bool extract) {
    bool focusFound = false;
    for (const int index : areas) {
        CFrameDecorationState state;
        state.document = document;
        state.areaIndex = index;
        if (!state.Load() || (extract && !state.ExtractImages(m_extract))) {
            // Its temporary files would otherwise outlive the dialog.
            state.RestoreImageNames(state);
            return false;
        }
        if (index == focusIndex) {
            focusFound = true;
            working = state;
            const DecorationDefaults defaults = m_defaults.Load();
            // A frame without background takes all remembered background settings. A colour or
            // picture background takes only the gradation ones, and a gradation keeps its own
            // values.
            if (working.background.type == CFrameBackgroundData::None)
                PutBackgroundDefaults(defaults, working.background);
            else if (working.background.type != CFrameBackgroundData::Gradation)
                PutGradationDefaults(defaults, working.background);
            if (working.letterPaper.type == CLetterPaperData::None)
                PutLetterPaperDefaults(defaults, working.letterPaper);
        }
        saved.push_back(std::move(state));
    }
    return focusFound;
}

bool CFrameDecorationModel::ApplyToAll() {
    const CFrameDecorationState copy = working;
    // Stops at the first frame that fails; the frames before it keep the new decoration.
    return std::all_of(saved.begin(), saved.end(),
                       [&](const CFrameDecorationState& state) { return copy.ApplyToArea(state.document, state.areaIndex); });
}

// The null document makes ApplyToArea use each state's own frame. Value 6 goes back to 0 in the
// last loop even when a frame fails.
bool CFrameDecorationModel::RestoreAll() {
    for (const CFrameDecorationState& state : saved)
        PCX_SetLongValue(state.document, 6, 1);
    const bool restored = std::all_of(saved.begin(), saved.end(),
                                      [](const CFrameDecorationState& state) { return state.ApplyToArea(nullptr, 0); });
    for (const CFrameDecorationState& state : saved)
        PCX_SetLongValue(state.document, 6, 0);
    return restored;
}

void CFrameDecorationModel::SaveDefaults() {
    // Loaded first so that settings TakeDefaults leaves alone are stored again unchanged.
    DecorationDefaults defaults = m_defaults.Load();
    TakeDefaults(working, defaults);
    m_defaults.Store(defaults);
}

// Call it while the type and topLine still have their old values, since they decide whether the
// margin is cleared.
CLetterPaperData& CFrameDecorationModel::ClearTopLineMargin(CFrameDecorationState& state) {
    if (state.letterPaper.type != CLetterPaperData::None && state.letterPaper.topLine) {
        PcxAreaRecord& area = state.Area();
        (area.writingDirection == 1 ? area.margins.right : area.margins.top) = 0;
    }
    return state.letterPaper;
}

std::vector<int> SelectedDecoratableAreas(PCXDOC document) {
    std::vector<int> areas;
    for (int i = 0, n = document ? PCX_GetAreaCount(document) : 0; i < n; ++i)
        if (PCX_IsSelected(document, i) && AreaSupportsFeature(document, i, kFeatureDecoration))
            areas.push_back(i);
    return areas;
}

void ApplyNewFrameDecoration(IDecorationDefaultsStore& defaults, PcxAreaRecord& area) {
    ApplyDefaultDecoration(defaults.Load(), area);
    // Comes after the defaults so that they cannot switch the decoration on or bring margins back.
    area.decorationOn = 0;
    area.margins = PcxRect{0, 0, 0, 0};
}

}  // namespace decoration

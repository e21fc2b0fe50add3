#pragma once
// What the decoration dialog and the frame margin dialog edit: the working
// decoration of the focused frame and a saved copy of every selected frame,
// applied to all of them at once (while the preview is on, or on OK) and
// written back on Cancel. The model opens no undo group: its opener brackets
// the whole dialog in one.
#include <vector>

#include "card/decoration/core/DecorationDefaults.h"
#include "card/decoration/core/FrameDecorationState.h"

namespace decoration {

class CFrameDecorationModel {
public:
    explicit CFrameDecorationModel(IDecorationDefaultsStore& defaults, ImageExtractor extract = {});
    ~CFrameDecorationModel();
    CFrameDecorationModel(const CFrameDecorationModel&) = delete;
    CFrameDecorationModel& operator=(const CFrameDecorationModel&) = delete;

    std::vector<CFrameDecorationState> saved;
    CFrameDecorationState working;
    bool previewOn = false;
    // Where the sample browsers of the background picture, letter-paper
    // picture and photo-frame pages stood last (-1: nowhere yet).
    int sampleState[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};

    // Loads each frame of areas (the focused one among them becomes the
    // working copy, starting from the remembered background and letter paper
    // where the frame has none). False when a frame cannot be read or the
    // focused one is not among them.
    bool Load(PCXDOC document, int focusIndex, const std::vector<int>& areas, bool extract);
    bool ApplyToAll();
    bool ApplyIfPreview() { return previewOn ? ApplyToAll() : true; }
    // Every frame back as it was when the dialog opened.
    bool RestoreAll();
    void SaveDefaults();
    bool Supports(int feature) const { return working.Supports(feature); }
    // Where the remembered settings live; the gradation page keeps its own choices there.
    IDecorationDefaultsStore& Defaults() { return m_defaults; }
    // Before the top line or the letter paper goes: the margin the top line
    // took (the right one in vertical writing) is given back.
    CLetterPaperData& ClearTopLineMargin(CFrameDecorationState& state);
    CLetterPaperData& ClearTopLineMargin() { return ClearTopLineMargin(working); }

private:
    IDecorationDefaultsStore& m_defaults;
    ImageExtractor m_extract;
};

// The selected frames of the document that can be decorated, in area order.
std::vector<int> SelectedDecoratableAreas(PCXDOC document);

// A new frame's decoration block from the remembered settings, without
// decoration and margins.
void ApplyNewFrameDecoration(IDecorationDefaultsStore& defaults, PcxAreaRecord& area);

}  // namespace decoration

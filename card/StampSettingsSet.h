#pragma once
// CStampSettingsSet: the stamp dialog's working settings and the stamp
// frames it edits, each with the settings it had when editing began, so
// that the working settings can be written into every frame and each frame
// put back as it was.
#include <cstdint>
#include <vector>

#include "cardcontrols/core/StampSettings.h"
#include "layout/Pcx.h"

class CStampProfile;

class CStampSettingsSet {
public:
    struct Edited {
        PCXDOC document;
        int area;
        qn::ctl::StampSettings own;
    };

    // The listed stamp frames; the focused one's settings become the working
    // ones. False (and nothing listed) when a frame is not a stamp or the
    // focused frame is not among them.
    bool LoadFromFrames(PCXDOC document, int focused, const std::vector<int>& areas);
    // The working settings into every listed frame; 0, or the first
    // failure's code (later frames are not written).
    std::uint32_t Apply() const;
    // Each frame back to its own settings; 0, or the first failure's code.
    std::uint32_t Restore() const;
    void FillFromProfile(const CStampProfile& profile) { FillFromProfile(profile, working); }
    static void FillFromProfile(const CStampProfile& profile, qn::ctl::StampSettings& settings);
    void StoreToProfile(CStampProfile& profile) const;

    const std::vector<Edited>& Frames() const { return m_frames; }

    qn::ctl::StampSettings working;

private:
    std::vector<Edited> m_frames;
};

// The stamp's slots in the alignments a new stamp of the direction starts with.
void ResetStampAlignments(qn::ctl::StampSettings& settings, std::int32_t direction);
// Every name slot takes the first name slot's alignment.
void AlignStampNames(qn::ctl::StampSettings& settings);
// The stamp frames among the selected frames, in index order.
std::vector<int> SelectedStampAreas(PCXDOC document);

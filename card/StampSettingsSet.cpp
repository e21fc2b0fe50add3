#include "card/StampSettingsSet.h"

#include "card/ScopedWaitCursor.h"
#include "card/StampFrame.h"
#include "card/StampProfile.h"

namespace {

constexpr int kStampNameRow = 2;

}  // namespace

bool CStampSettingsSet::LoadFromFrames(PCXDOC document, int focused, const std::vector<int>& areas) {
    m_frames.clear();
    bool focusFound = false;
    std::vector<Edited> frames;
    for (int area : areas) {
        const auto settings = StampSettingsOf(document, area);
        if (!settings)
            return false;
        frames.push_back({document, area, *settings});
        if (area == focused) {
            working = *settings;
            focusFound = true;
        }
    }
    if (!focusFound)
        return false;
    m_frames = std::move(frames);
    return true;
}

std::uint32_t CStampSettingsSet::Apply() const {
    const ScopedWaitCursor wait;
    for (const Edited& e : m_frames)
        if (const std::uint32_t code = WriteStampToFrame(e.document, e.area, working))
            return code;
    return 0;
}

std::uint32_t CStampSettingsSet::Restore() const {
    const ScopedWaitCursor wait;
    for (const Edited& e : m_frames)
        if (const std::uint32_t code = WriteStampToFrame(e.document, e.area, e.own))
            return code;
    return 0;
}

void CStampSettingsSet::FillFromProfile(const CStampProfile& profile, qn::ctl::StampSettings& settings) {
    profile.FillSettings(settings);
}

void CStampSettingsSet::StoreToProfile(CStampProfile& profile) const { profile.StoreSettings(working); }

void ResetStampAlignments(qn::ctl::StampSettings& settings, std::int32_t /*direction*/) {
    // Both directions start from the stored defaults of a new stamp.
    CStampProfile defaults;
    defaults.SetDefaultsOnly(true);
    defaults.Load(kExchangeLoad);
    for (std::size_t i = 0; i < qn::ctl::kStampSlots; ++i)
        settings.slots[i].charAlign = defaults.slots[i].charAlign;
}

void AlignStampNames(qn::ctl::StampSettings& settings) {
    std::int32_t first = -1;
    for (std::size_t i = 0; i < qn::ctl::kStampSlots; ++i) {
        if (qn::ctl::kStampSlotPlaces[i].row != kStampNameRow)
            continue;
        if (first < 0)
            first = settings.slots[i].charAlign;
        else
            settings.slots[i].charAlign = first;
    }
}

std::vector<int> SelectedStampAreas(PCXDOC document) {
    std::vector<int> found;
    for (int area : FindStampAreas(document))
        if (PCX_IsSelected(document, area))
            found.push_back(area);
    return found;
}

/*
 * Turns the setting and the sample's path into an export plan without touching the disk.
 */
#include "card/message/samples/core/SampleExport.h"

SampleExport PlanSampleExport(const std::u16string& setting, const std::u16string& sampleFile) {
    SampleExport plan;
    if (setting.empty())
        return plan;
    int scale = 0;
    bool digits = setting.size() >= 3;
    for (std::size_t i = 0; digits && i < 3; ++i) {
        digits = setting[i] >= u'0' && setting[i] <= u'9';
        scale = scale * 10 + (setting[i] - u'0');
    }
    // With "100C:\out" and "cards\a.b.crd" the scale is 100, the folder "C:\out" and the result
    // "C:\out\a.b.png".
    std::u16string folder = digits ? setting.substr(3) : std::u16string();
    if (!digits || scale < 25 || scale > 200 || folder.empty()) {
        plan.result = SampleExport::kBadScale;
        return plan;
    }
    if (folder.back() != u'\\')
        folder += u'\\';
    const std::size_t slash = sampleFile.find_last_of(u"\\/");
    std::u16string base = slash == std::u16string::npos ? sampleFile : sampleFile.substr(slash + 1);
    // Only the last extension goes, and a name whose only dot comes first is kept whole, so it
    // cannot become empty.
    if (const std::size_t dot = base.rfind(u'.'); dot != std::u16string::npos && dot > 0)
        base.resize(dot);
    plan.result = SampleExport::kExport;
    plan.scale = scale;
    plan.file = folder + base + u".png";
    return plan;
}

#pragma once
// Where the auto review writes a picture of each design it shows, when the
// machine's setting asks for it: the setting's first three characters are
// the scale in percent (25 to 200), the rest the folder.
#include <string>

struct SampleExport {
    enum Result { kNone, kBadScale, kExport };
    Result result = kNone;
    int scale = 0;
    std::u16string file;  // the folder, a backslash, the sample's base name and ".png"
};

// setting: the value as read (empty when there is none); sampleFile: the
// design's card file.
SampleExport PlanSampleExport(const std::u16string& setting, const std::u16string& sampleFile);

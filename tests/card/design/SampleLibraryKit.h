#pragma once
// What the sample panels' tests share: a sample library registered for the
// machine as the content locator finds it, and the file names of the
// thumbnails a grid shows.
#include <filesystem>
#include <string>
#include <vector>

#include "controls/list/QNImageList.h"
#include "misc/core/Cp932.h"
#include "misc/core/SettingsStore.h"

namespace samplekit {

inline void RegisterLibrary(qn::misc::SettingsStore& store, const char* kind, const char* set, const std::filesystem::path& folder,
                            const char* cardKind, const char* index = "SAMPLES.DIC") {
    const std::string name = std::string("Common\\PtaSamples\\") + kind + "\\" + qn::misc::Utf8ToCp932(set);
    const std::string text = qn::misc::Utf16ToCp932(folder.u16string());
    store.WriteMakerString(qn::misc::Hive::Machine, name.c_str(), "dicname",
                           qn::misc::Utf16ToCp932((folder / index).u16string()).c_str());
    store.WriteMakerString(qn::misc::Hive::Machine, name.c_str(), "folder", text.c_str());
    store.WriteMakerString(qn::misc::Hive::Machine, name.c_str(), "foldermini", text.c_str());
    store.WriteMakerString(qn::misc::Hive::Machine, name.c_str(), "pcard", cardKind);
}

inline std::vector<std::wstring> ThumbnailFiles(CQNImageList* grid) {
    std::vector<std::wstring> files;
    for (int i = 1; grid && i <= grid->GetCount(); ++i)
        files.push_back(std::filesystem::path(grid->GetPath(i)).filename().wstring());
    return files;
}

}  // namespace samplekit

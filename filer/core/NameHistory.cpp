/*
 * Moves a name to the front of the history, ignoring trailing separators when looking for its
 * older entry.
 */
#include "filer/core/NameHistory.h"

#include <algorithm>

#include "filer/core/PathTexts.h"

namespace filer {

void PushNameHistory(std::vector<std::u16string>& history, std::u16string_view name)
{
    if (name.empty())
        return;
    std::u16string folderForm(name);
    StripTrailingSeparators(folderForm);
    auto same = [&](const std::u16string& entry) {
        std::u16string e = entry;
        StripTrailingSeparators(e);
        return e == folderForm;
    };
    auto found = std::find_if(history.begin(), history.end(), same);
    if (found != history.end())
        history.erase(found);
    // Trimming after the erase means a repeated name in a full history pushes nothing out.
    if (history.size() >= kNameHistoryLimit)
        history.resize(kNameHistoryLimit - 1);
    history.insert(history.begin(), std::u16string(name));
}

}  // namespace filer

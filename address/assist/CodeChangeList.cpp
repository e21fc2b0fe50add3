#include "address/assist/CodeChangeList.h"

#include <windows.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

#include "services/content/FileHelpers.h"
#include "misc/core/Cp932.h"
#include "uilib/base/ProgramFolder.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr wchar_t kCodeChangeFileName[] = L"QNTELHYP";

std::filesystem::path CodeChangeFolder() {
    CString folder;
    if (GetSetupFolder("QNDIC", folder))
        return std::filesystem::path(Cp932ToWide(static_cast<const char*>(folder)));
    return std::filesystem::path(GetProgramFolderPath());
}

qn::assist::Day TodayInJapan() { return qn::assist::JapanDayOf(static_cast<std::int64_t>(std::time(nullptr))); }

}  // namespace

std::filesystem::path CodeChangeListFile() { return CodeChangeFolder() / kCodeChangeFileName; }

bool LoadCodeChangeList(std::vector<qn::assist::CodeChangeRule>& rules, bool inEffectOnly) {
    const std::filesystem::path folder = CodeChangeFolder();
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
        ShowErrorCode(kNoCodeChangeFolder);
        return false;
    }
    std::ifstream file(folder / kCodeChangeFileName, std::ios::binary);
    if (!file) {
        ShowErrorCode(kNoCodeChangeFile);
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return qn::assist::ReadCodeChangeRules(text, inEffectOnly ? std::optional(TodayInJapan()) : std::nullopt, rules);
}

bool GetChangedNumber(std::u16string_view number, std::u16string& changed) {
    changed.clear();
    if (number.empty())
        return false;
    std::vector<qn::assist::CodeChangeRule> rules;
    // A list cut short by a damaged line changes nothing.
    if (!LoadCodeChangeList(rules, true))
        return false;
    bool mapped = true;
    const std::string bytes = qn::misc::Utf16ToCp932(number, &mapped);
    if (!mapped)
        return false;
    const std::optional<std::string> applied = qn::assist::ApplyCodeChange(rules, bytes);
    if (!applied)
        return false;
    changed = qn::misc::Cp932ToUtf16(*applied);
    return true;
}

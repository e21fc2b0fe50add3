#include "app/commands/ImportNavigator.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/commands/AddressBookOpen.h"
#include "services/content/FileHelpers.h"
#include "uilib/text/WideString.h"
#include "uilib/base/ProgramFolder.h"
#include "viewsupport/core/DocClassRegistry.h"

namespace {

constexpr DWORD kNaviDataUnusable = 0x0F8011FB;

std::wstring LowerAscii(std::u16string_view text) {
    std::wstring lower(text.begin(), text.end());
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; });
    return lower;
}

}  // namespace

std::vector<ImportNaviOtherFormat> OtherImportFormats() {
    std::wstring native = L"*.";
    if (const auto extension = qn::vda::GetDefaultExtension(u"AddressV4.0"))
        native += LowerAscii(*extension);
    const std::array<std::wstring, 9> covered = {native,    L"*.*",   L"*.csv", L"*.fwa", L"*.fzd",
                                                 L"*.hsa", L"*.ata", L"*.fga", L"*.xls"};
    std::vector<ImportNaviOtherFormat> formats;
    const std::vector<std::u16string> types = qn::vda::GetTypeList(u"AddressV4.0Load", qn::vda::TypeListQuery::Open);
    for (size_t i = 0; i < types.size(); ++i) {
        const qn::vda::DocTypeEntry* type = qn::vda::FindDocType(types[i]);
        if (!type)
            continue;
        const std::wstring patterns = LowerAscii(type->patterns);
        if (std::any_of(covered.begin(), covered.end(),
                        [&](const std::wstring& pattern) { return patterns.find(pattern) != std::wstring::npos; }))
            continue;
        formats.push_back({std::wstring(type->description.begin(), type->description.end()), static_cast<int>(i) + 1});
    }
    return formats;
}

std::wstring ImportNaviFolder() { return GetInstallFolder(); }

int RunImportNavigator(IAddressBookUi& ui, const std::wstring& folder) {
    ImportNaviFormatChoice format;
    const int chosen = ui.ChooseImportFormat(folder, format);
    if (chosen != 1)
        return kOpenCancelled;  // 3: the dialog has said why
    if (format.howto != 0) {
        ImportNaviStepChoice step;
        const int stepped = ui.ChooseImportVariant(folder, format.section, step);
        if (stepped == 3)
            ui.Show(kNaviDataUnusable);
        if (stepped != 1)
            return kOpenCancelled;
        // A variant without a file type stands for the ContactXML files.
        return OpenAddressBookByDialog(ui, step.append, step.type, step.type == 0);
    }
    const std::vector<ImportNaviOtherFormat> others = OtherImportFormats();
    std::vector<std::wstring> labels;
    for (const ImportNaviOtherFormat& other : others)
        labels.push_back(other.label);
    ImportNaviOtherChoice other;
    if (ui.ChooseOtherImportFormat(labels, other) != 1)
        return kOpenCancelled;
    if (other.kind == 2) {
        const int result = ImportMailAddressBook(ui, other.append);
        ShowOpenResult(ui, result);
        return result;
    }
    if (other.kind == 3)
        return OpenAddressBookByDialog(ui, other.append, 0, true);
    if (other.position < 0 || other.position >= static_cast<int>(others.size()))
        return kOpenCancelled;
    return OpenAddressBookByDialog(ui, other.append, others[static_cast<size_t>(other.position)].typeIndex, false);
}

#include "address/io/ImportNaviFiles.h"

#include <windows.h>

#include <string_view>

namespace {

constexpr wchar_t kListSection[] = L"TYPE";
constexpr DWORD kNaviTextLimit = 260;  // 259 characters and the end
constexpr size_t kSectionNameLimit = 7;

std::filesystem::path FormatListPath(const std::filesystem::path& folder) { return folder / L"ADRCNV.INI"; }

std::filesystem::path StepFilePath(const std::filesystem::path& folder, const std::wstring& format) {
    return folder / (L"ADRCNV_" + format + L".INI");
}

bool NaviFileExists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// Empty when the key is missing.
std::wstring ReadNaviText(const std::filesystem::path& file, const wchar_t* section, const wchar_t* key) {
    wchar_t text[kNaviTextLimit] = {};
    ::GetPrivateProfileStringW(section, key, L"", text, kNaviTextLimit, file.c_str());
    return text;
}

int ReadNaviInt(const std::filesystem::path& file, const wchar_t* section, const wchar_t* key, int missing) {
    return static_cast<int>(::GetPrivateProfileIntW(section, key, missing, file.c_str()));
}

// Keys "0", "1", ... of "TYPE" up to the first missing or empty one; false
// when a name may not be used as a section of a file name.
bool ReadNaviSections(const std::filesystem::path& file, std::vector<std::wstring>& sections) {
    sections.clear();
    for (int i = 0;; ++i) {
        const std::wstring name = ReadNaviText(file, kListSection, std::to_wstring(i).c_str());
        if (name.empty())
            return true;
        if (!IsImportNaviSectionName(name))
            return false;
        sections.push_back(name);
    }
}

}  // namespace

bool IsImportNaviSectionName(const std::wstring& name) {
    if (name.empty() || name.size() > kSectionNameLimit || name == L"." || name == L"..")
        return false;
    constexpr std::wstring_view kRefused = L"\\/:*?\"<>|";
    for (wchar_t c : name)
        if (c < 0x20 || kRefused.find(c) != std::wstring_view::npos)
            return false;
    return true;
}

bool ReadImportNaviFormats(const std::filesystem::path& folder, std::vector<ImportNaviFormat>& formats) {
    formats.clear();
    const std::filesystem::path file = FormatListPath(folder);
    std::vector<std::wstring> sections;
    if (folder.empty() || !NaviFileExists(file) || !ReadNaviSections(file, sections))
        return false;
    for (const std::wstring& section : sections) {
        ImportNaviFormat format;
        format.section = section;
        format.title = ReadNaviText(file, section.c_str(), L"title");
        format.image = ReadNaviInt(file, section.c_str(), L"image", -1);
        format.howto = ReadNaviInt(file, section.c_str(), L"howto", -1);
        if (format.image == -1 || format.howto == -1) {
            formats.clear();
            return false;
        }
        formats.push_back(std::move(format));
    }
    return true;
}

bool ReadImportNaviVariants(const std::filesystem::path& folder, const std::wstring& format, std::wstring& familyName,
                            std::vector<ImportNaviVariant>& variants) {
    variants.clear();
    familyName.clear();
    if (folder.empty() || !IsImportNaviSectionName(format))
        return false;
    const std::filesystem::path file = StepFilePath(folder, format);
    std::vector<std::wstring> sections;
    if (!NaviFileExists(file) || !ReadNaviSections(file, sections))
        return false;
    familyName = ReadNaviText(file, kListSection, L"type");
    for (const std::wstring& section : sections) {
        ImportNaviVariant variant;
        variant.section = section;
        variant.title = ReadNaviText(file, section.c_str(), L"title");
        variant.type = ReadNaviInt(file, section.c_str(), L"type", 0);
        if (variant.title.empty()) {
            variants.clear();
            return false;
        }
        variants.push_back(std::move(variant));
    }
    return true;
}

bool ReadImportNaviSteps(const std::filesystem::path& folder, const std::wstring& format, const std::wstring& variant,
                         std::wstring& steps) {
    steps.clear();
    if (folder.empty() || !IsImportNaviSectionName(format) || !IsImportNaviSectionName(variant))
        return false;
    const std::filesystem::path file = StepFilePath(folder, format);
    if (ReadNaviText(file, variant.c_str(), L"title").empty())
        return false;
    for (int n = 1;; ++n) {
        const std::wstring line = ReadNaviText(file, variant.c_str(), std::to_wstring(n).c_str());
        if (line.empty())
            return true;
        if (n > 1)
            steps += L"\r\n";
        steps += line + L"\r\n";
    }
}

std::wstring ImportNaviLabel(const std::wstring& title) {
    std::wstring label = title;
    if (const size_t at = label.find(L'%'); at != std::wstring::npos)
        label.replace(at, 1, L"\n");
    return label;
}

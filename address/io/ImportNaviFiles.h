#pragma once
// The import navigator's lists: ADRCNV.INI names the formats the navigator
// offers, ADRCNV_<section>.INI the variants of one format with the steps to
// follow. Both are data only, read from one folder: a section name becomes
// part of a file name there, so a name that could lead out of the folder
// makes the list unusable.
#include <filesystem>
#include <string>
#include <vector>

struct ImportNaviFormat {
    std::wstring section;
    std::wstring title;  // as written; ImportNaviLabel makes the label
    int image = 0;       // 0 an address-book page, 1 a plain document
    int howto = 0;       // 0: the other formats; else the format has a step file
};

struct ImportNaviVariant {
    std::wstring section;
    std::wstring title;
    int type = 0;  // the open dialog's file type (1-based), 0 none
};

// The format list in file order; false when the file is missing or a
// format lacks its picture or its "howto" (the list is then unusable).
bool ReadImportNaviFormats(const std::filesystem::path& folder, std::vector<ImportNaviFormat>& formats);

// One format's step file: the family name ("type" of "TYPE") and the
// variants in file order; false when the file is missing or a variant has
// no title.
bool ReadImportNaviVariants(const std::filesystem::path& folder, const std::wstring& format, std::wstring& familyName,
                            std::vector<ImportNaviVariant>& variants);

// The steps of a variant, one paragraph each ("S1\r\n\r\nS2\r\n"); false
// when the variant has no title.
bool ReadImportNaviSteps(const std::filesystem::path& folder, const std::wstring& format, const std::wstring& variant,
                         std::wstring& steps);

// The label under a format's picture: its first "%" becomes a line break.
std::wstring ImportNaviLabel(const std::wstring& title);

// A section name that may become part of a file name: 1-7 characters,
// none of them a separator, a drive colon, a wildcard or a control.
bool IsImportNaviSectionName(const std::wstring& name);

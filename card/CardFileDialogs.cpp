#include "card/CardFileDialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "docinfo/core/DocInfo.h"

namespace {

constexpr std::u16string_view kCardGroup = u"PostCardV3.0Load";

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

void AddFilter(std::wstring& filter, const qn::doc::DocumentType& type) {
    filter += Wide(type.description) + L" (" + Wide(type.patterns) + L")";
    filter.push_back(L'\0');
    filter += Wide(type.patterns);
    filter.push_back(L'\0');
}

std::vector<qn::doc::DocumentType> TypesOfSide(int side) {
    std::vector<qn::doc::DocumentType> out;
    const std::u16string_view base = side == 1 ? u"PostCardV3.0Ura" : u"PostCardV3.0Omote";
    for (auto& type : qn::doc::GetDocumentTypes(kCardGroup))
        if (std::u16string_view(type.type).substr(0, base.size()) == base &&
            (type.type.size() == base.size() || type.type.substr(base.size()) == u"Template"))
            out.push_back(type);
    return out;
}

}  // namespace

std::wstring CardOpenFilter() {
    std::wstring filter;
    std::wstring all;
    for (const auto& type : qn::doc::GetDocumentTypes(kCardGroup))
        all += (all.empty() ? L"" : L";") + Wide(type.patterns);
    filter += L"はがきファイル (" + all + L")";
    filter.push_back(L'\0');
    filter += all;
    filter.push_back(L'\0');
    for (const auto& type : qn::doc::GetDocumentTypes(kCardGroup))
        AddFilter(filter, type);
    return filter;
}

std::wstring CardSaveFilter(int side) {
    std::wstring filter;
    for (const auto& type : TypesOfSide(side))
        AddFilter(filter, type);
    return filter;
}

std::wstring WithCardExtension(const std::wstring& path, int side) {
    const auto types = TypesOfSide(side);
    const size_t slash = path.find_last_of(L"\\/");
    const size_t dot = path.find_last_of(L'.');
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) {
        std::wstring extension = path.substr(dot + 1);
        std::transform(extension.begin(), extension.end(), extension.begin(), ::towlower);
        for (const auto& type : types)
            if (extension == Wide(type.extension))
                return path;
    }
    return types.empty() ? path : path + L"." + Wide(types.front().extension);
}

namespace {

// The common dialog with the card filter; path holds the initial name and the choice.
bool RunFileDialog(HWND owner, const std::wstring& filter, const wchar_t* title, const std::wstring& extension,
                   bool save, std::wstring& path) {
    std::vector<wchar_t> buffer(MAX_PATH * 4, L'\0');
    std::copy_n(path.begin(), std::min(path.size(), buffer.size() - 1), buffer.begin());
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    ofn.lpstrTitle = title;
    ofn.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    if (!(save ? ::GetSaveFileNameW(&ofn) : ::GetOpenFileNameW(&ofn)))
        return false;
    path = buffer.data();
    return true;
}

}  // namespace

bool ChooseCardFileToOpen(HWND owner, std::wstring& path) {
    path.clear();
    return RunFileDialog(owner, CardOpenFilter(), L"はがきファイルを開く", L"", false, path);
}

bool ChooseCardFileToSave(HWND owner, int side, const std::wstring& initial, std::wstring& path) {
    const auto types = TypesOfSide(side);
    path = initial;
    if (!RunFileDialog(owner, CardSaveFilter(side), L"名前を付けて保存",
                       types.empty() ? L"" : Wide(types.front().extension), true, path))
        return false;
    path = WithCardExtension(path, side);
    return true;
}

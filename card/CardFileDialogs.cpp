#include "card/CardFileDialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "docinfo/core/DocInfo.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr std::u16string_view kCardGroup = u"PostCardV3.0Load";
constexpr std::u16string_view kPictureGroup = u"PostCardV3.0PictureSave";
constexpr DWORD kReplacePicture = 0x0F80F190;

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

namespace {

// The name's extension in lower case, empty when it has none.
std::wstring LowerExtension(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    const size_t dot = path.find_last_of(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
        return {};
    std::wstring extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), ::towlower);
    return extension;
}

// Whether the type's patterns ("*.jpg;*.jpeg") hold the extension.
bool PatternsHold(const qn::doc::DocumentType& type, const std::wstring& extension) {
    if (extension.empty())
        return false;
    const std::wstring patterns = Wide(type.patterns) + L";";
    return patterns.find(L"*." + extension + L";") != std::wstring::npos;
}

}  // namespace

std::wstring WithCardExtension(const std::wstring& path, int side) {
    const auto types = TypesOfSide(side);
    const std::wstring extension = LowerExtension(path);
    for (const auto& type : types)
        if (extension == Wide(type.extension))
            return path;
    return types.empty() ? path : path + L"." + Wide(types.front().extension);
}

namespace {

// The common dialog with the card filter; path holds the initial name and the choice.
bool RunFileDialog(HWND owner, const std::wstring& filter, const wchar_t* title, const std::wstring& extension,
                   bool save, std::wstring& path, DWORD* filterIndex = nullptr) {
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
    ofn.nFilterIndex = filterIndex ? *filterIndex : 0;
    if (!(save ? ::GetSaveFileNameW(&ofn) : ::GetOpenFileNameW(&ofn)))
        return false;
    path = buffer.data();
    if (filterIndex)
        *filterIndex = ofn.nFilterIndex;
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

bool ChooseCardImageFile(HWND owner, const std::wstring& initial, std::wstring& path, std::wstring& type) {
    const auto types = qn::doc::GetDocumentTypes(kPictureGroup);
    if (types.empty())
        return false;
    std::wstring filter;
    for (const auto& entry : types)
        AddFilter(filter, entry);
    // The dialog starts on the GIF type, as the command's default kind.
    DWORD index = 1;
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].type == u"GIF")
            index = static_cast<DWORD>(i + 1);
    path = initial;
    // No default extension: the dialog would keep the first type's even
    // when the user picks another; the chosen type's is added below.
    if (!RunFileDialog(owner, filter, L"画像形式で保存", L"", true, path, &index))
        return false;
    const auto& chosen = types[std::clamp<size_t>(index, 1, types.size()) - 1];
    type = Wide(chosen.type);
    // The name says what the file holds: one without the type's extension
    // gets it, and the dialog has not asked about that name yet.
    if (!PatternsHold(chosen, LowerExtension(path))) {
        path += L"." + Wide(chosen.extension);
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::path(path), error)) {
            const QxMessageInsert insert{CString("PLACE01"), CString(WideToCp932(path).c_str())};
            if (AskMessageCode(kReplacePicture, std::span<const QxMessageInsert>(&insert, 1)) != 5)
                return false;
        }
    }
    return true;
}

/*
 * Answers questions about document classes and paths by asking the vda library and turning its
 * results into the numbers and strings the file commands use. The type functions choose a list
 * query or an information kind from the purpose; for a save class, the type list is passed on
 * through GetDocumentTypeInfo. Folder making and the same-file test work on the file system
 * instead, and folder results go through MapVdaError to become negative codes. Nothing is kept
 * between calls.
 */
#include "uilib/documents/core/DocumentTypes.h"

#include <filesystem>
#include <system_error>

#include "uilib/documents/core/DocStatusCodes.h"
#include "uilib/documents/core/QxDocProperties.h"
#include "viewsupport/core/DocClassRegistry.h"

namespace qx::doc {

namespace vda = qn::vda;

namespace {

// The size test comes first because the unsigned subtraction would wrap for a name shorter than
// four characters. The match is case-sensitive, and "Save" alone counts.
bool IsSaveClass(std::u16string_view cls)
{
    constexpr std::u16string_view kSave = u"Save";
    return cls.size() >= kSave.size() && cls.substr(cls.size() - kSave.size()) == kSave;
}

}  // namespace

std::vector<std::u16string> GetDocumentFileTypes(TypePurpose purpose, std::u16string_view documentClass, int variant)
{
    if (variant != 1 && variant != 2)
        return {};
    const bool saveClass = IsSaveClass(documentClass);
    vda::TypeListQuery query = vda::TypeListQuery::Open;
    switch (purpose) {
    case TypePurpose::Open: query = vda::TypeListQuery::Open; break;
    case TypePurpose::Save: query = saveClass ? vda::TypeListQuery::Open : vda::TypeListQuery::Classes; break;
    case TypePurpose::Export:
        if (variant != 1)
            return {};
        query = vda::TypeListQuery::Export;
        break;
    }
    std::vector<std::u16string> names = vda::GetTypeList(documentClass, query);
    // The purpose passed on is Open, so the names become OpenInfo texts rather than type
    // descriptions. A type without such a text becomes an empty string, so the list keeps its
    // length and order.
    if (saveClass && purpose == TypePurpose::Save)
        for (std::u16string& name : names)
            name = GetDocumentTypeInfo(name, TypePurpose::Open, documentClass, variant);
    return names;
}

std::u16string GetDocumentTypeInfo(std::u16string_view fileType, TypePurpose purpose, std::u16string_view documentClass,
                                   int variant)
{
    vda::TypeInfoKind info = vda::TypeInfoKind::OpenInfo;
    switch (purpose) {
    case TypePurpose::Open: info = vda::TypeInfoKind::OpenInfo; break;
    case TypePurpose::Save: info = vda::TypeInfoKind::TypeDescription; break;
    case TypePurpose::Export:
        if (variant != 1)
            return {};
        info = vda::TypeInfoKind::ExportInfo;
        break;
    default: return {};
    }
    return vda::GetTypeInfo(fileType, documentClass, info).value_or(std::u16string());
}

void GetDocumentTypeString(std::u16string_view documentClass, const std::u16string* fileType, std::u16string& out)
{
    const auto text = fileType ? vda::GetTypeInfo(*fileType, documentClass, vda::TypeInfoKind::TypeDescription)
                               : vda::GetTypeInfo(documentClass, {}, vda::TypeInfoKind::ClassDescription);
    if (text)
        out = *text;
}

void FindSaveTypeInfo(std::u16string_view name, std::u16string_view documentClass, std::u16string& out)
{
    // Searches the Open list, the one GetDocumentFileTypes also uses when a save class is asked
    // for saving. Names must match exactly, and the first match ends the search.
    for (const std::u16string& type : vda::GetTypeList(documentClass, vda::TypeListQuery::Open)) {
        if (type != name)
            continue;
        out = vda::GetTypeInfo(type, documentClass, vda::TypeInfoKind::SaveExtension).value_or(std::u16string());
        return;
    }
}

int MapPathKind(std::u16string_view path, const vda::DriveKindFn& driveKind)
{
    switch (vda::GetPathKind(path, driveKind)) {
    case vda::PathKind::Removable: return 2;
    case vda::PathKind::LocalDisk:
    case vda::PathKind::CdRom: return 1;
    case vda::PathKind::Network: return 4;
    case vda::PathKind::Url: return 3;
    default: return 0;
    }
}

int EnsureFolder(std::u16string_view path, int option)
{
    if (option != 0 && option != 1)
        return -239;
    if (path.empty() || vda::IsUrl(path))
        return MapVdaError(vda::VdaStatus::InvalidName);
    const std::filesystem::path folder = DocFilePath(path);
    std::error_code ec;
    // An existing folder answers as the library does ("is a folder"), which
    // the callers take as done; a file in its place is another failure.
    if (std::filesystem::is_directory(folder, ec))
        return MapVdaError(vda::VdaStatus::IsFolder);
    // This test has to follow the folder test: exists is true for folders too, so the other order
    // would report an existing folder as a file in the way.
    if (std::filesystem::exists(folder, ec))
        return MapVdaError(vda::VdaStatus::FileExists);
    // For a\b\c, option 1 also makes a and b when they are missing; option 0 makes c alone and
    // fails without a\b.
    if (option == 1)
        std::filesystem::create_directories(folder, ec);
    else
        std::filesystem::create_directory(folder, ec);
    if (!ec)
        return 0;
    if (ec == std::errc::no_such_file_or_directory)
        return MapVdaError(vda::VdaStatus::FolderMissing);
    if (ec == std::errc::permission_denied)
        return MapVdaError(vda::VdaStatus::AccessDenied);
    return MapVdaError(vda::VdaStatus::OpenFailed);
}

bool IsSameFile(std::u16string_view first, std::u16string_view second)
{
    std::error_code ec;
    // Compares the files themselves, so two spellings of one path match. The overload with ec
    // reports a missing file without throwing, and an error counts as not the same.
    const bool same = std::filesystem::equivalent(DocFilePath(first), DocFilePath(second), ec);
    return !ec && same;
}

std::u16string SprGetPathWithoutExtension(std::u16string_view path) { return vda::PathWithoutExtension(path); }

std::u16string SprGetFileNamePart(std::u16string_view path) { return vda::SplitPath(path).fileName; }

std::u16string SprGetDrivePart(std::u16string_view path) { return vda::SplitPath(path).drive; }

std::u16string SprReplaceExtension(std::u16string_view path, std::u16string_view extension)
{
    // The dot is added here, so extension must come without one: "txt" adds ".txt", while ".txt"
    // would add "..txt". An empty extension leaves a final dot.
    std::u16string out = vda::PathWithoutExtension(path);
    out += u'.';
    out += extension;
    return out;
}

}  // namespace qx::doc

#include "docinfo/core/DocInfo.h"

#include <algorithm>
#include <system_error>

#include "viewsupport/core/DocClassRegistry.h"

namespace qn::doc {

namespace {

std::u16string Lower(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

std::u16string Normalised(std::u16string_view path)
{
    std::u16string out = Lower(path);
    std::replace(out.begin(), out.end(), u'/', u'\\');
    return out;
}

}  // namespace

vda::ContainerError ReadDocumentProperties(const std::filesystem::path& path, DocumentProperties& out)
{
    vda::ContainerReader reader;
    if (const auto e = reader.OpenFile(path); e != vda::ContainerError::Ok)
        return e;
    namespace tag = vda::PropTag;
    DocumentProperties p;
    p.documentClass = reader.DocumentClass();
    p.title = reader.GetText(tag::Title);
    p.author = reader.GetText(tag::Author);
    p.keywords = reader.GetText(tag::Keywords);
    p.lastEditor = reader.GetText(tag::LastEditor);
    p.company = reader.GetText(tag::Company);
    p.currentEditor = reader.GetText(tag::CurrentEditor);
    p.paperSize = reader.GetText(tag::PaperSize);
    p.created = reader.GetDate(tag::Created);
    p.modified = reader.GetDate(tag::Modified);
    p.printed = reader.GetDate(tag::Printed);
    p.revisionCount = reader.GetInt32(tag::RevisionCount);
    p.pageCount = reader.GetInt32(tag::PageCount);
    // Stored in the library's unit: hundredths of a second times 100000.
    if (const auto time = reader.GetInt64(tag::EditTime))
        p.editTime = *time / 100000;
    out = std::move(p);
    return vda::ContainerError::Ok;
}

vda::ContainerError ReadFileSummary(const std::filesystem::path& path, FileSummary& out)
{
    vda::ContainerReader reader;
    if (const auto e = reader.OpenFile(path); e != vda::ContainerError::Ok)
        return e;
    FileSummary s;
    s.documentClass = reader.DocumentClass();
    s.title = reader.GetText(vda::PropTag::Title).value_or(u"");
    s.paperSize = reader.GetText(vda::PropTag::PaperSize).value_or(u"");
    s.modified = reader.GetDate(vda::PropTag::Modified).value_or(vda::DocDate{});
    s.revisionCount = reader.GetInt32(vda::PropTag::RevisionCount).value_or(0);
    s.isProtected = reader.IsPasswordProtected();
    if (!s.isProtected) {
        s.hasThumbnail = reader.HasStream(vda::kThumbStream);
        std::vector<std::uint8_t> bytes;
        if (reader.ReadStream(vda::kDocInfoStream, bytes) == vda::ContainerError::Ok)
            ParseDocInfo(bytes, s.info);
    }
    out = std::move(s);
    return vda::ContainerError::Ok;
}

vda::ContainerError ReadThumbnail(const std::filesystem::path& path, std::u16string_view password,
                                  std::vector<std::uint8_t>& png)
{
    vda::ContainerReader reader;
    if (const auto e = reader.OpenFile(path); e != vda::ContainerError::Ok)
        return e;
    if (const auto e = reader.CheckPassword(password); e != vda::ContainerError::Ok)
        return e;
    return reader.ReadStream(vda::kThumbStream, png);
}

int GetProtectionKind(const std::filesystem::path& path)
{
    vda::ContainerReader reader;
    if (reader.OpenFile(path) != vda::ContainerError::Ok)
        return -1;
    return reader.IsPasswordProtected() ? 1 : 0;
}

int CheckDocInfoPassword(const std::filesystem::path& path, std::u16string_view password)
{
    vda::ContainerReader reader;
    if (reader.OpenFile(path) != vda::ContainerError::Ok)
        return -1;
    return reader.CheckPassword(password) == vda::ContainerError::Ok ? 0 : 1;
}

int GetInfoFlag(const std::filesystem::path& path)
{
    FileSummary summary;
    if (ReadFileSummary(path, summary) != vda::ContainerError::Ok)
        return 1;
    return (summary.info.flags & kInfoFlagOriginal) ? 1 : 0;
}

std::vector<DocumentType> GetDocumentTypes(std::u16string_view group)
{
    std::vector<DocumentType> out;
    for (const std::u16string& name : vda::GetTypeList(group, vda::TypeListQuery::Open)) {
        const vda::DocTypeEntry* entry = vda::FindDocType(name);
        if (!entry)
            continue;
        out.push_back({name, std::u16string(entry->description), std::u16string(entry->patterns),
                       std::u16string(entry->extension)});
    }
    return out;
}

bool MarksFile(std::u16string_view activeCardPath, std::u16string_view chosenPath)
{
    if (activeCardPath.empty() || chosenPath.empty())
        return false;
    return Normalised(activeCardPath) == Normalised(chosenPath);
}

}  // namespace qn::doc

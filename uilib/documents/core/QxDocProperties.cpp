/*
 * Reads a document's facts and summary properties and writes changed ones back by building the
 * whole container file anew. Open or Attach supplies the document; GetValue then sends a read
 * either to the document itself or to the property set, which is opened on the first read or write
 * that needs it. SetString changes only that set and marks it as written, and ClosePropertySet
 * passes a marked set to WriteSet. The typed getters sit on GetValue and turn a value of another
 * type into an error code. Failures travel as negative codes, so results of zero and above are
 * answers.
 */
#include "uilib/documents/core/QxDocProperties.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "uilib/documents/core/DocStatusCodes.h"
#include "viewsupport/core/DocClassRegistry.h"
#include "viewsupport/core/DocPath.h"

namespace qx::doc {

namespace vda = qn::vda;

namespace {

int Status(std::int32_t status) { return MapVdaError(status); }

// What the document answers for a summary tag while no set is open.
std::uint32_t MappedTag(std::uint32_t tag)
{
    // Used for Mapped reads while no set is open. A tag without a counterpart passes unchanged,
    // and DocumentValue then looks it up among the file's own properties.
    switch (tag) {
    case 0x30000001:
    case 0x30000003: return DocTag::ClassRecord;
    case vda::PropTag::Title: return DocTag::Title;
    case SetTag::Path: return DocTag::Path;
    case SetTag::Folder: return DocTag::Folder;
    case SetTag::FileName: return DocTag::FileName;
    default: return tag;
    }
}

// The folder without its final separator, except at a root ("C:\").
std::u16string DisplayFolder(std::u16string_view path)
{
    const vda::PathParts parts = vda::SplitPath(path);
    std::u16string folder = parts.drive + parts.folder;
    // "C:\Docs\" becomes "C:\Docs". The size test keeps a folder that is a lone separator from
    // becoming empty.
    if (folder.size() > 1 && vda::IsSeparator(folder.back()) && !vda::IsTopLevel(folder))
        folder.pop_back();
    return folder;
}

bool FileIsReadOnly(std::u16string_view path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(DocFilePath(path), ec);
    // A file whose status cannot be read counts as writable here, so the failure shows up later,
    // in the operation that needs the file.
    if (ec)
        return false;
    return (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

}  // namespace

CQxDocProperties::~CQxDocProperties()
{
    // An unwritten set is dropped: destruction never writes a file.
    set_.reset();
    doc_.reset();
}

int CQxDocProperties::Open(std::u16string_view path, unsigned mode, int readOnly)
{
    if (locked_)
        return DocCode::Locked;
    if (doc_ || set_)
        return DocCode::Unexpected;
    // Access is the low hexadecimal digit and sharing the next: 0x21 is access 1 with sharing 2
    // and passes, while 0x0C (access 12) and 0x40 (sharing 4) are refused. Higher bits are not
    // looked at.
    if ((mode & 0x0F) > 11 || ((mode >> 4) & 0x0F) > 3)
        return DocCode::Unexpected;
    const std::filesystem::path file = DocFilePath(path);
    std::error_code ec;
    if (path.empty())
        return Status(vda::VdaStatus::InvalidName);
    if (std::filesystem::is_directory(file, ec))
        return Status(vda::VdaStatus::IsFolder);
    // A folder of the path that is missing: what the file commands report as
    // a missing folder (not the library's "folder missing" of a folder copy).
    constexpr std::int32_t kPathFolderMissing = static_cast<std::int32_t>(0x800F0007u);
    // A bare file name has no parent path and skips this test; it is looked for in the current
    // directory.
    if (file.has_parent_path() && !std::filesystem::exists(file.parent_path(), ec))
        return Status(kPathFolderMissing);
    auto doc = std::make_shared<QxOpenDocument>();
    doc->path = std::u16string(path);
    // The document stays in a local until the container has opened, so a failure here leaves the
    // object free for another Open.
    if (const auto e = doc->reader.OpenFile(file); e != vda::ContainerError::Ok)
        return MapContainerError(e);
    doc_ = std::move(doc);
    attached_ = false;
    // The mode is kept whole, sharing bits included: after Open with 0x21, AccessMode gives 33
    // until SetAccessMode replaces it.
    accessMode_ = static_cast<int>(mode);
    if (readOnly == 1)
        return 0;
    bool ro = false;
    if (const int e = IsReadOnly(ro); e < 0) {
        doc_.reset();
        return e;
    }
    return ro ? 0 : 1;
}

int CQxDocProperties::Close()
{
    int result = 0;
    if (set_) {
        // The set and the document are let go whatever this returns, so the code handed back is
        // the caller's only sign that changes did not reach the file. ClosePropertySet called on
        // its own keeps the set after a failed write.
        result = ClosePropertySet();
        set_.reset();
        written_ = false;
    }
    doc_.reset();
    attached_ = false;
    return result;
}

bool CQxDocProperties::Attach(std::shared_ptr<QxOpenDocument> document)
{
    if (!document || doc_ || locked_)
        return false;
    // Ownership is shared with the lender, so the document stays open until the last holder lets
    // it go.
    doc_ = std::move(document);
    attached_ = true;
    return true;
}

int CQxDocProperties::Detach()
{
    // Only a document taken by Attach is let go here; one opened by this object needs Close. The
    // result is 1 when it was let go and 0 otherwise.
    if (!attached_ || locked_)
        return 0;
    doc_.reset();
    attached_ = false;
    return 1;
}

int CQxDocProperties::IsReadOnly(bool& readOnly) const
{
    if (!doc_)
        return DocCode::NothingOpen;
    readOnly = FileIsReadOnly(doc_->path);
    return 0;
}

int CQxDocProperties::SetAccessMode(int mode)
{
    if (locked_)
        return DocCode::Locked;
    if (!doc_)
        return DocCode::NothingOpen;
    if (mode < 0 || mode > 10)
        return DocCode::Unexpected;
    // Modes 1 and 2 ask for writing, which a read-only file refuses.
    if ((mode == 1 || mode == 2) && FileIsReadOnly(doc_->path))
        return Status(vda::VdaStatus::AccessDenied);
    // The mode is only recorded; the file is not opened again. Previous mode 0 is a valid answer,
    // so callers must test for a negative result to see a failure.
    const int previous = accessMode_;
    accessMode_ = mode == 2 ? 1 : mode;
    return previous;
}

int CQxDocProperties::OpenPropertySet(int how)
{
    // With a set already open, how is not looked at and the set stays as it is, changes included.
    // Otherwise 2 and 3 do the same: the value is checked but not kept.
    if (set_)
        return 0;
    if (!doc_ || (how != 2 && how != 3))
        return DocCode::SetUnavailable;
    // The set is this object's own map, so SetString leaves the reader's properties as they were
    // until WriteSet reads the file back.
    set_ = doc_->reader.Properties();
    written_ = false;
    return 0;
}

int CQxDocProperties::ClosePropertySet()
{
    if (locked_)
        return DocCode::Locked;
    if (!set_)
        return 0;
    if (written_) {
        // On failure the set and its written mark stay, so the call can be repeated once the cause
        // is gone, for example a read-only file.
        if (const int e = WriteSet(); e < 0)
            return e;
    }
    set_.reset();
    written_ = false;
    return 0;
}

// The file written again with the set's properties and everything else as it
// was: class, version, flags, streams and the password check.
int CQxDocProperties::WriteSet()
{
    if (!doc_)
        return DocCode::NothingOpen;
    if (FileIsReadOnly(doc_->path))
        return Status(vda::VdaStatus::AccessDenied);
    const vda::ContainerReader& reader = doc_->reader;
    // The writer starts with the class alone, so what is to survive has to be handed over before
    // Save. Every stream is read first, and one that fails returns while the file is still
    // untouched.
    vda::ContainerWriter writer(reader.DocumentClass());
    writer.SetClassVersion(reader.ClassMajor(), reader.ClassMinor());
    writer.SetReadOnlyRecommended(reader.IsReadOnlyRecommended());
    for (const auto& [tag, value] : *set_)
        writer.SetProperty(tag, value);
    for (const std::u16string& name : reader.StreamNames()) {
        if (name == vda::kMarkerStream)
            continue;
        std::vector<std::uint8_t> bytes;
        if (const auto e = reader.ReadStream(name, bytes); e != vda::ContainerError::Ok)
            return MapContainerError(e);
        if (const auto e = writer.AddStream(name, std::move(bytes)); e != vda::ContainerError::Ok)
            return MapContainerError(e);
    }
    writer.CopyPasswordFrom(reader);
    const std::filesystem::path file = DocFilePath(doc_->path);
    if (const auto e = writer.Save(file); e != vda::ContainerError::Ok)
        return MapContainerError(e);
    // Read back so that later reads see what was written; a protected file
    // stays unlocked, as it was to be written at all.
    vda::ContainerReader reopened;
    if (const auto e = reopened.OpenFile(file); e != vda::ContainerError::Ok)
        return MapContainerError(e);
    // The reader is replaced inside the shared document, so other objects attached to it see the
    // new content too.
    doc_->reader = std::move(reopened);
    return 0;
}

int CQxDocProperties::DocumentValue(vda::PropValue& out, std::uint32_t tag) const
{
    const std::u16string& path = doc_->path;
    switch (tag) {
    case DocTag::Path: out = path; return 0;
    case DocTag::Folder: out = DisplayFolder(path); return 0;
    case DocTag::FileName: out = vda::SplitPath(path).fileName; return 0;
    case DocTag::ClassRecord: out = doc_->reader.DocumentClass(); return 0;
    // Only the tag changes here; the value comes from the property lookup after the switch, like
    // any tag without a case of its own.
    case DocTag::Title: tag = vda::PropTag::Title; break;
    case SetTag::Path: out = path; return 0;
    case SetTag::Folder: out = DisplayFolder(path); return 0;
    case SetTag::FileName: out = vda::SplitPath(path).fileName; return 0;
    case SetTag::FileKind: {
        const std::u16string& cls = doc_->reader.DocumentClass();
        out = vda::GetClassText(cls).value_or(cls);
        return 0;
    }
    default: break;
    }
    const vda::PropValue* value = doc_->reader.FindProperty(tag);
    if (!value)
        return Status(vda::VdaStatus::FileNotFound);
    out = *value;
    return 0;
}

int CQxDocProperties::SetValue(vda::PropValue& out, std::uint32_t tag)
{
    if (!set_) {
        // A read can therefore open the set, and from then on Mapped reads go to the set instead
        // of the document. Tag 0x30000001, for instance, gives the class name before that, but
        // afterwards only what the set holds under it.
        if (const int e = OpenPropertySet(2); e < 0)
            return e;
    }
    // The set is asked first, so a value stored under one of the file tags below wins over the
    // file's own fact.
    if (const auto it = set_->find(tag); it != set_->end()) {
        out = it->second;
        return 0;
    }
    // The file's own facts are part of every set.
    switch (tag) {
    case SetTag::Path:
    case SetTag::Folder:
    case SetTag::FileName:
    case SetTag::FileKind: return DocumentValue(out, tag);
    default: return Status(vda::VdaStatus::FileNotFound);
    }
}

int CQxDocProperties::GetValue(vda::PropValue& out, std::uint32_t tag, ValueSource source)
{
    switch (source) {
    case ValueSource::Document:
        if (doc_)
            return DocumentValue(out, tag);
        if (set_)
            return SetValue(out, tag);
        return DocCode::NothingOpen;
    case ValueSource::Set:
        if (!doc_ && !set_)
            return DocCode::NothingOpen;
        return SetValue(out, tag);
    case ValueSource::Mapped:
        if (set_)
            return SetValue(out, tag);
        if (!doc_)
            return DocCode::NothingOpen;
        return DocumentValue(out, MappedTag(tag));
    }
    return DocCode::Unexpected;
}

int CQxDocProperties::GetString(std::u16string& out, std::uint32_t tag, ValueSource source)
{
    vda::PropValue value;
    if (const int e = GetValue(value, tag, source); e < 0)
        return e;
    const auto* text = std::get_if<std::u16string>(&value);
    if (!text)
        return DocCode::Unexpected;
    out = *text;
    return 0;
}

int CQxDocProperties::SetString(std::u16string_view text, std::uint32_t tag)
{
    // Writing is not refused here for a read-only file; that shows as an error code when the set
    // is closed.
    if (!set_ && OpenPropertySet(3) < 0)
        return DocCode::NothingOpen;
    (*set_)[tag] = std::u16string(text);
    written_ = true;
    return 0;
}

int CQxDocProperties::GetDate(vda::DocDate& out, std::uint32_t tag)
{
    vda::PropValue value;
    const int e = GetValue(value, tag, ValueSource::Set);
    // SetValue reports a missing property with the same code as a missing file, and this
    // comparison relies on it. Other errors still reach the caller.
    if (e == Status(vda::VdaStatus::FileNotFound) && tag != vda::PropTag::Printed) {
        out = vda::DocDate{};
        return 0;
    }
    if (e < 0)
        return e;
    const auto* date = std::get_if<vda::DocDate>(&value);
    if (!date)
        return DocCode::Unexpected;
    out = *date;
    return 0;
}

int CQxDocProperties::GetInt(std::int64_t& out, std::uint32_t tag)
{
    vda::PropValue value;
    if (const int e = GetValue(value, tag, ValueSource::Set); e < 0)
        return e;
    if (const auto* v = std::get_if<std::int32_t>(&value))
        out = *v;
    else if (const auto* w = std::get_if<std::int64_t>(&value))
        out = *w;
    else
        return DocCode::Unexpected;
    return 0;
}

int CQxDocProperties::GetInt32(std::int32_t& out, std::uint32_t tag)
{
    std::int64_t v = 0;
    const int e = GetInt(v, tag);
    if (e == 0)
        out = static_cast<std::int32_t>(v);
    return e;
}

int CQxDocProperties::GetEditTime(std::int64_t& out)
{
    std::int64_t raw = 0;
    const int e = GetInt(raw, vda::PropTag::EditTime);
    // One minute is 6000 hundredths, stored as 600000000, and the division gives 6000 again. Any
    // remainder is dropped.
    if (e == 0)
        out = raw / 100000;  // stored in hundredths of a second times 100000
    return e;
}

int CQxDocProperties::GetDocClass(std::u16string& out)
{
    if (!doc_)
        return DocCode::NothingOpen;
    out = doc_->reader.DocumentClass();
    return 0;
}

int CQxDocProperties::CheckDocumentKind(std::u16string_view kind)
{
    if (!doc_)
        return DocCode::NothingOpen;
    return vda::IsClassAccepted(kind, doc_->reader.DocumentClass()) ? 0 : Status(vda::VdaStatus::ClassMismatch);
}

int CQxDocProperties::IsPasswordProtected()
{
    if (!doc_)
        return DocCode::NothingOpen;
    return doc_->reader.IsPasswordProtected() ? 1 : 0;
}

int CQxDocProperties::CheckPassword(std::u16string_view password)
{
    if (!doc_)
        return DocCode::NothingOpen;
    // Only 1 means accepted. Failures are negative and so not zero, which means a caller must
    // compare with 1 rather than test for nonzero.
    switch (doc_->reader.CheckPassword(password)) {
    case vda::ContainerError::Ok: return 1;
    case vda::ContainerError::WrongPassword: return 0;
    default: return DocCode::Unexpected;
    }
}

}  // namespace qx::doc

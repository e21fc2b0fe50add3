#pragma once
// The summary properties of a document file (title, author, dates, editing
// time, class ...) read and written through the document container, with the
// library's small negative codes (DocStatusCodes.h). One object holds at most
// one open document and one open property set; writes go to the property set
// and reach the file when the set is closed.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "viewsupport/core/DocContainer.h"

namespace qx::doc {

// A document path as the file functions take it.
inline std::filesystem::path DocFilePath(std::u16string_view path) { return std::filesystem::path(std::u16string(path)); }

// Document-side tags (the file itself rather than its summary set).
namespace DocTag {
inline constexpr std::uint32_t Path = 0x10000001;
inline constexpr std::uint32_t Folder = 0x10000002;
inline constexpr std::uint32_t FileName = 0x10000003;
inline constexpr std::uint32_t Dates = 0x10000008;
inline constexpr std::uint32_t ClassRecord = 0x10000009;
inline constexpr std::uint32_t Title = 0x1000000C;
}  // namespace DocTag

// Summary-set tags beyond the container's own PropTag values.
namespace SetTag {
inline constexpr std::uint32_t Path = 0x31000011;
inline constexpr std::uint32_t Folder = 0x31000012;
inline constexpr std::uint32_t FileName = 0x31000013;
inline constexpr std::uint32_t FileKind = 0x31000017;
}  // namespace SetTag

// Where a read goes: the document, the summary set, or mapped (the document's
// own tag while no set is open).
enum class ValueSource : int { Document = 0, Set = 1, Mapped = 2 };

// An open document file. Shared so that one object can lend its document to
// another (Attach) without a second open.
struct QxOpenDocument {
    std::u16string path;
    qn::vda::ContainerReader reader;
};

class CQxDocProperties {
public:
    CQxDocProperties() = default;
    CQxDocProperties(const CQxDocProperties&) = delete;
    CQxDocProperties& operator=(const CQxDocProperties&) = delete;
    ~CQxDocProperties();

    // mode: access in the low 4 bits (0-11), sharing in bits 4-7 (0-3).
    // readOnly 1 opens for reading: 0 on success. Otherwise 1 for a writable
    // and 0 for a read-only file. Negative codes on failure.
    int Open(std::u16string_view path, unsigned mode, int readOnly);
    // Closes the property set (writing what was set) and the document.
    int Close();
    bool Attach(std::shared_ptr<QxOpenDocument> document);
    int Detach();
    const std::shared_ptr<QxOpenDocument>& Document() const { return doc_; }
    bool HasDocument() const { return doc_ != nullptr; }
    bool HasPropertySet() const { return set_.has_value(); }
    bool IsFree() const { return !doc_ && !set_; }
    void SetLocked(bool locked) { locked_ = locked; }

    int IsReadOnly(bool& readOnly) const;
    // Modes 0-10; 2 is kept as 1. Returns the previous mode.
    int SetAccessMode(int mode);
    int AccessMode() const { return accessMode_; }

    // 2 for reading, 3 for writing.
    int OpenPropertySet(int how);
    int ClosePropertySet();

    int GetValue(qn::vda::PropValue& out, std::uint32_t tag, ValueSource source);
    int GetString(std::u16string& out, std::uint32_t tag, ValueSource source);
    int SetString(std::u16string_view text, std::uint32_t tag);

    int GetPath(std::u16string& out) { return GetString(out, SetTag::Path, ValueSource::Mapped); }
    int GetFileName(std::u16string& out) { return GetString(out, SetTag::FileName, ValueSource::Mapped); }
    int GetFolder(std::u16string& out) { return GetString(out, SetTag::Folder, ValueSource::Mapped); }
    int GetFileKind(std::u16string& out) { return GetString(out, SetTag::FileKind, ValueSource::Mapped); }
    int GetTitle(std::u16string& out) { return GetString(out, qn::vda::PropTag::Title, ValueSource::Mapped); }
    int GetAuthor(std::u16string& out) { return GetString(out, qn::vda::PropTag::Author, ValueSource::Set); }
    int GetKeywords(std::u16string& out) { return GetString(out, qn::vda::PropTag::Keywords, ValueSource::Set); }
    int GetLastEditor(std::u16string& out) { return GetString(out, qn::vda::PropTag::LastEditor, ValueSource::Set); }
    int GetPaperSize(std::u16string& out) { return GetString(out, qn::vda::PropTag::PaperSize, ValueSource::Set); }
    int GetCompany(std::u16string& out) { return GetString(out, qn::vda::PropTag::Company, ValueSource::Mapped); }
    int GetCurrentEditor(std::u16string& out)
    {
        return GetString(out, qn::vda::PropTag::CurrentEditor, ValueSource::Set);
    }
    int SetTitle(std::u16string_view text) { return SetString(text, qn::vda::PropTag::Title); }
    int SetKeywords(std::u16string_view text) { return SetString(text, qn::vda::PropTag::Keywords); }
    int SetCompany(std::u16string_view text) { return SetString(text, qn::vda::PropTag::Company); }
    int SetCurrentEditor(std::u16string_view text) { return SetString(text, qn::vda::PropTag::CurrentEditor); }

    // A date the file does not carry is the empty date for the creation and
    // modification dates; a missing printing date is an error code.
    int GetCreated(qn::vda::DocDate& out) { return GetDate(out, qn::vda::PropTag::Created); }
    int GetModified(qn::vda::DocDate& out) { return GetDate(out, qn::vda::PropTag::Modified); }
    int GetPrinted(qn::vda::DocDate& out) { return GetDate(out, qn::vda::PropTag::Printed); }
    int GetRevisionCount(std::int32_t& out) { return GetInt32(out, qn::vda::PropTag::RevisionCount); }
    int GetPageCount(std::int32_t& out) { return GetInt32(out, qn::vda::PropTag::PageCount); }
    int GetDocFlags(std::int32_t& out) { return GetInt32(out, qn::vda::PropTag::DocFlags); }
    // Total editing time in hundredths of a second.
    int GetEditTime(std::int64_t& out);
    int GetDocClass(std::u16string& out);

    // 0 when the document's class belongs to the kind, -36 when it does not.
    int CheckDocumentKind(std::u16string_view kind);
    // 1 or 0; -7 when nothing is open.
    int IsPasswordProtected();
    // 1 accepted, 0 refused; -7 when nothing is open.
    int CheckPassword(std::u16string_view password);

private:
    int GetDate(qn::vda::DocDate& out, std::uint32_t tag);
    int GetInt(std::int64_t& out, std::uint32_t tag);
    int GetInt32(std::int32_t& out, std::uint32_t tag);
    int DocumentValue(qn::vda::PropValue& out, std::uint32_t tag) const;
    int SetValue(qn::vda::PropValue& out, std::uint32_t tag);
    int WriteSet();

    std::shared_ptr<QxOpenDocument> doc_;
    std::optional<std::map<std::uint32_t, qn::vda::PropValue>> set_;
    bool attached_ = false;
    int accessMode_ = 0;
    bool locked_ = false;
    bool written_ = false;
};

}  // namespace qx::doc

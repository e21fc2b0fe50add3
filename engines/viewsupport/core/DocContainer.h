#pragma once
// The document container every file of ours is written in (card files,
// address books, drafts). It carries the document-class string, the summary
// properties, named binary streams and an optional password check, and is
// always saved through a temporary file renamed over the target.
//
// The byte layout is described in docs/container.md. A password only guards
// the streams against being opened without it: the payload is not encrypted.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "viewsupport/core/AtomicFile.h"
#include "viewsupport/core/ContainerError.h"

namespace qn::vda {

// Summary property tags (the values the document-property callers use).
namespace PropTag {
inline constexpr std::uint32_t Title = 0x31000002;
inline constexpr std::uint32_t Author = 0x31000004;
inline constexpr std::uint32_t Keywords = 0x31000005;
inline constexpr std::uint32_t LastEditor = 0x31000008;
inline constexpr std::uint32_t RevisionCount = 0x31000009;  // Int32
inline constexpr std::uint32_t EditTime = 0x3100000A;       // Int64, 1/100 s x 100000
inline constexpr std::uint32_t Printed = 0x3100000B;        // Date
inline constexpr std::uint32_t Created = 0x3100000C;        // Date
inline constexpr std::uint32_t Modified = 0x3100000D;       // Date
inline constexpr std::uint32_t PageCount = 0x3100000E;      // Int32
inline constexpr std::uint32_t Company = 0x31000016;
inline constexpr std::uint32_t CurrentEditor = 0x31100008;
inline constexpr std::uint32_t PaperSize = 0x3110000A;
inline constexpr std::uint32_t DocFlags = 0x3110000D;  // Int32
}  // namespace PropTag

// Value type codes stored with each property.
enum class PropType : std::uint16_t {
    Int32 = 3,
    Date = 10,
    Text = 12,
    Int64 = 20,
};

// A calendar date and time as stored (no time zone; the writer decides).
struct DocDate {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t millisecond = 0;
    friend bool operator==(const DocDate&, const DocDate&) = default;
};

using PropValue = std::variant<std::int32_t, std::int64_t, std::u16string, DocDate>;
PropType TypeOf(const PropValue& value);

// Stream names the shared agreement fixes.
inline constexpr std::u16string_view kMarkerStream = u" ";  // written by the container itself
inline constexpr std::u16string_view kDataStream = u"Data";  // the engine's payload
inline constexpr std::u16string_view kDocInfoStream = u"DocInfo";
inline constexpr std::u16string_view kThumbStream = u"Thumb";

inline constexpr std::uint16_t kContainerVersion = 1;
inline constexpr std::size_t kMaxClassLength = 64;       // UTF-16 units
inline constexpr std::size_t kMaxStreamNameLength = 32;  // UTF-16 units
inline constexpr std::uint32_t kDefaultKdfIterations = 200000;
inline constexpr std::uint32_t kMaxKdfIterations = 10000000;  // a reader refuses more

class ContainerReader;

// Collects a document and writes it. Nothing is written until Save/Serialize.
class ContainerWriter {
public:
    // The class must be 1..64 UTF-16 units without NUL ("AddressV4.0").
    // Its major/minor version defaults to the "V<major>.<minor>" in the class.
    explicit ContainerWriter(std::u16string documentClass);

    void SetClassVersion(std::uint16_t major, std::uint16_t minor);
    void SetReadOnlyRecommended(bool on);

    // Properties, by tag; a later Set replaces an earlier one of the same tag.
    void SetText(std::uint32_t tag, std::u16string_view text);
    void SetInt32(std::uint32_t tag, std::int32_t value);
    void SetInt64(std::uint32_t tag, std::int64_t value);
    void SetDate(std::uint32_t tag, const DocDate& date);
    void SetProperty(std::uint32_t tag, PropValue value);
    void RemoveProperty(std::uint32_t tag);

    // A named stream (1..32 UTF-16 units, no NUL, not the reserved " ").
    // Replaces a stream of the same name. InvalidArgument for a bad name.
    ContainerError AddStream(std::u16string_view name, std::span<const std::uint8_t> data);
    ContainerError AddStream(std::u16string_view name, std::vector<std::uint8_t>&& data);

    // An empty password removes the protection. The salted hash is computed
    // here (with a fresh random salt), so a Save later costs nothing extra.
    void SetPassword(std::u16string_view password, std::uint32_t iterations = kDefaultKdfIterations);
    // Keeps the protection of a file read earlier without knowing its password.
    void CopyPasswordFrom(const ContainerReader& reader);

    // The whole file as bytes. InvalidArgument when the class is unusable.
    ContainerError Serialize(std::vector<std::uint8_t>& out) const;
    // The same bytes through WriteFileAtomically.
    ContainerError Save(const std::filesystem::path& path, const SaveFaultHook& hook = {}) const;

private:
    friend class ContainerReader;
    // The file in pieces: the header with the directory, then the regions'
    // bytes where they lie (a save writes them without copying them first).
    struct Pieces {
        std::vector<std::uint8_t> head;
        std::vector<std::uint8_t> marker;
        std::vector<std::uint8_t> summary;
        std::vector<std::span<const std::uint8_t>> parts;
    };
    ContainerError Compose(Pieces& pieces) const;
    struct PasswordCheck {
        std::uint32_t iterations = 0;
        std::uint8_t salt[16] = {};
        std::uint8_t key[32] = {};
    };
    std::u16string class_;
    std::uint16_t major_ = 0;
    std::uint16_t minor_ = 0;
    bool readOnlyRecommended_ = false;
    std::map<std::uint32_t, PropValue> props_;
    std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>> streams_;
    std::optional<PasswordCheck> password_;
};

// Reads a container. Class, flags and properties are available right after a
// successful open; the streams (except the " " marker) need CheckPassword
// first when the file is protected.
class ContainerReader {
public:
    ContainerReader();
    ~ContainerReader();
    ContainerReader(ContainerReader&&) noexcept;
    ContainerReader& operator=(ContainerReader&&) noexcept;

    // Checks the header, the directory and the summary set. Streams are
    // checked when read (or all at once with VerifyStreams).
    ContainerError OpenFile(const std::filesystem::path& path);
    ContainerError OpenMemory(std::span<const std::uint8_t> bytes);  // copies the bytes
    void Close();
    bool IsOpen() const;

    const std::u16string& DocumentClass() const;
    std::uint16_t ClassMajor() const;
    std::uint16_t ClassMinor() const;
    bool IsReadOnlyRecommended() const;

    const std::map<std::uint32_t, PropValue>& Properties() const;
    const PropValue* FindProperty(std::uint32_t tag) const;
    std::optional<std::u16string> GetText(std::uint32_t tag) const;
    std::optional<std::int32_t> GetInt32(std::uint32_t tag) const;
    std::optional<std::int64_t> GetInt64(std::uint32_t tag) const;  // Int32 widens
    std::optional<DocDate> GetDate(std::uint32_t tag) const;

    bool IsPasswordProtected() const;
    // The key-derivation cost stored with the password check (0 without one).
    std::uint32_t KdfIterations() const;
    // Ok (and the streams unlock) when the password matches or the file has
    // none; WrongPassword otherwise.
    ContainerError CheckPassword(std::u16string_view password);
    bool IsUnlocked() const;

    // Names of the streams in file order (the marker " " included).
    std::vector<std::u16string> StreamNames() const;
    bool HasStream(std::u16string_view name) const;
    // NoSuchStream, PasswordRequired, Corrupt (checksum), IoError.
    ContainerError ReadStream(std::u16string_view name, std::vector<std::uint8_t>& out) const;
    // The marker stream's version: 2 or 3; Corrupt when it is not a marker.
    ContainerError ReadVersionMarker(int& version) const;
    // Checks every stream's checksum (no password needed).
    ContainerError VerifyStreams() const;

private:
    friend class ContainerWriter;
    struct State;
    std::unique_ptr<State> s_;
};

// The version number in a 6-byte marker ("V03" in UTF-16LE; 'V' or 'v', '0',
// '2' or '3' in the low bytes): 2 or 3, or -1.
int ParseVersionMarker(std::span<const std::uint8_t> marker);

}  // namespace qn::vda

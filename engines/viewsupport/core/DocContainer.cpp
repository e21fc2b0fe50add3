/*
 * Writes and reads a container made of a fixed header, a directory and data regions packed back to
 * back, with CRCs over the header, the directory and each region. The writer gathers properties
 * and streams in memory until Compose lays them out as byte spans, which Serialize joins and Save
 * passes to the file writer. The reader's open calls let Parse check a new State and keep it only
 * on success; streams are read and checked later, on request. In a protected container
 * CheckPassword must succeed before ReadStream gives out more than the marker. Compose and Parse
 * mirror each other field by field and must change together.
 */
#include "viewsupport/core/DocContainer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>

#include "misc/core/ByteStream.h"
#include "viewsupport/core/FileIo.h"
#include "viewsupport/core/Sha256.h"

namespace qn::vda {
namespace {

using qn::misc::ByteReader;
using qn::misc::ByteWriter;
using qn::misc::Crc32;

// Layout constants; docs/container.md describes each field.
constexpr std::uint8_t kMagic[6] = {'Q', 'N', 'D', 'C', 0x1A, 0x00};
// The sum of the fields Compose writes before the directory. A changed field width has to be
// matched here, because every offset in the container starts from this value.
constexpr std::size_t kHeaderSize = 224;
// The header CRC is the last 4 bytes of the header and covers the 220 before it; the directory CRC
// sits just in front of it, at 216.
constexpr std::size_t kHeaderCrcOffset = 220;
// The fields after the name take 2 + 2 + 8 + 8 + 4 = 24 bytes, which leaves 64 for the zero-padded
// name field.
constexpr std::size_t kEntrySize = 88;
constexpr std::uint32_t kFlagPassword = 1;
constexpr std::uint32_t kFlagReadOnly = 2;
constexpr std::uint32_t kKnownFlags = kFlagPassword | kFlagReadOnly;
constexpr std::uint16_t kKindStream = 1;
constexpr std::uint16_t kKindPropertySet = 2;
constexpr std::u16string_view kSummaryName = u"Summary";
// Counts the marker and the summary too, so 4094 are left for the caller's streams.
constexpr std::size_t kMaxEntries = 4096;
constexpr std::size_t kMarkerSize = 14;  // "V03" + the empty 8-byte field kept for old readers
constexpr std::size_t kDateSize = 14;

// NUL is refused because names are stored in zero-padded fields, where Parse treats everything
// past the stored length as padding.
bool ValidName(std::u16string_view name, std::size_t maxUnits)
{
    return !name.empty() && name.size() <= maxUnits && name.find(u'\0') == std::u16string_view::npos;
}

// "V<major>.<minor>" anywhere in the class ("PostCardV3.0Omote" -> 3, 0).
void ParseClassVersion(std::u16string_view cls, std::uint16_t& major, std::uint16_t& minor)
{
    // Both stay 0 when the class holds no version.
    major = minor = 0;
    for (std::size_t i = 0; i + 1 < cls.size(); ++i) {
        if (cls[i] != u'V' || cls[i + 1] < u'0' || cls[i + 1] > u'9')
            continue;
        std::size_t k = i + 1;
        unsigned a = 0, b = 0;
        // The limit on a stops the loop after at most five digits once the number is large. In
        // "V123456.7" it stops at 12345, the next character is not a dot, and the search moves on.
        while (k < cls.size() && cls[k] >= u'0' && cls[k] <= u'9' && a < 10000)
            a = a * 10 + (cls[k++] - u'0');
        // Needs a dot and at least one digit after it. A "V3" without a minor part is passed over,
        // and a later "V" in the class may still match.
        if (k + 1 >= cls.size() || cls[k] != u'.' || cls[k + 1] < u'0' || cls[k + 1] > u'9')
            continue;
        ++k;
        while (k < cls.size() && cls[k] >= u'0' && cls[k] <= u'9' && b < 10000)
            b = b * 10 + (cls[k++] - u'0');
        major = static_cast<std::uint16_t>(a);
        minor = static_cast<std::uint16_t>(b);
        return;
    }
}

// The key is derived from these bytes both when a password is set and when it is checked, so a
// different encoding here would make existing passwords fail.
std::vector<std::uint8_t> PasswordBytes(std::u16string_view password)
{
    std::vector<std::uint8_t> bytes;
    ByteWriter(bytes).Utf16(password);
    return bytes;
}

// Writes a count, then for each property its tag, type, byte size and value. The map iterates in
// increasing tag order, which DecodeProperties insists on. An Int32 record takes 4 + 2 + 4 + 4 =
// 14 bytes; an empty set is just the 4-byte count.
std::vector<std::uint8_t> EncodeProperties(const std::map<std::uint32_t, PropValue>& props)
{
    std::vector<std::uint8_t> out;
    ByteWriter w(out);
    w.U32(static_cast<std::uint32_t>(props.size()));
    for (const auto& [tag, value] : props) {
        w.U32(tag);
        w.U16(static_cast<std::uint16_t>(TypeOf(value)));
        if (const auto* i32 = std::get_if<std::int32_t>(&value)) {
            w.U32(4);
            w.U32(static_cast<std::uint32_t>(*i32));
        } else if (const auto* i64 = std::get_if<std::int64_t>(&value)) {
            w.U32(8);
            w.U64(static_cast<std::uint64_t>(*i64));
        } else if (const auto* text = std::get_if<std::u16string>(&value)) {
            w.U32(static_cast<std::uint32_t>(2 * text->size()));
            w.Utf16(*text);
        } else {
            const DocDate& d = std::get<DocDate>(value);
            w.U32(kDateSize);
            for (std::uint16_t v : {d.year, d.month, d.day, d.hour, d.minute, d.second, d.millisecond})
                w.U16(v);
        }
    }
    return out;
}

// Accepts only the form EncodeProperties produces and gives up at the first deviation. On false,
// props may already hold some records; Parse passes in an empty map and its callers drop the whole
// State on failure.
bool DecodeProperties(std::span<const std::uint8_t> bytes, std::map<std::uint32_t, PropValue>& props)
{
    ByteReader r(bytes);
    const std::uint32_t count = r.U32();
    // Every record takes at least 10 bytes; a bigger count cannot be real.
    if (!r.Ok() || count > r.Remaining() / 10)
        return false;
    std::uint32_t previous = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t tag = r.U32();
        // Increasing order, as the writer puts them: one way to read a set.
        if (i > 0 && tag <= previous)
            return false;
        previous = tag;
        const auto type = static_cast<PropType>(r.U16());
        const std::uint32_t size = r.U32();
        // Checked before the value is read, so a damaged size cannot lead to a huge text
        // allocation.
        if (!r.Ok() || size > r.Remaining())
            return false;
        PropValue value;
        switch (type) {
        case PropType::Int32:
            if (size != 4)
                return false;
            value = static_cast<std::int32_t>(r.U32());
            break;
        case PropType::Int64:
            if (size != 8)
                return false;
            value = static_cast<std::int64_t>(r.U64());
            break;
        case PropType::Text:
            if (size % 2 != 0)
                return false;
            value = r.Utf16(size / 2);
            break;
        case PropType::Date: {
            if (size != kDateSize)
                return false;
            DocDate d;
            d.year = r.U16();
            d.month = r.U16();
            d.day = r.U16();
            d.hour = r.U16();
            d.minute = r.U16();
            d.second = r.U16();
            d.millisecond = r.U16();
            value = d;
            break;
        }
        // A type unknown here fails the whole set rather than being skipped, so a new PropType
        // also needs a case in this switch.
        default:
            return false;
        }
        if (!r.Ok())
            return false;
        // Tags arrive in strictly increasing order, so the end is always the right place for the
        // next one.
        props.emplace_hint(props.end(), tag, std::move(value));
    }
    // Bytes left over after the last record also make the set invalid.
    return r.Ok() && r.Remaining() == 0;
}

// One directory record in memory. The offset counts from the start of the container, not from the
// end of the directory.
struct Entry {
    std::u16string name;
    std::uint16_t kind = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
};

}  // namespace

// The cases depend on the order of the alternatives in PropValue. EncodeProperties stores the
// result in the file, so reordering the variant without changing this switch would mislabel
// values.
PropType TypeOf(const PropValue& value)
{
    switch (value.index()) {
    case 0: return PropType::Int32;
    case 1: return PropType::Int64;
    case 2: return PropType::Text;
    default: return PropType::Date;
    }
}

// Looks at bytes 0, 2 and 4, the low bytes of three little-endian UTF-16 units. "V03" is 56 00 30
// 00 33 00 in hex, so byte 4 is '3' and the result is 3. Anything other than version 2 or 3 gives
// -1.
int ParseVersionMarker(std::span<const std::uint8_t> marker)
{
    if (marker.size() < 6)
        return -1;
    if ((marker[0] != 'V' && marker[0] != 'v') || marker[2] != '0')
        return -1;
    if (marker[4] == '2')
        return 2;
    if (marker[4] == '3')
        return 3;
    return -1;
}

// ---------------------------------------------------------------- writer

ContainerWriter::ContainerWriter(std::u16string documentClass) : class_(std::move(documentClass))
{
    // Takes the version from the class name as a starting value; SetClassVersion can replace it
    // afterwards.
    ParseClassVersion(class_, major_, minor_);
}

void ContainerWriter::SetClassVersion(std::uint16_t major, std::uint16_t minor)
{
    major_ = major;
    minor_ = minor;
}

void ContainerWriter::SetReadOnlyRecommended(bool on) { readOnlyRecommended_ = on; }

// The setters overwrite whatever the tag held, even a value of another type, so each tag has one
// value and one type.
void ContainerWriter::SetText(std::uint32_t tag, std::u16string_view text) { props_[tag] = std::u16string(text); }
void ContainerWriter::SetInt32(std::uint32_t tag, std::int32_t value) { props_[tag] = value; }
void ContainerWriter::SetInt64(std::uint32_t tag, std::int64_t value) { props_[tag] = value; }
void ContainerWriter::SetDate(std::uint32_t tag, const DocDate& date) { props_[tag] = date; }
void ContainerWriter::SetProperty(std::uint32_t tag, PropValue value) { props_[tag] = std::move(value); }
void ContainerWriter::RemoveProperty(std::uint32_t tag) { props_.erase(tag); }

ContainerError ContainerWriter::AddStream(std::u16string_view name, std::span<const std::uint8_t> data)
{
    return AddStream(name, std::vector<std::uint8_t>(data.begin(), data.end()));
}

// A name that was added before keeps its place in the order and gets the new data. The data is
// moved from only when Ok is returned through one of the two paths below.
ContainerError ContainerWriter::AddStream(std::u16string_view name, std::vector<std::uint8_t>&& data)
{
    if (!ValidName(name, kMaxStreamNameLength) || name == kMarkerStream)
        return ContainerError::InvalidArgument;
    for (auto& [existing, bytes] : streams_) {
        if (existing == name) {
            bytes = std::move(data);
            return ContainerError::Ok;
        }
    }
    // The 2 stands for the marker and summary that Compose adds. With 4093 streams the sum is 4095
    // and one more fits; with 4094 it is 4096 and the stream is refused. Replacing an existing
    // stream never gets this far.
    if (streams_.size() + 2 >= kMaxEntries)
        return ContainerError::InvalidArgument;
    streams_.emplace_back(std::u16string(name), std::move(data));
    return ContainerError::Ok;
}

// Stores the derived key with its salt and iteration count, not the password; CheckPassword
// repeats the derivation and compares. An empty password removes the protection.
void ContainerWriter::SetPassword(std::u16string_view password, std::uint32_t iterations)
{
    if (password.empty()) {
        password_.reset();
        return;
    }
    PasswordCheck check;
    // The lower bound matters because Parse takes 0 iterations to mean that there is no password;
    // the upper bound is the one Parse enforces.
    check.iterations = std::clamp<std::uint32_t>(iterations, 1, kMaxKdfIterations);
    FillRandom(check.salt);
    Pbkdf2HmacSha256(PasswordBytes(password), check.salt, check.iterations, check.key);
    password_ = check;
}

// Builds the head (header and directory) and lists all parts in file order without copying stream
// data. The parts point into pieces and into streams_, so both must stay alive and unchanged until
// the parts are used. Expects fresh pieces, since it appends to them.
ContainerError ContainerWriter::Compose(Pieces& pieces) const
{
    if (!ValidName(class_, kMaxClassLength))
        return ContainerError::InvalidArgument;

    ByteWriter(pieces.marker).Utf16(u"V03");
    // "V03" fills 6 bytes and the resize adds 8 zeros, giving the exact 14 that Parse requires.
    pieces.marker.resize(kMarkerSize, 0);
    pieces.summary = EncodeProperties(props_);

    struct Region {
        std::u16string_view name;
        std::uint16_t kind;
        std::span<const std::uint8_t> data;
    };
    std::vector<Region> regions;
    // Marker first, summary second: Parse checks these two positions.
    regions.push_back({kMarkerStream, kKindStream, pieces.marker});
    regions.push_back({kSummaryName, kKindPropertySet, pieces.summary});
    for (const auto& [name, bytes] : streams_)
        regions.push_back({name, kKindStream, bytes});

    // With no streams and no properties there are two regions: 224 + 2 * 88 = 400, plus 14 for the
    // marker and 4 for the property count, gives 418.
    std::uint64_t total = kHeaderSize + regions.size() * kEntrySize;
    for (const Region& r : regions)
        total += r.data.size();
    if (total > std::numeric_limits<std::size_t>::max())
        return ContainerError::InvalidArgument;

    // Built before the header because the header holds the directory's CRC.
    std::vector<std::uint8_t> directory;
    ByteWriter d(directory);
    // The first region starts right after the directory and each next one where the last ended. In
    // the smallest container the marker is at 400 and the summary at 414.
    std::uint64_t offset = kHeaderSize + regions.size() * kEntrySize;
    for (const Region& r : regions) {
        d.Utf16Field(r.name, kMaxStreamNameLength);
        d.U16(static_cast<std::uint16_t>(r.name.size()));
        d.U16(r.kind);
        d.U64(offset);
        d.U64(r.data.size());
        d.U32(Crc32(r.data));
        offset += r.data.size();
    }

    std::vector<std::uint8_t>& out = pieces.head;
    out.reserve(kHeaderSize + directory.size());
    ByteWriter w(out);
    w.Bytes(kMagic);
    w.U16(kContainerVersion);
    w.U32((password_ ? kFlagPassword : 0) | (readOnlyRecommended_ ? kFlagReadOnly : 0));
    w.U16(static_cast<std::uint16_t>(class_.size()));
    w.U16(major_);
    w.U16(minor_);
    w.U16(0);
    w.Utf16Field(class_, kMaxClassLength);
    if (password_) {
        w.U32(password_->iterations);
        w.Bytes(password_->salt);
        w.Bytes(password_->key);
    } else {
        // Zeros in place of the iterations, salt and key. Parse rejects a container without the
        // password flag if any of these bytes is set.
        w.Zeros(4 + 16 + 32);
    }
    w.U32(static_cast<std::uint32_t>(regions.size()));
    w.U32(0);
    w.U64(total);
    w.U32(Crc32(directory));
    // Has to be the last header field: at this point out holds exactly the 220 bytes the CRC
    // covers.
    w.U32(Crc32(std::span<const std::uint8_t>(out.data(), kHeaderCrcOffset)));
    w.Bytes(directory);
    // Added only after the directory has been appended, because the part refers to out's buffer
    // and must cover its final size.
    pieces.parts.push_back(out);
    for (const Region& r : regions)
        pieces.parts.push_back(r.data);
    return ContainerError::Ok;
}

// Leaves out empty when Compose refuses the class name or the size.
ContainerError ContainerWriter::Serialize(std::vector<std::uint8_t>& out) const
{
    out.clear();
    Pieces pieces;
    if (const ContainerError e = Compose(pieces); e != ContainerError::Ok)
        return e;
    std::size_t total = 0;
    for (const auto& part : pieces.parts)
        total += part.size();
    out.reserve(total);
    ByteWriter w(out);
    for (const auto& part : pieces.parts)
        w.Bytes(part);
    return ContainerError::Ok;
}

ContainerError ContainerWriter::Save(const std::filesystem::path& path, const SaveFaultHook& hook) const
{
    Pieces pieces;
    if (const ContainerError e = Compose(pieces); e != ContainerError::Ok)
        return e;
    // The parts go to the writer one by one, so the document is not joined into a second large
    // buffer. pieces lives until the call returns, as the parts need.
    return WriteFileAtomically(path, pieces.parts, hook);
}

// ---------------------------------------------------------------- reader

struct ContainerReader::State {
    // Exactly one of these is the source.
    std::vector<std::uint8_t> memory;
    // Kept because Read opens the file again for each request; no handle stays open between calls.
    std::filesystem::path path;
    bool fromFile = false;

    // Container size from the header. Read uses it as its bound, so Parse must have matched it
    // against the real source size before the first Read.
    std::uint64_t total = 0;
    std::u16string cls;
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint32_t flags = 0;
    ContainerWriter::PasswordCheck password;
    // Set by Parse when there is no password, and by CheckPassword after a match.
    bool unlocked = false;
    std::vector<Entry> entries;
    std::map<std::uint32_t, PropValue> props;

    // Reads [offset, offset + size) of the source into out.
    ContainerError Read(std::uint64_t offset, std::uint64_t size, std::vector<std::uint8_t>& out) const
    {
        // Comparing against total - offset avoids the sum offset + size, which could wrap. With
        // total 418 and offset 414, a size of 5 fails because only 4 bytes remain.
        if (size > std::numeric_limits<std::size_t>::max() || offset > total || size > total - offset)
            return ContainerError::Corrupt;
        if (!fromFile) {
            const auto* p = memory.data() + offset;
            out.assign(p, p + size);
            return ContainerError::Ok;
        }
        std::FILE* file = OpenBinaryFile(path, "rb");
        if (!file)
            return ContainerError::IoError;
        out.resize(static_cast<std::size_t>(size));
        bool ok = SeekTo(file, offset);
        // An empty region needs no read; out is already empty.
        if (ok && size > 0)
            ok = std::fread(out.data(), 1, out.size(), file) == out.size();
        std::fclose(file);
        if (!ok) {
            out.clear();
            // The file shrank since it was opened.
            return ContainerError::Corrupt;
        }
        return ContainerError::Ok;
    }

    ContainerError ReadChecked(const Entry& e, std::vector<std::uint8_t>& out) const
    {
        if (const ContainerError err = Read(e.offset, e.size, out); err != ContainerError::Ok)
            return err;
        // Clears out on a mismatch so that damaged bytes do not reach the caller.
        if (Crc32(out) != e.crc) {
            out.clear();
            return ContainerError::Corrupt;
        }
        return ContainerError::Ok;
    }

    // The kind has to match as well as the name, which keeps the summary from being found as a
    // stream. Parse has made sure names are unique, so the first match is the only one.
    const Entry* Find(std::u16string_view name, std::uint16_t kind) const
    {
        for (const Entry& e : entries)
            if (e.kind == kind && e.name == name)
                return &e;
        return nullptr;
    }

    // Parses and checks everything but the stream contents. `head` holds the
    // first bytes of the source (all of it for memory).
    ContainerError Parse(std::span<const std::uint8_t> head, std::uint64_t sourceSize);
};

ContainerError ContainerReader::State::Parse(std::span<const std::uint8_t> head, std::uint64_t sourceSize)
{
    // Input too short for the magic counts as some other kind of file, not as a damaged container.
    if (head.size() < sizeof kMagic || std::memcmp(head.data(), kMagic, sizeof kMagic) != 0)
        return ContainerError::NotContainer;
    ByteReader r(head.subspan(sizeof kMagic));
    const std::uint16_t version = r.U16();
    if (!r.Ok())
        return ContainerError::Corrupt;
    // A newer layout may differ from here on.
    if (version > kContainerVersion)
        return ContainerError::UnsupportedVersion;
    if (version == 0 || head.size() < kHeaderSize)
        return ContainerError::Corrupt;
    // A second reader jumps to the two CRCs at the end, so the header is verified before r goes on
    // to the fields after the version.
    ByteReader h(head.first(kHeaderSize));
    h.Bytes(kHeaderCrcOffset - 4);
    const std::uint32_t dirCrc = h.U32();
    const std::uint32_t headerCrc = h.U32();
    if (headerCrc != Crc32(head.first(kHeaderCrcOffset)))
        return ContainerError::Corrupt;

    flags = r.U32();
    const std::uint16_t classLen = r.U16();
    major = r.U16();
    minor = r.U16();
    const std::uint16_t reserved1 = r.U16();
    const std::u16string classField = r.Utf16(kMaxClassLength);
    password.iterations = r.U32();
    const auto salt = r.Bytes(16);
    const auto key = r.Bytes(32);
    if (!r.Ok())
        return ContainerError::Corrupt;
    std::memcpy(password.salt, salt.data(), salt.size());
    std::memcpy(password.key, key.data(), key.size());
    const std::uint32_t count = r.U32();
    const std::uint32_t reserved2 = r.U32();
    total = r.U64();
    // An unknown flag or a non-zero reserved field is refused rather than ignored, so giving one a
    // meaning calls for a new container version.
    if (!r.Ok() || (flags & ~kKnownFlags) != 0 || reserved1 != 0 || reserved2 != 0)
        return ContainerError::Corrupt;
    if (classLen == 0 || classLen > kMaxClassLength)
        return ContainerError::Corrupt;
    cls = classField.substr(0, classLen);
    // Everything after the stated length must be zero, so a class has just one valid encoding. A
    // length of 3 with text in the fourth unit is rejected.
    if (!ValidName(cls, kMaxClassLength) || classField.find_first_not_of(u'\0', classLen) != std::u16string::npos)
        return ContainerError::Corrupt;
    const bool hasPassword = (flags & kFlagPassword) != 0;
    // The flag and the iteration count must agree. The upper limit keeps a file from demanding an
    // endless derivation in CheckPassword.
    if (hasPassword != (password.iterations != 0) || password.iterations > kMaxKdfIterations)
        return ContainerError::Corrupt;
    if (!hasPassword) {
        for (std::uint8_t b : password.salt)
            if (b != 0)
                return ContainerError::Corrupt;
        for (std::uint8_t b : password.key)
            if (b != 0)
                return ContainerError::Corrupt;
    }
    // The size written in the header must be the size of the source: a
    // shorter source was cut, a longer one had something appended.
    if (total != sourceSize || count < 2 || count > kMaxEntries)
        return ContainerError::Corrupt;
    // With count capped at 4096 this is at most 224 + 4096 * 88 = 360672, which also bounds the
    // buffer for the directory.
    const std::uint64_t dirEnd = kHeaderSize + std::uint64_t(count) * kEntrySize;
    if (dirEnd > total)
        return ContainerError::Corrupt;

    std::vector<std::uint8_t> dirBytes;
    // OpenFile passes up to 4096 bytes, which hold the header and exactly 44 entries (224 + 44 *
    // 88 = 4096). A longer directory is read separately.
    if (head.size() >= dirEnd) {
        dirBytes.assign(head.begin() + kHeaderSize, head.begin() + static_cast<std::ptrdiff_t>(dirEnd));
    } else if (const ContainerError e = Read(kHeaderSize, dirEnd - kHeaderSize, dirBytes); e != ContainerError::Ok) {
        return e;
    }
    if (Crc32(dirBytes) != dirCrc)
        return ContainerError::Corrupt;

    ByteReader d(dirBytes);
    // Where the next region must begin. It starts no greater than total and every accepted entry
    // keeps it so, which is why total - e.offset below cannot wrap.
    std::uint64_t expected = dirEnd;
    std::set<std::u16string> names;
    entries.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry e;
        const std::u16string field = d.Utf16(kMaxStreamNameLength);
        const std::uint16_t nameLen = d.U16();
        e.kind = d.U16();
        e.offset = d.U64();
        e.size = d.U64();
        e.crc = d.U32();
        if (!d.Ok() || nameLen == 0 || nameLen > kMaxStreamNameLength)
            return ContainerError::Corrupt;
        e.name = field.substr(0, nameLen);
        if (!ValidName(e.name, kMaxStreamNameLength) ||
            field.find_first_not_of(u'\0', nameLen) != std::u16string::npos)
            return ContainerError::Corrupt;
        if (e.kind != kKindStream && e.kind != kKindPropertySet)
            return ContainerError::Corrupt;
        // Regions follow each other without gaps, in directory order.
        if (e.offset != expected || e.size > total - e.offset)
            return ContainerError::Corrupt;
        expected = e.offset + e.size;
        // Names must differ across both kinds, since lookups return the first match.
        if (!names.insert(e.name).second)
            return ContainerError::Corrupt;
        entries.push_back(std::move(e));
    }
    // The last region must end exactly at the end of the container, leaving no unlisted bytes.
    if (expected != total)
        return ContainerError::Corrupt;
    // The marker comes first and the summary second, as the writer puts them.
    if (entries[0].name != kMarkerStream || entries[0].kind != kKindStream || entries[0].size != kMarkerSize ||
        entries[1].name != kSummaryName || entries[1].kind != kKindPropertySet)
        return ContainerError::Corrupt;
    for (std::size_t i = 2; i < entries.size(); ++i)
        if (entries[i].kind != kKindStream)
            return ContainerError::Corrupt;

    // The summary is the one region whose contents are read while opening. Damage in a stream
    // shows up only in ReadStream or VerifyStreams.
    std::vector<std::uint8_t> summary;
    if (const ContainerError e = ReadChecked(entries[1], summary); e != ContainerError::Ok)
        return e;
    props.clear();
    if (!DecodeProperties(summary, props))
        return ContainerError::Corrupt;
    unlocked = !hasPassword;
    return ContainerError::Ok;
}

// Defaulted here, where State is a complete type, because destroying the pointer to it needs the
// full definition.
ContainerReader::ContainerReader() = default;
ContainerReader::~ContainerReader() = default;
ContainerReader::ContainerReader(ContainerReader&&) noexcept = default;
ContainerReader& ContainerReader::operator=(ContainerReader&&) noexcept = default;

// Closes the current container first, so after any error the reader is closed rather than still
// showing the old one.
ContainerError ContainerReader::OpenFile(const std::filesystem::path& path)
{
    s_.reset();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A status query that fails for any reason also ends here, since a file of unknown status does
    // not count as existing.
    if (!std::filesystem::exists(status))
        return ContainerError::NotFound;
    if (!std::filesystem::is_regular_file(status))
        return ContainerError::NotContainer;
    std::FILE* file = OpenBinaryFile(path, "rb");
    if (!file)
        return ContainerError::IoError;
    // Measured on the open handle, so the size belongs to the file that is about to be read.
    const std::optional<std::uint64_t> fileSize = SizeOfOpenFile(file);
    bool ok = fileSize.has_value();
    const std::uint64_t size = fileSize.value_or(0);
    // The header and a directory of a few entries in one read.
    std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uint64_t>(size, 4096)));
    // An empty file passes this step with zero bytes wanted and read; Parse then reports
    // NotContainer.
    if (ok)
        ok = SeekTo(file, 0) && std::fread(head.data(), 1, head.size(), file) == head.size();
    std::fclose(file);
    if (!ok)
        return ContainerError::IoError;
    auto state = std::make_unique<State>();
    state->path = path;
    state->fromFile = true;
    if (const ContainerError e = state->Parse(head, size); e != ContainerError::Ok)
        return e;
    s_ = std::move(state);
    return ContainerError::Ok;
}

// Works on its own copy, so the caller's bytes may go away after the call.
ContainerError ContainerReader::OpenMemory(std::span<const std::uint8_t> bytes)
{
    s_.reset();
    auto state = std::make_unique<State>();
    state->memory.assign(bytes.begin(), bytes.end());
    if (const ContainerError e = state->Parse(state->memory, state->memory.size()); e != ContainerError::Ok)
        return e;
    s_ = std::move(state);
    return ContainerError::Ok;
}

void ContainerReader::Close() { s_.reset(); }
bool ContainerReader::IsOpen() const { return s_ != nullptr; }

// The reference points into the open State and is valid until the reader is closed, reopened or
// assigned to. A closed reader gives a shared empty string.
const std::u16string& ContainerReader::DocumentClass() const
{
    static const std::u16string empty;
    return s_ ? s_->cls : empty;
}

// The version stored in the header, which SetClassVersion may have made different from the one in
// the class name. It is 0 when closed.
std::uint16_t ContainerReader::ClassMajor() const { return s_ ? s_->major : 0; }
std::uint16_t ContainerReader::ClassMinor() const { return s_ ? s_->minor : 0; }
bool ContainerReader::IsReadOnlyRecommended() const { return s_ && (s_->flags & kFlagReadOnly) != 0; }

const std::map<std::uint32_t, PropValue>& ContainerReader::Properties() const
{
    static const std::map<std::uint32_t, PropValue> empty;
    return s_ ? s_->props : empty;
}

// The pointer ends with the open State, like the reference from Properties. Null means either a
// missing tag or a closed reader.
const PropValue* ContainerReader::FindProperty(std::uint32_t tag) const
{
    if (!s_)
        return nullptr;
    const auto it = s_->props.find(tag);
    return it == s_->props.end() ? nullptr : &it->second;
}

// A value of another type gives nullopt, the same as a missing tag; nothing is converted.
std::optional<std::u16string> ContainerReader::GetText(std::uint32_t tag) const
{
    const PropValue* v = FindProperty(tag);
    if (const auto* text = v ? std::get_if<std::u16string>(v) : nullptr)
        return *text;
    return std::nullopt;
}

// Does not narrow: a property stored as Int64 gives nullopt even when its value would fit.
std::optional<std::int32_t> ContainerReader::GetInt32(std::uint32_t tag) const
{
    const PropValue* v = FindProperty(tag);
    if (const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr)
        return *i;
    return std::nullopt;
}

// Also accepts an Int32 and widens it, so a caller that does not know the stored width can use
// this one.
std::optional<std::int64_t> ContainerReader::GetInt64(std::uint32_t tag) const
{
    const PropValue* v = FindProperty(tag);
    if (!v)
        return std::nullopt;
    if (const auto* i = std::get_if<std::int64_t>(v))
        return *i;
    if (const auto* i = std::get_if<std::int32_t>(v))
        return *i;
    return std::nullopt;
}

std::optional<DocDate> ContainerReader::GetDate(std::uint32_t tag) const
{
    const PropValue* v = FindProperty(tag);
    if (const auto* d = v ? std::get_if<DocDate>(v) : nullptr)
        return *d;
    return std::nullopt;
}

bool ContainerReader::IsPasswordProtected() const { return s_ && (s_->flags & kFlagPassword) != 0; }
std::uint32_t ContainerReader::KdfIterations() const { return s_ ? s_->password.iterations : 0; }
// ReadStream is what acts on this; the class, properties and stream names can be read while it is
// still false.
bool ContainerReader::IsUnlocked() const { return s_ && s_->unlocked; }

// Returns Ok for an unprotected container whatever the password. A wrong password leaves the state
// alone, so a reader that is already unlocked stays so.
ContainerError ContainerReader::CheckPassword(std::u16string_view password)
{
    if (!s_)
        return ContainerError::InvalidArgument;
    if (!IsPasswordProtected())
        return ContainerError::Ok;
    std::uint8_t key[32];
    // Uses the salt and iteration count from the file, so the cost is the one chosen when the
    // password was set.
    Pbkdf2HmacSha256(PasswordBytes(password), s_->password.salt, s_->password.iterations, key);
    if (!ConstantTimeEqual(key, s_->password.key))
        return ContainerError::WrongPassword;
    s_->unlocked = true;
    return ContainerError::Ok;
}

// In directory order, so the marker comes first; the summary is left out because of its kind.
std::vector<std::u16string> ContainerReader::StreamNames() const
{
    std::vector<std::u16string> names;
    if (s_)
        for (const Entry& e : s_->entries)
            if (e.kind == kKindStream)
                names.push_back(e.name);
    return names;
}

bool ContainerReader::HasStream(std::u16string_view name) const
{
    return s_ && s_->Find(name, kKindStream) != nullptr;
}

// A missing name is reported before the password is considered, so NoSuchStream can come from a
// locked container too. Asking for the summary also gives NoSuchStream. out is empty after any
// error.
ContainerError ContainerReader::ReadStream(std::u16string_view name, std::vector<std::uint8_t>& out) const
{
    out.clear();
    if (!s_)
        return ContainerError::InvalidArgument;
    const Entry* e = s_->Find(name, kKindStream);
    if (!e)
        return ContainerError::NoSuchStream;
    // The marker holds no payload: version checks read it before any password.
    if (!s_->unlocked && name != kMarkerStream)
        return ContainerError::PasswordRequired;
    return s_->ReadChecked(*e, out);
}

// Works on a locked container, because ReadStream lets the marker through. version is -1 after
// every failure, including a marker that is intact but not recognised.
ContainerError ContainerReader::ReadVersionMarker(int& version) const
{
    version = -1;
    std::vector<std::uint8_t> marker;
    if (const ContainerError e = ReadStream(kMarkerStream, marker); e != ContainerError::Ok)
        return e;
    version = ParseVersionMarker(marker);
    return version < 0 ? ContainerError::Corrupt : ContainerError::Ok;
}

// Reads every region, summary included, and stops at the first error. It goes to ReadChecked
// directly, so it needs no password; the caller gets only the result, not the data.
ContainerError ContainerReader::VerifyStreams() const
{
    if (!s_)
        return ContainerError::InvalidArgument;
    std::vector<std::uint8_t> bytes;
    for (const Entry& e : s_->entries)
        if (const ContainerError err = s_->ReadChecked(e, bytes); err != ContainerError::Ok)
            return err;
    return ContainerError::Ok;
}

// Takes over the salt, iterations and key as they are, so a saved copy opens with the same
// password without anyone entering it. The reader may still be locked. An unprotected or closed
// reader removes the writer's password.
void ContainerWriter::CopyPasswordFrom(const ContainerReader& reader)
{
    if (reader.IsPasswordProtected())
        password_ = reader.s_->password;
    else
        password_.reset();
}

}  // namespace qn::vda

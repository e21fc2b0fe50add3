#include "layout/core/CardFile.h"

#include <array>
#include <cstring>

#include "layout/core/ByteStream.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/RecordFields.h"
#include "layout/core/RecordText.h"

namespace qn::pcx {

namespace {

constexpr std::uint8_t kMagic[8] = {'P', 'C', 'X', 'C', 'A', 'R', 'D', 0};
constexpr std::size_t kMaxAreas = 10000;
constexpr std::size_t kMaxElements = 64;

constexpr std::uint32_t Tag(const char (&s)[5])
{
    return static_cast<std::uint32_t>(s[0]) | static_cast<std::uint32_t>(s[1]) << 8 |
           static_cast<std::uint32_t>(s[2]) << 16 | static_cast<std::uint32_t>(s[3]) << 24;
}

constexpr std::uint32_t kDocChunk = Tag("DOCD");
constexpr std::uint32_t kAreaChunk = Tag("AREA");
constexpr std::uint32_t kBackgroundChunk = Tag("BGND");
constexpr std::uint32_t kUnderlayChunk = Tag("SITA");
constexpr std::uint32_t kOriginChunk = Tag("ORIG");
constexpr std::uint32_t kEndChunk = Tag("END ");

void WritePicture(ByteWriter& out, const Picture& p)
{
    out.Text(p.sourceName);
    out.Text(p.serverFile);
    out.I32(p.rotation);
    out.I32(p.mirror);
    for (std::int32_t v : p.viewport)
        out.I32(v);
    out.U32(static_cast<std::uint32_t>(p.bytes.size()));
    out.Bytes(p.bytes);
}

std::shared_ptr<const Picture> ReadPicture(ByteReader& in)
{
    auto p = std::make_shared<Picture>();
    if (!in.Text(p->sourceName, kMaxTextUnits) || !in.Text(p->serverFile, kMaxTextUnits))
        return nullptr;
    p->rotation = in.I32();
    p->mirror = in.I32();
    for (std::int32_t& v : p->viewport)
        v = in.I32();
    const std::uint32_t size = in.U32();
    const auto bytes = in.Bytes(size);
    if (!in.Ok())
        return nullptr;
    p->bytes.assign(bytes.begin(), bytes.end());
    return p;
}

void WriteOptionalPicture(ByteWriter& out, const std::shared_ptr<const Picture>& p)
{
    out.U8(p ? 1 : 0);
    if (p)
        WritePicture(out, *p);
}

bool ReadOptionalPicture(ByteReader& in, std::shared_ptr<const Picture>& p)
{
    p.reset();
    const std::uint8_t present = in.U8();
    if (!in.Ok() || present > 1)
        return false;
    if (!present)
        return true;
    p = ReadPicture(in);
    return p != nullptr;
}

template <typename Fill>
void Chunk(ByteWriter& out, std::uint32_t tag, Fill fill)
{
    out.U32(tag);
    const std::size_t at = out.Size();
    out.U32(0);
    fill(out);
    out.PatchU32(at, static_cast<std::uint32_t>(out.Size() - at - 4));
}

bool ReadArea(ByteReader& in, AreaState& area)
{
    if (!ReadFields(in, AreaFields(), &area.record))
        return false;
    const std::uint32_t count = in.U32();
    if (!in.Ok() || count > kMaxElements)
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        ElementState e;
        e.kind = in.I32();
        e.index = in.I32();
        if (!in.Text(e.text, kMaxTextUnits))
            return false;
        for (std::int32_t& v : e.layout)
            v = in.I32();
        area.elements.push_back(std::move(e));
    }
    if (!ReadOptionalPicture(in, area.picture))
        return false;
    area.sampleWhereabouts = in.I32();
    return in.Ok() && ValidateAreaRecord(area.record) == kOk;
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

LoadedCard::LoadedCard() { std::memset(&record, 0, sizeof record); }

LoadedCard::~LoadedCard() { FreeDocumentRecord(record); }

std::vector<std::uint8_t> SerializeCard(const Document& document, std::u16string_view originalPath)
{
    ByteWriter out;
    out.Bytes(kMagic);
    out.U32(kCardPayloadVersion);
    out.U32(0);
    Chunk(out, kDocChunk, [&](ByteWriter& w) { WriteFields(w, DocumentFields(), &document.Record()); });
    const DocumentPictures& pictures = document.Pictures();
    Chunk(out, kBackgroundChunk, [&](ByteWriter& w) { WriteOptionalPicture(w, pictures.background); });
    Chunk(out, kUnderlayChunk, [&](ByteWriter& w) {
        w.U8(pictures.underlayVisible ? 1 : 0);
        WriteOptionalPicture(w, pictures.underlay);
    });
    auto& doc = const_cast<Document&>(document);
    for (int i = 0; i < doc.AreaCount(); ++i) {
        const AreaState state = doc.AreaAt(i)->Capture();
        Chunk(out, kAreaChunk, [&](ByteWriter& w) {
            WriteFields(w, AreaFields(), &state.record);
            w.U32(static_cast<std::uint32_t>(state.elements.size()));
            for (const ElementState& e : state.elements) {
                w.I32(e.kind);
                w.I32(e.index);
                w.Text(e.text);
                for (std::int32_t v : e.layout)
                    w.I32(v);
            }
            WriteOptionalPicture(w, state.picture);
            w.I32(state.sampleWhereabouts);
        });
    }
    if (!originalPath.empty())
        Chunk(out, kOriginChunk, [&](ByteWriter& w) { w.Text(originalPath); });
    const std::uint32_t crc = Crc32(out.Data());
    Chunk(out, kEndChunk, [&](ByteWriter& w) { w.U32(crc); });
    return std::move(out.Data());
}

std::uint32_t ParseCard(std::span<const std::uint8_t> bytes, LoadedCard& out)
{
    ByteReader in(bytes);
    const auto magic = in.Bytes(sizeof kMagic);
    if (!in.Ok() || std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0)
        return kCardFileDamaged;
    const std::uint32_t version = in.U32();
    in.U32();  // flags
    if (!in.Ok() || version != kCardPayloadVersion)
        return kCardFileDamaged;
    bool haveDoc = false, haveEnd = false;
    while (in.Ok() && !in.AtEnd()) {
        const std::size_t chunkStart = bytes.size() - in.Remaining();
        const std::uint32_t tag = in.U32();
        const std::uint32_t size = in.U32();
        const auto body = in.Bytes(size);
        if (!in.Ok())
            return kCardFileDamaged;
        ByteReader sub(body);
        if (tag == kEndChunk) {
            if (sub.U32() != Crc32(bytes.first(chunkStart)) || !sub.AtEnd() || !in.AtEnd())
                return kCardFileDamaged;
            haveEnd = true;
        } else if (tag == kDocChunk) {
            if (haveDoc || !ReadFields(sub, DocumentFields(), &out.record))
                return kCardFileDamaged;
            haveDoc = true;
        } else if (tag == kAreaChunk) {
            if (out.areas.size() >= kMaxAreas)
                return kCardFileDamaged;
            AreaState area;
            if (!ReadArea(sub, area))
                return kCardFileDamaged;
            out.areas.push_back(std::move(area));
        } else if (tag == kBackgroundChunk) {
            if (!ReadOptionalPicture(sub, out.pictures.background))
                return kCardFileDamaged;
        } else if (tag == kUnderlayChunk) {
            const std::uint8_t visible = sub.U8();
            if (!sub.Ok() || visible > 1 || !ReadOptionalPicture(sub, out.pictures.underlay))
                return kCardFileDamaged;
            out.pictures.underlayVisible = visible != 0;
        } else if (tag == kOriginChunk) {
            if (!sub.Text(out.originalPath, kMaxTextUnits))
                return kCardFileDamaged;
        }
        // Unknown chunks of later versions are skipped.
    }
    if (!haveDoc || !haveEnd || (out.record.side != 0 && out.record.side != 1))
        return kCardFileDamaged;
    return kOk;
}

}  // namespace qn::pcx

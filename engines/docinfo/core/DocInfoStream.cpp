#include "docinfo/core/DocInfoStream.h"

#include "viewsupport/core/ByteOrder.h"

namespace qn::doc {

namespace {

// Texts longer than this are not ours: a damaged length must not allocate.
constexpr std::uint32_t kMaxTextUnits = 4096;

void WriteText(vda::ByteWriter& w, std::u16string_view text)
{
    const std::u16string_view cut = text.substr(0, kMaxTextUnits);
    w.U32(static_cast<std::uint32_t>(cut.size()));
    w.Utf16(cut);
}

bool ReadText(vda::ByteReader& r, std::u16string& out)
{
    const std::uint32_t units = r.U32();
    if (r.Failed() || units > kMaxTextUnits || units * 2ull > r.Remaining())
        return false;
    out = r.Utf16(units);
    return !r.Failed();
}

}  // namespace

std::vector<std::uint8_t> SerializeDocInfo(const DocInfoRecord& record)
{
    std::vector<std::uint8_t> out;
    vda::ByteWriter w(out);
    w.U32(kDocInfoVersion);
    w.U32(record.flags);
    WriteText(w, record.comment);
    WriteText(w, record.program);
    return out;
}

bool ParseDocInfo(std::span<const std::uint8_t> bytes, DocInfoRecord& out)
{
    vda::ByteReader r(bytes);
    const std::uint32_t version = r.U32();
    if (r.Failed() || version == 0 || version > kDocInfoVersion)
        return false;
    DocInfoRecord record;
    record.flags = r.U32();
    if (r.Failed() || !ReadText(r, record.comment) || !ReadText(r, record.program))
        return false;
    out = std::move(record);
    return true;
}

}  // namespace qn::doc

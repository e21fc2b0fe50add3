#include "docinfo/core/DocInfoStream.h"

#include "misc/core/ByteStream.h"

namespace qn::doc {

namespace {

// Texts longer than this are not ours: a damaged length must not allocate.
constexpr std::uint32_t kMaxTextUnits = 4096;

void WriteText(misc::ByteWriter& w, std::u16string_view text)
{
    w.Text(text.substr(0, kMaxTextUnits));
}

}  // namespace

std::vector<std::uint8_t> SerializeDocInfo(const DocInfoRecord& record)
{
    std::vector<std::uint8_t> out;
    misc::ByteWriter w(out);
    w.U32(kDocInfoVersion);
    w.U32(record.flags);
    WriteText(w, record.comment);
    WriteText(w, record.program);
    return out;
}

bool ParseDocInfo(std::span<const std::uint8_t> bytes, DocInfoRecord& out)
{
    misc::ByteReader r(bytes);
    const std::uint32_t version = r.U32();
    if (!r.Ok() || version == 0 || version > kDocInfoVersion)
        return false;
    DocInfoRecord record;
    record.flags = r.U32();
    if (!r.Ok() || !r.Text(record.comment, kMaxTextUnits) || !r.Text(record.program, kMaxTextUnits))
        return false;
    out = std::move(record);
    return true;
}

}  // namespace qn::doc

#include "uilib/bars/QxToolControlRecord.h"

#include "misc/core/ByteStream.h"
#include "uilib/bars/QxToolRecords.h"

namespace {
constexpr std::uint16_t kControlTag = 0x5443, kControlVersion = 0x0100;
constexpr size_t kControlHeader = 12, kControlFixed = 28;
}  // namespace

std::vector<std::uint8_t> WriteToolControlRecord(const ToolControlRecord& record) {
    const size_t length = RoundUp4(kControlFixed + 2 * record.className.size());
    std::vector<std::uint8_t> out(kControlHeader + length, 0);
    std::uint8_t* h = out.data();
    qn::misc::WriteLe32(h, static_cast<std::uint32_t>(kControlHeader));
    qn::misc::WriteLe32(h + 4, record.followsDocking);
    qn::misc::WriteLe32(h + 8, record.vertical);
    std::uint8_t* r = h + kControlHeader;
    qn::misc::WriteLe32(r, static_cast<std::uint32_t>(length));
    qn::misc::WriteLe16(r + 4, kControlTag);
    qn::misc::WriteLe16(r + 6, kControlVersion);
    qn::misc::WriteLe16(r + 8, record.index);
    qn::misc::WriteLe32(r + 10, record.childId);
    qn::misc::WriteLe32(r + 14, record.style);
    qn::misc::WriteLe32(r + 18, record.exStyle);
    qn::misc::WriteLe16(r + 22, record.width);
    qn::misc::WriteLe16(r + 24, record.height);
    qn::misc::WriteLe16(r + 26, static_cast<std::uint16_t>(record.className.size()));
    for (size_t i = 0; i < record.className.size(); ++i)
        qn::misc::WriteLe16(r + kControlFixed + 2 * i, static_cast<std::uint16_t>(record.className[i]));
    return out;
}

bool ReadToolControlRecord(const std::uint8_t* data, size_t size, ToolControlRecord& out) {
    if (!data || size < kControlHeader + kControlFixed || qn::misc::ReadLe32(data) != kControlHeader)
        return false;
    const std::uint8_t* r = data + kControlHeader;
    const size_t length = qn::misc::ReadLe32(r);
    const size_t nameLength = qn::misc::ReadLe16(r + 26);
    if (qn::misc::ReadLe16(r + 4) != kControlTag || length > size - kControlHeader ||
        kControlFixed + 2 * nameLength > length || nameLength == 0)
        return false;
    out.followsDocking = qn::misc::ReadLe32(data + 4);
    out.vertical = qn::misc::ReadLe32(data + 8);
    out.index = qn::misc::ReadLe16(r + 8);
    out.childId = qn::misc::ReadLe32(r + 10);
    out.style = qn::misc::ReadLe32(r + 14);
    out.exStyle = qn::misc::ReadLe32(r + 18);
    out.width = qn::misc::ReadLe16(r + 22);
    out.height = qn::misc::ReadLe16(r + 24);
    out.className.resize(nameLength);
    for (size_t i = 0; i < nameLength; ++i)
        out.className[i] = static_cast<wchar_t>(qn::misc::ReadLe16(r + kControlFixed + 2 * i));
    return true;
}

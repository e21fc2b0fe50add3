#include "card/LayoutDataHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "layout/core/PageExtent.h"

namespace {

struct FontPair {
    const wchar_t* connected;
    const wchar_t* plain;
};
constexpr FontPair kConnectedFonts[] = {
    {L"AR行楷連綿体L", L"AR行楷書体L"},
    {L"AR行楷連綿体H", L"AR行楷書体H"},
    {L"CRC&G流麗連綿体", L"CRC&G流麗行書体"},
    {L"AR祥南真筆行書連綿体M", L"AR祥南真筆行書体M"},
};

}  // namespace

bool SubstituteConnectedFont(const std::wstring& fontSpec, std::wstring& out) {
    const std::size_t comma = fontSpec.find(L',');
    const std::wstring name = fontSpec.substr(0, comma);
    for (const FontPair& pair : kConnectedFonts) {
        if (name == pair.connected) {
            out = pair.plain + (comma == std::wstring::npos ? std::wstring() : fontSpec.substr(comma));
            return true;
        }
    }
    return false;
}

std::size_t FindFirstBlank(const std::wstring& text) {
    const std::size_t at = text.find_first_of(L" \x3000");
    return at == std::wstring::npos ? text.size() : at;
}

bool SplitAtFirstBlank(const std::wstring& text, std::wstring& head, std::wstring& tail) {
    const std::size_t blank = FindFirstBlank(text);
    if (text.empty() || blank >= text.size() - 1) {
        head.clear();
        tail = text;
        return false;
    }
    head = text.substr(0, blank + 1);
    tail = text.substr(blank + 1);
    return true;
}

void AssignWideBuffer(PcxWideBuffer& buffer, const std::wstring& text) {
    std::free(buffer.text);
    buffer.text = nullptr;
    buffer.length = 0;
    if (text.empty())
        return;
    auto* copy = static_cast<PcxChar*>(std::malloc((text.size() + 1) * sizeof(PcxChar)));
    if (!copy)
        return;
    std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(PcxChar));
    buffer.text = copy;
    buffer.length = static_cast<std::int32_t>(text.size());
}

std::wstring WideBufferText(const PcxWideBuffer& buffer) {
    return buffer.text && buffer.length > 0 ? std::wstring(buffer.text, static_cast<std::size_t>(buffer.length))
                                            : std::wstring();
}

std::wstring EngineText(const PcxChar* text) { return text ? std::wstring(text) : std::wstring(); }

int FindAreaOfType(PCXDOC document, int type) {
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i)
        if (const PcxAreaRecord* r = PCX_GetAreaData(document, i); r && r->areaType == type)
            return i;
    return -1;
}

int CompareWideBuffers(const PcxWideBuffer& a, const PcxWideBuffer& b) {
    const std::int32_t la = a.text ? std::max(0, a.length) : 0;
    const std::int32_t lb = b.text ? std::max(0, b.length) : 0;
    if (la != lb)
        return 1;
    return la == 0 || std::memcmp(a.text, b.text, static_cast<std::size_t>(la) * sizeof(PcxChar)) == 0 ? 0 : 1;
}

void SplitHiLo(std::uint32_t value, std::uint16_t& high, std::uint16_t& low) {
    high = static_cast<std::uint16_t>(value >> 16);
    low = static_cast<std::uint16_t>(value & 0xFFFF);
}

std::uint32_t MakeHiLo(std::uint16_t low, std::uint16_t high) {
    return static_cast<std::uint32_t>(high) << 16 | low;
}

SIZE GetDocPaperSize(const PcxDocumentData& record) {
    if (record.labelWord == 1) {  // the custom-size word
        SIZE size{record.labelSize[0], record.labelSize[1]};
        if (record.paperOrientation == 1)
            std::swap(size.cx, size.cy);
        return size;
    }
    return SIZE{record.paperRect.right, record.paperRect.bottom};
}

PcxRect AddEnvelopeOffset(const PcxDocumentData& record, const PcxRect& rect) {
    const qn::pcx::PageOffset at = qn::pcx::CardOriginOnPage(record);
    return {rect.left + at.x, rect.top + at.y, rect.right + at.x, rect.bottom + at.y};
}

PcxRect RemoveEnvelopeOffset(const PcxDocumentData& record, const PcxRect& rect) {
    const qn::pcx::PageOffset at = qn::pcx::CardOriginOnPage(record);
    return {rect.left - at.x, rect.top - at.y, rect.right - at.x, rect.bottom - at.y};
}

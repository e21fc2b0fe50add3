#include "uilib/bars/QxToolRecords.h"

#include <span>

#include "misc/core/ByteStream.h"

namespace {

using qn::misc::ByteReader;
using qn::misc::ByteWriter;

constexpr std::uint16_t kItemTag = 0x4349, kButtonTag = 0x4342, kBarTag = 0x4352;
constexpr std::uint16_t kRecordVersion = 0x0100;
constexpr size_t kItemHeader = 28, kButtonHeader = 24, kBarSize = 70, kColourPart = 72;

std::u16string ToUtf16(const std::string& ansi) {
    if (ansi.empty())
        return {};
    const int n = ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(n), u'\0');
    ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), reinterpret_cast<wchar_t*>(out.data()), n);
    return out;
}

std::string ToAnsi(const std::u16string& wide) {
    if (wide.empty())
        return {};
    const auto* w = reinterpret_cast<const wchar_t*>(wide.data());
    const int n = ::WideCharToMultiByte(CP_ACP, 0, w, static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, w, static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::uint16_t Small(int value) { return static_cast<std::uint16_t>(value < 0 ? 0xFFFF : value); }
int Signed(std::uint16_t value) { return value == 0xFFFF ? -1 : value; }

void PadTo4(std::vector<std::uint8_t>& out, size_t start) {
    out.resize(start + RoundUp4(out.size() - start), 0);
}

}  // namespace

ToolResourceName ToolResourceName::From(LPCSTR resource) {
    ToolResourceName name;
    if (IS_INTRESOURCE(resource))
        name.id = static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(resource));
    else if (resource)
        name.name = resource;
    return name;
}

bool AppendToolItemRecord(const ToolItemRecord& record, std::vector<std::uint8_t>& out) {
    const size_t start = out.size();
    ByteWriter w(out);
    w.U32(RoundUp4(kItemHeader + record.extra.size()));
    w.U16(kItemTag);
    w.U16(kRecordVersion);
    w.U16(record.kind);
    w.U16(record.flags);
    w.U32(record.command);
    w.U32(record.userData);
    w.U16(record.width);
    w.U16(record.height);
    w.U32(static_cast<std::uint32_t>(record.extra.size()));
    w.Bytes(record.extra);
    PadTo4(out, start);
    if (record.kind != 2)
        return true;

    const size_t button = out.size();
    w.U32(0);  // patched below
    w.U16(kButtonTag);
    w.U16(kRecordVersion);
    w.U16(record.style);
    w.U16(record.state);
    w.U16(record.triggers);
    w.U16(record.markMode);
    w.U16(static_cast<std::uint16_t>(record.images.size()));
    w.U16(record.stripIndex);
    w.U16(static_cast<std::uint16_t>(record.stripSizes.size()));
    w.U16(record.textField);
    for (const SIZE& size : record.stripSizes) {
        w.U16(static_cast<std::uint16_t>(size.cx));
        w.U16(static_cast<std::uint16_t>(size.cy));
    }
    for (const ToolResourceName& image : record.images) {
        if (image.id) {
            w.U16(1);
            w.U32(image.id);
            continue;
        }
        const std::u16string name = ToUtf16(image.name);
        if (name.size() > 0xFFFF)
            return false;
        w.U16(0);
        w.U16(static_cast<std::uint16_t>(name.size()));
        w.Utf16(name);
    }
    if (record.textId) {
        w.U16(1);
        w.U32(record.textId);
    } else {
        if (record.text.size() > 0xFFFF)
            return false;
        w.U16(0);
        w.U16(static_cast<std::uint16_t>(record.text.size()));
        w.Utf16(std::u16string(record.text.begin(), record.text.end()));
    }
    PadTo4(out, button);
    w.PatchU32(button, static_cast<std::uint32_t>(out.size() - button));
    return true;
}

size_t ParseToolItemRecord(const std::uint8_t* data, size_t size, ToolItemRecord& out) {
    if (!data || size < kItemHeader)
        return 0;
    ByteReader r(std::span(data, size));
    const std::uint32_t length = r.U32();
    if (r.U16() != kItemTag)
        return 0;
    r.U16();  // version
    ToolItemRecord record;
    record.kind = r.U16();
    record.flags = r.U16();
    record.command = r.U32();
    record.userData = r.U32();
    record.width = r.U16();
    record.height = r.U16();
    const std::uint32_t extra = r.U32();
    if (length < kItemHeader || length > size || extra > length - kItemHeader)
        return 0;
    const auto extraBytes = r.Bytes(extra);
    record.extra.assign(extraBytes.begin(), extraBytes.end());
    if (record.kind == 1) {
        out = std::move(record);
        return length;
    }
    if (record.kind != 2 || size - length < kButtonHeader)
        return 0;

    ByteReader b(std::span(data + length, size - length));
    const std::uint32_t buttonLength = b.U32();
    if (b.U16() != kButtonTag || buttonLength < kButtonHeader || buttonLength > size - length)
        return 0;
    b = ByteReader(std::span(data + length, buttonLength));
    b.U32();
    b.U16();
    b.U16();
    record.style = b.U16();
    record.state = b.U16();
    record.triggers = b.U16();
    record.markMode = b.U16();
    const std::uint16_t names = b.U16();
    record.stripIndex = b.U16();
    const std::uint16_t sizes = b.U16();
    record.textField = b.U16();
    for (std::uint16_t i = 0; i < sizes && b.Ok(); ++i) {
        const LONG cx = b.U16();
        const LONG cy = b.U16();
        record.stripSizes.push_back({cx, cy});
    }
    for (std::uint16_t i = 0; i < names && b.Ok(); ++i) {
        ToolResourceName name;
        if (b.U16() == 1) {
            name.id = b.U32();
            if (!name.id)
                return 0;
        } else {
            name.name = ToAnsi(b.Utf16(b.U16()));
        }
        record.images.push_back(std::move(name));
    }
    if (b.U16() == 1) {
        record.textId = b.U32();
    } else {
        const std::u16string text = b.Utf16(b.U16());
        record.text.assign(text.begin(), text.end());
    }
    if (!b.Ok())
        return 0;
    out = std::move(record);
    return length + buttonLength;
}

void AppendToolBarRecord(const ToolBarRecord& record, std::vector<std::uint8_t>& out) {
    const size_t start = out.size();
    ByteWriter w(out);
    w.U32(RoundUp4(kBarSize + (record.hasColours ? kColourPart : 0)));
    w.U16(kBarTag);
    w.U16(record.version);
    w.U32(record.style);
    w.U16(record.count);
    w.U16(static_cast<std::uint16_t>(record.button.cx));
    w.U16(static_cast<std::uint16_t>(record.button.cy));
    w.U16(record.imageSetCount);
    w.U16(record.imageSet);
    w.U16(Small(record.spacing.cx));
    w.U16(Small(record.spacing.cy));
    w.U16(Small(record.groupGap.cx));
    w.U16(Small(record.groupGap.cy));
    w.U16(Small(record.arrowWidth));
    w.U16(Small(record.textMargins.left));
    w.U16(Small(record.textMargins.right));
    w.U16(Small(record.textMargins.top));
    w.U16(Small(record.textMargins.bottom));
    w.U32(record.dragAlt);
    w.U32(record.dragFamily);
    w.U16(record.frameEdges);
    w.U16(record.frameStyle);
    w.U16(static_cast<std::uint16_t>(record.frameMargins.left));
    w.U16(static_cast<std::uint16_t>(record.frameMargins.right));
    w.U16(static_cast<std::uint16_t>(record.frameMargins.top));
    w.U16(static_cast<std::uint16_t>(record.frameMargins.bottom));
    w.U16(Small(record.markSize));
    w.U16(record.dragThreshold);
    w.U16(record.holdDelay);
    w.U32(record.hasColours ? kColourPart : 0);
    if (record.hasColours) {
        w.U16(kColourPart);
        w.U16(1);
        w.U32(record.colourFlags);
        for (COLORREF colour : record.colours)
            w.U32(colour);
    }
    PadTo4(out, start);
}

size_t ParseToolBarRecord(const std::uint8_t* data, size_t size, ToolBarRecord& out) {
    if (!data || size < kBarSize)
        return 0;
    ByteReader r(std::span(data, size));
    const std::uint32_t length = r.U32();
    if (r.U16() != kBarTag || length < kBarSize || length > size)
        return 0;
    r = ByteReader(std::span(data, length));
    r.U32();
    r.U16();
    ToolBarRecord record;
    record.version = r.U16();
    record.style = r.U32();
    record.count = r.U16();
    record.button.cx = r.U16();
    record.button.cy = r.U16();
    record.imageSetCount = r.U16();
    record.imageSet = r.U16();
    record.spacing.cx = Signed(r.U16());
    record.spacing.cy = Signed(r.U16());
    record.groupGap.cx = Signed(r.U16());
    record.groupGap.cy = Signed(r.U16());
    record.arrowWidth = Signed(r.U16());
    record.textMargins.left = Signed(r.U16());
    record.textMargins.right = Signed(r.U16());
    record.textMargins.top = Signed(r.U16());
    record.textMargins.bottom = Signed(r.U16());
    record.dragAlt = r.U32();
    record.dragFamily = r.U32();
    record.frameEdges = r.U16();
    record.frameStyle = r.U16();
    record.frameMargins.left = r.U16();
    record.frameMargins.right = r.U16();
    record.frameMargins.top = r.U16();
    record.frameMargins.bottom = r.U16();
    record.markSize = Signed(r.U16());
    record.dragThreshold = r.U16();
    record.holdDelay = r.U16();
    const std::uint32_t colours = r.U32();
    // Colours only from the second version on, and only a whole colour part.
    if (record.version > 0x0100 && colours >= kColourPart && r.Remaining() >= kColourPart) {
        r.U16();
        r.U16();
        record.hasColours = true;
        record.colourFlags = r.U32();
        for (COLORREF& colour : record.colours)
            colour = r.U32();
    }
    if (!r.Ok())
        return 0;
    out = record;
    return length;
}

#include "filer/core/DialogStateRecord.h"

namespace filer {
namespace {

constexpr std::size_t kHeader = 96;
constexpr std::uint16_t kVersion = 3;
enum : std::uint16_t { kTag16 = 1, kTag32 = 2, kTagText = 3, kTagList = 4, kTagFlag = 5, kTagBlock = 6 };

class Writer {
public:
    Writer() : bytes(kHeader, 0) {}
    void U16(std::uint16_t v) { bytes.push_back(std::uint8_t(v)), bytes.push_back(std::uint8_t(v >> 8)); }
    void U32(std::uint32_t v) { U16(std::uint16_t(v)), U16(std::uint16_t(v >> 16)); }
    void Item16(std::int16_t v) { U16(kTag16), U16(2), U16(std::uint16_t(v)); }
    void Item32(std::uint16_t tag, std::uint32_t v) { U16(tag), U16(4), U32(v); }
    void Chars(const std::u16string& t)
    {
        for (char16_t c : t)
            U16(c);
        U16(0);
    }
    void Text(const std::u16string& t)
    {
        U16(kTagText);
        U16(t.empty() ? 0 : std::uint16_t((t.size() + 1) * 2));
        if (!t.empty())
            Chars(t);
    }
    void List(const std::vector<std::u16string>& list)
    {
        std::size_t total = 0;
        for (const auto& t : list)
            total += 2 + (t.size() + 1) * 2;
        U16(kTagList), U16(std::uint16_t(total)), U16(std::uint16_t(list.size()));
        for (const auto& t : list) {
            U16(std::uint16_t((t.size() + 1) * 2));
            Chars(t);
        }
    }
    void Block(const std::vector<std::uint8_t>& b)
    {
        U16(kTagBlock), U16(std::uint16_t(b.size()));
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    std::vector<std::uint8_t> bytes;
};

class Reader {
public:
    Reader(const std::uint8_t* d, std::size_t n) : data(d), size(n), at(kHeader) {}
    bool U16(std::uint16_t& v)
    {
        if (at + 2 > size)
            return false;
        v = std::uint16_t(data[at] | data[at + 1] << 8);
        at += 2;
        return true;
    }
    bool U32(std::uint32_t& v)
    {
        std::uint16_t lo = 0, hi = 0;
        if (!U16(lo) || !U16(hi))
            return false;
        v = lo | std::uint32_t(hi) << 16;
        return true;
    }
    bool Head(std::uint16_t& length)
    {
        std::uint16_t tag = 0;
        return U16(tag) && U16(length);
    }
    bool Chars(std::size_t bytes, std::u16string& t)
    {
        if (bytes % 2 || at + bytes > size)
            return false;
        t.clear();
        for (std::size_t i = 0; i < bytes / 2; ++i) {
            std::uint16_t c = 0;
            U16(c);
            t += char16_t(c);
        }
        while (!t.empty() && t.back() == u'\0')
            t.pop_back();
        return true;
    }
    bool Value16(std::int16_t& v)
    {
        std::uint16_t length = 0, x = 0;
        if (!Head(length) || length != 2 || !U16(x))
            return false;
        v = std::int16_t(x);
        return true;
    }
    bool Value32(std::uint32_t& v)
    {
        std::uint16_t length = 0;
        return Head(length) && length == 4 && U32(v);
    }
    bool Text(std::u16string& t)
    {
        std::uint16_t length = 0;
        if (!Head(length))
            return false;
        if (length < 2) {
            t.clear();
            at += length;
            return at <= size;
        }
        return Chars(length, t);
    }
    bool List(std::vector<std::u16string>& list)
    {
        std::uint16_t length = 0, count = 0;
        if (!Head(length) || !U16(count))
            return false;
        list.clear();
        for (std::uint16_t i = 0; i < count; ++i) {
            std::uint16_t bytes = 0;
            std::u16string t;
            if (!U16(bytes) || !Chars(bytes, t))
                return false;
            list.push_back(std::move(t));
        }
        return true;
    }
    bool Block(std::vector<std::uint8_t>& b)
    {
        std::uint16_t length = 0;
        if (!Head(length) || at + length > size)
            return false;
        b.assign(data + at, data + at + length);
        at += length;
        return true;
    }
    const std::uint8_t* data;
    std::size_t size, at;
};

}  // namespace

std::vector<std::uint8_t> WriteDialogState(const DialogState& s)
{
    Writer w;
    w.Text(s.folder);
    w.Item16(s.treeShown);
    w.Item16(s.viewMode);
    w.Text(s.userType);
    w.List(s.names);
    w.Text(s.typeText);
    for (std::int32_t v : {s.left, s.top, s.width, s.height})
        w.Item32(kTag32, std::uint32_t(v));
    w.Item32(kTagFlag, s.menuShown);
    w.Item32(kTagFlag, s.statusShown);
    w.Item32(kTagFlag, s.searchShown);
    w.List(s.searchTexts);
    w.Block(s.location);
    const std::size_t length = w.bytes.size() - 2;
    w.bytes[0] = std::uint8_t(length), w.bytes[1] = std::uint8_t(length >> 8);
    w.bytes[2] = std::uint8_t(kVersion), w.bytes[3] = 0;
    return w.bytes;
}

bool ReadDialogState(const std::uint8_t* data, std::size_t size, std::uint32_t mask, DialogState& state)
{
    if (!data || size < kHeader)
        return false;
    const std::uint16_t version = std::uint16_t(data[2] | data[3] << 8);
    if (version < 1 || version > kVersion)
        return false;
    Reader r(data, size);
    DialogState s = state;
    DialogState read;
    std::uint32_t rect[4] = {};
    if (!r.Text(read.folder) || !r.Value16(read.treeShown) || !r.Value16(read.viewMode) || !r.Text(read.userType) ||
        !r.List(read.names) || !r.Text(read.typeText))
        return false;
    for (std::uint32_t& v : rect)
        if (!r.Value32(v))
            return false;
    auto take = [&](std::uint32_t bit, auto& to, const auto& from) {
        if (mask & bit)
            to = from;
    };
    take(kStateFolder, s.folder, read.folder);
    take(kStateTree, s.treeShown, read.treeShown);
    take(kStateView, s.viewMode, read.viewMode);
    take(kStateUserType, s.userType, read.userType);
    take(kStateNames, s.names, read.names);
    take(kStateTypeText, s.typeText, read.typeText);
    if (mask & kStateRect) {
        s.left = std::int32_t(rect[0]), s.top = std::int32_t(rect[1]);
        s.width = std::int32_t(rect[2]), s.height = std::int32_t(rect[3]);
    }
    if (version >= 2) {
        if (!r.Value32(read.menuShown) || !r.Value32(read.statusShown) || !r.Value32(read.searchShown) ||
            !r.List(read.searchTexts))
            return false;
        take(kStateMenu, s.menuShown, read.menuShown);
        take(kStateStatus, s.statusShown, read.statusShown);
        take(kStateSearch, s.searchShown, read.searchShown);
        take(kStateSearchTexts, s.searchTexts, read.searchTexts);
    }
    if (version >= 3) {
        if (!r.Block(read.location))
            return false;
        take(kStateLocation, s.location, read.location);
    }
    state = std::move(s);
    return true;
}

}  // namespace filer

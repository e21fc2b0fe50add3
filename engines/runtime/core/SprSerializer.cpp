#include "runtime/core/SprSerializer.h"

#include <cstring>
#include <string>
#include <utility>

#include "runtime/core/SprArray.h"
#include "runtime/core/SprException.h"

namespace qn::spr {
namespace {

constexpr char kMagic[4] = {'S', 'P', 'R', '1'};
constexpr int kMaxDepth = 64;

enum : std::uint8_t { kKeyInt = 0, kKeyName = 1 };

class Writer {
public:
    void Byte(std::uint8_t b) { out_.push_back(b); }
    void U16(std::uint16_t v) {
        Byte(static_cast<std::uint8_t>(v));
        Byte(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void U64(std::uint64_t v) {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    void Text(std::u16string_view t) {
        U32(static_cast<std::uint32_t>(t.size()));
        for (char16_t ch : t) {
            U16(ch);
        }
    }
    void Bytes(const void* p, std::size_t n) {
        // resize and copy: GCC 12 at -O3 misreads insert() into an empty vector
        if (n == 0) {
            return;
        }
        const std::size_t at = out_.size();
        out_.resize(at + n);
        std::memcpy(out_.data() + at, p, n);
    }
    std::vector<std::uint8_t>& Out() { return out_; }

private:
    std::vector<std::uint8_t> out_;
};

void WriteValue(Writer& w, const CSprData& value, int depth) {
    if (depth > kMaxDepth) {
        RaiseTypeError("Serialize");
    }
    const CSprData& v = value;
    const std::uint32_t tag = v.Tag();
    switch (tag) {
    case kTagBool:
    case kTagLong:
    case kTagDate:
    case kTagTime:
        w.Byte(static_cast<std::uint8_t>(tag));
        w.U32(v.u.w[0]);
        break;
    case kTagChar:
        w.Byte(static_cast<std::uint8_t>(tag));
        w.Byte(static_cast<std::uint8_t>(v.u.c));
        break;
    case kTagShort:
        w.Byte(static_cast<std::uint8_t>(tag));
        w.U16(static_cast<std::uint16_t>(v.u.s));
        break;
    case kTagFloat: {
        std::uint32_t bits;
        std::memcpy(&bits, &v.u.f, sizeof bits);
        w.Byte(static_cast<std::uint8_t>(tag));
        w.U32(bits);
        break;
    }
    case kTagDouble: {
        std::uint64_t bits;
        std::memcpy(&bits, &v.u.d, sizeof bits);
        w.Byte(static_cast<std::uint8_t>(tag));
        w.U64(bits);
        break;
    }
    case kTagCurrency:
    case kTagFixed:
        w.Byte(static_cast<std::uint8_t>(tag));
        w.U64(static_cast<std::uint64_t>(v.u.i64));
        break;
    case kTagDateTime:
    case kTagInterval:
        w.Byte(static_cast<std::uint8_t>(tag));
        w.U32(v.u.w[0]);
        w.U32(v.u.w[1]);
        break;
    case kTagString:
        w.Byte(static_cast<std::uint8_t>(tag));
        w.Text(v.TextView());
        break;
    case kTagBinary:
        w.Byte(static_cast<std::uint8_t>(tag));
        w.U32(v.u.bin.data ? v.u.bin.size : 0);
        if (v.u.bin.data) {
            w.Bytes(v.u.bin.data, v.u.bin.size);
        }
        break;
    case kTagFixedArray: {
        const std::int32_t n = v.Count();
        w.Byte(static_cast<std::uint8_t>(tag));
        w.U32(static_cast<std::uint32_t>(n));
        for (std::int32_t i = 1; i <= n; ++i) {
            WriteValue(w, *v.Find(i), depth + 1);
        }
        break;
    }
    case kTagAssoc: {
        w.Byte(static_cast<std::uint8_t>(tag));
        const Assoc* a = v.u.assoc;
        w.U32(a ? static_cast<std::uint32_t>(a->Size()) : 0);
        for (std::size_t i = 0; a && i < a->Size(); ++i) {
            const Key& key = a->KeyAt(i);
            if (key.isName) {
                w.Byte(kKeyName);
                w.Text(key.name);
            } else {
                w.Byte(kKeyInt);
                w.U32(static_cast<std::uint32_t>(key.n));
            }
            WriteValue(w, a->ValueAt(i), depth + 1);
        }
        break;
    }
    default:   // NIL, undefined, objects, references
        w.Byte(kTagNil);
        break;
    }
}

class Reader {
public:
    Reader(const void* block, std::size_t size) : p_(static_cast<const std::uint8_t*>(block)), size_(size) {}

    std::size_t Consumed() const { return pos_; }
    void Need(std::size_t n) {
        if (!p_ || n > size_ - pos_) {
            RaisePastEnd("Deserialize");
        }
    }
    std::uint8_t Byte() {
        Need(1);
        return p_[pos_++];
    }
    std::uint16_t U16() {
        Need(2);
        const std::uint16_t v = static_cast<std::uint16_t>(p_[pos_] | (p_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::uint32_t U32() {
        const std::uint32_t lo = U16();
        return lo | (static_cast<std::uint32_t>(U16()) << 16);
    }
    std::uint64_t U64() {
        const std::uint64_t lo = U32();
        return lo | (static_cast<std::uint64_t>(U32()) << 32);
    }
    std::u16string Text() {
        const std::uint32_t n = U32();
        Need(static_cast<std::size_t>(n) * 2);
        std::u16string t(n, u'\0');
        for (std::uint32_t i = 0; i < n; ++i) {
            t[i] = U16();
        }
        return t;
    }
    const std::uint8_t* Bytes(std::size_t n) {
        Need(n);
        const std::uint8_t* at = p_ + pos_;
        pos_ += n;
        return at;
    }
    // A count of elements each at least minBytes long must fit what is left.
    std::uint32_t Count(std::size_t minBytes) {
        const std::uint32_t n = U32();
        Need(static_cast<std::size_t>(n) * minBytes);
        return n;
    }

private:
    const std::uint8_t* p_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

void ReadValue(Reader& r, CSprData& out, int depth) {
    if (depth > kMaxDepth) {
        RaiseTypeError("Deserialize");
    }
    const std::uint8_t tag = r.Byte();
    switch (tag) {
    case kTagNil:
        out.SetNil();
        break;
    case kTagBool:
    case kTagLong:
    case kTagDate:
    case kTagTime:
        out.header = tag == kTagBool ? kHeaderBool
                     : tag == kTagLong ? kHeaderLong
                     : tag == kTagDate ? kHeaderDate
                                       : kHeaderTime;
        out.u.w[0] = r.U32();
        break;
    case kTagChar:
        out.SetChar(static_cast<std::int8_t>(r.Byte()));
        break;
    case kTagShort:
        out.header = kHeaderShort;
        out.u.s = static_cast<std::int16_t>(r.U16());
        break;
    case kTagFloat: {
        const std::uint32_t bits = r.U32();
        out.header = kHeaderFloat;
        std::memcpy(&out.u.f, &bits, sizeof bits);
        break;
    }
    case kTagDouble: {
        const std::uint64_t bits = r.U64();
        out.header = kHeaderDouble;
        std::memcpy(&out.u.d, &bits, sizeof bits);
        break;
    }
    case kTagCurrency:
    case kTagFixed:
        out.header = tag == kTagFixed ? kHeaderFixed : kHeaderCurrency;
        out.u.i64 = static_cast<std::int64_t>(r.U64());
        break;
    case kTagDateTime:
    case kTagInterval:
        out.header = tag;
        out.u.w[0] = r.U32();
        out.u.w[1] = r.U32();
        break;
    case kTagString:
        out.SetText(r.Text());
        break;
    case kTagBinary: {
        const std::uint32_t n = r.U32();
        out.SetBinary(r.Bytes(n), n);
        break;
    }
    case kTagFixedArray: {
        const std::uint32_t n = r.Count(1);
        Array& arr = out.MakeFixedArray(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            ReadValue(r, arr.items[i], depth + 1);
        }
        break;
    }
    case kTagAssoc: {
        const std::uint32_t n = r.Count(6);
        Assoc& assoc = out.MakeAssoc();
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint8_t kind = r.Byte();
            Key key;
            if (kind == kKeyInt) {
                key = Key::Int(static_cast<std::int32_t>(r.U32()));
            } else if (kind == kKeyName) {
                key = Key::Name(r.Text());
            } else {
                RaiseTypeError("Deserialize");
            }
            if (assoc.Find(key)) {
                RaiseTypeError("Deserialize");   // a key twice: not something we wrote
            }
            ReadValue(r, assoc.Insert(key), depth + 1);
        }
        break;
    }
    default:
        RaiseTypeError("Deserialize");
    }
}

}  // namespace

std::vector<std::uint8_t> Serialize(const CSprData& v) {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    WriteValue(w, v.Deref(), 0);
    return std::move(w.Out());
}

std::size_t SerializedSize(const CSprData* v) { return v ? Serialize(*v).size() : 0; }

std::size_t Serialize(void* buffer, std::size_t size, const CSprData* v) {
    if (!v) {
        return 0;
    }
    const std::vector<std::uint8_t> bytes = Serialize(*v);
    if (!buffer || size < bytes.size()) {
        return 0;
    }
    std::memcpy(buffer, bytes.data(), bytes.size());
    return bytes.size();
}

std::size_t Deserialize(CSprData* out, const void* block, std::size_t size) {
    if (!out) {
        RaiseNullObject("Deserialize");
    }
    out->Release();
    Reader r(block, size);
    const std::uint8_t* magic = r.Bytes(sizeof kMagic);
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        RaiseTypeError("Deserialize");
    }
    CSprData value;
    ReadValue(r, value, 0);
    *out = std::move(value);
    return r.Consumed();
}

}  // namespace qn::spr

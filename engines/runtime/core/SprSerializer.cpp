/*
 * Turns a value tree into a flat byte block and back. Serialize writes the magic, follows a
 * reference at the top and lets WriteValue recurse through lists and records; Deserialize checks
 * the magic and lets ReadValue rebuild the tree through a Reader that raises when the input falls
 * short. The two switches must stay in step: a tag's payload is read with the widths and order it
 * was written in. Both directions share one depth limit, so nesting that can be written can also
 * be read.
 */
#include "runtime/core/SprSerializer.h"

#include <cstring>
#include <string>
#include <utility>

#include "misc/core/ByteStream.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprException.h"

namespace qn::spr {
namespace {

constexpr char kMagic[4] = {'S', 'P', 'R', '1'};
// Bounds the recursion. The outermost value has depth 0, so a value inside 64 nested containers is
// accepted and one at depth 65 raises a type error.
constexpr int kMaxDepth = 64;

enum : std::uint8_t { kKeyInt = 0, kKeyName = 1 };

using qn::misc::ByteWriter;

void WriteValue(ByteWriter& w, const CSprData& value, int depth) {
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
        w.U8(static_cast<std::uint8_t>(tag));
        // The four types share one 32-bit payload, so a long takes 5 bytes with its tag.
        w.U32(v.u.w[0]);
        break;
    case kTagChar:
        w.U8(static_cast<std::uint8_t>(tag));
        w.U8(static_cast<std::uint8_t>(v.u.c));
        break;
    case kTagShort:
        w.U8(static_cast<std::uint8_t>(tag));
        w.U16(static_cast<std::uint16_t>(v.u.s));
        break;
    case kTagFloat: {
        std::uint32_t bits;
        std::memcpy(&bits, &v.u.f, sizeof bits);
        w.U8(static_cast<std::uint8_t>(tag));
        w.U32(bits);
        break;
    }
    case kTagDouble: {
        std::uint64_t bits;
        // Copies the bit pattern without converting it, so -0.0 keeps its sign.
        std::memcpy(&bits, &v.u.d, sizeof bits);
        w.U8(static_cast<std::uint8_t>(tag));
        w.U64(bits);
        break;
    }
    case kTagCurrency:
    case kTagFixed:
        w.U8(static_cast<std::uint8_t>(tag));
        w.U64(static_cast<std::uint64_t>(v.u.i64));
        break;
    case kTagDateTime:
    case kTagInterval:
        w.U8(static_cast<std::uint8_t>(tag));
        w.U32(v.u.w[0]);
        w.U32(v.u.w[1]);
        break;
    case kTagString:
        w.U8(static_cast<std::uint8_t>(tag));
        w.Text(v.TextView());
        break;
    case kTagBinary:
        w.U8(static_cast<std::uint8_t>(tag));
        // Null data is written as length 0 whatever size says, so the length matches the bytes
        // that follow.
        w.U32(v.u.bin.data ? v.u.bin.size : 0);
        if (v.u.bin.data) {
            w.Bytes({static_cast<const std::uint8_t*>(v.u.bin.data), v.u.bin.size});
        }
        break;
    case kTagFixedArray: {
        const std::int32_t n = v.Count();
        w.U8(static_cast<std::uint8_t>(tag));
        w.U32(static_cast<std::uint32_t>(n));
        // Find is asked from 1 up, while the reader fills items from 0: what Find(1) gives here
        // comes back in items[0].
        for (std::int32_t i = 1; i <= n; ++i) {
            WriteValue(w, *v.Find(i), depth + 1);
        }
        break;
    }
    case kTagAssoc: {
        w.U8(static_cast<std::uint8_t>(tag));
        const Assoc* a = v.u.assoc;
        // A null record is written with count 0 and comes back as an empty record.
        w.U32(a ? static_cast<std::uint32_t>(a->Size()) : 0);
        for (std::size_t i = 0; a && i < a->Size(); ++i) {
            const Key& key = a->KeyAt(i);
            if (key.isName) {
                w.U8(kKeyName);
                w.Text(key.name);
            } else {
                w.U8(kKeyInt);
                // Negative keys keep their bits: -1 is written as 0xFFFFFFFF and cast back to -1
                // on reading.
                w.U32(static_cast<std::uint32_t>(key.n));
            }
            WriteValue(w, a->ValueAt(i), depth + 1);
        }
        break;
    }
    // A reference inside a list or record also lands here, since only the outermost value is
    // dereferenced. Writing NIL keeps the position filled, so the container's count still holds.
    default:   // NIL, undefined, objects, references
        w.U8(kTagNil);
        break;
    }
}

// Reads the value stream; a read past the end raises.
class Reader {
public:
    // A null block becomes an empty span whatever size says, so the first read raises instead of
    // touching memory.
    Reader(const void* block, std::size_t size)
        : in_(block ? std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(block), size)
                    : std::span<const std::uint8_t>())
    {
    }

    std::size_t Consumed() const { return in_.Position(); }
    std::uint8_t Byte() { return Checked(in_.U8()); }
    std::uint16_t U16() { return Checked(in_.U16()); }
    std::uint32_t U32() { return Checked(in_.U32()); }
    std::uint64_t U64() { return Checked(in_.U64()); }
    std::u16string Text() {
        std::u16string t;
        in_.Text(t);
        return Checked(std::move(t));
    }
    const std::uint8_t* Bytes(std::size_t n) { return Checked(in_.Bytes(n)).data(); }
    // A count of elements each at least minBytes long must fit what is left.
    std::uint32_t Count(std::size_t minBytes) {
        const std::uint32_t n = U32();
        // Dividing avoids the overflow that n * minBytes could have, and the check runs before the
        // caller makes room for n elements. With 20 bytes left and minBytes 6, 20 / 6 is 3, so a
        // count of 4 raises.
        if (n > in_.Remaining() / minBytes) {
            RaisePastEnd("Deserialize");
        }
        return n;
    }

private:
    // The read has already taken place when this runs; if it failed, the value is dropped by the
    // raise and the caller does not see it.
    template <typename T>
    T Checked(T value) {
        if (!in_.Ok()) {
            RaisePastEnd("Deserialize");
        }
        return value;
    }

    qn::misc::ByteReader in_;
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
        // Bytes is evaluated before SetBinary is entered, so a length beyond the block raises
        // before out changes.
        out.SetBinary(r.Bytes(n), n);
        break;
    }
    case kTagFixedArray: {
        // An element takes at least its tag byte, hence a minimum of 1.
        const std::uint32_t n = r.Count(1);
        Array& arr = out.MakeFixedArray(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            ReadValue(r, arr.items[i], depth + 1);
        }
        break;
    }
    case kTagAssoc: {
        // The shortest entry with an integer key takes 6 bytes: 1 for the kind, 4 for the key and
        // 1 for the value's tag.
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
    std::vector<std::uint8_t> bytes;
    ByteWriter w(bytes);
    w.Bytes({reinterpret_cast<const std::uint8_t*>(kMagic), sizeof kMagic});
    WriteValue(w, v.Deref(), 0);
    return bytes;
}

// Runs the whole serialisation to measure it, so it costs as much as writing and can raise too. A
// NIL gives 5: four magic bytes and a tag.
std::size_t SerializedSize(const CSprData* v) { return v ? Serialize(*v).size() : 0; }

// A null value or buffer also answers 0, which cannot be mistaken for a length because a block has
// at least 5 bytes. The bytes are built aside first, so a buffer that is too small stays
// untouched.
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
    // Emptied before any read, so a raise further down leaves out empty. For the same reason the
    // tree is built in a local value and moved in only when complete.
    out->Release();
    Reader r(block, size);
    const std::uint8_t* magic = r.Bytes(sizeof kMagic);
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        RaiseTypeError("Deserialize");
    }
    CSprData value;
    ReadValue(r, value, 0);
    *out = std::move(value);
    // Counts the magic as well: a NIL followed by other data returns 5.
    return r.Consumed();
}

}  // namespace qn::spr

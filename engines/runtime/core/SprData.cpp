/*
 * Builds, copies, converts and frees tagged values whose header word says both what the payload is
 * and who must free it. The setters release the held value and then write header and payload
 * together, so the two must stay in step. Readers and conversions first follow references through
 * Deref and then switch on the tag; text output instead goes through a table indexed by tag.
 * ReleaseValue is the one place that frees payloads, and it acts on the owned bit alone.
 * Operations that allocate or convert build the new value first and replace the old one last.
 */
#include "runtime/core/SprData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "misc/core/Text.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprException.h"

using namespace qn::spr;

namespace {

// Only the address of this byte matters: it stands for a null interface and is compared against,
// not read.
char g_nullObject;

// Bit 23 decides which union member is live: a TextBuf when set, the caller's zero-terminated
// characters when clear. Reading the wrong one would treat characters as a buffer object. A null
// pointer in either form gives an empty view. The view borrows the storage, so it must not be used
// after the value is released or changed.
std::u16string_view TextOf(const CSprData& v) noexcept {
    if (v.header & kHeapKindBit) {
        return v.u.text ? v.u.text->view() : std::u16string_view();
    }
    return v.u.chars ? std::u16string_view(v.u.chars) : std::u16string_view();
}

std::u16string AsciiToU16(const char* s) {
    std::u16string out;
    for (; *s; ++s) {
        // The step through unsigned char keeps a byte of 0x80 or above from being sign-extended
        // into 0xFFxx where char is signed.
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*s)));
    }
    return out;
}

// Plain ASCII form of a text for number parsing; false when it holds anything else.
bool NarrowAscii(std::u16string_view text, std::string& out) {
    out.clear();
    for (char16_t ch : text) {
        if (ch >= 0x80 || ch == 0) {
            return false;
        }
        out.push_back(static_cast<char>(ch));
    }
    // Outer spaces and tabs are trimmed here. Blank text succeeds with an empty result, which both
    // number parsers then read as zero.
    const auto first = out.find_first_not_of(" \t");
    if (first == std::string::npos) {
        out.clear();
        return true;
    }
    out = out.substr(first, out.find_last_not_of(" \t") - first + 1);
    return true;
}

// Accepts an optional sign followed by decimal digits. Empty or blank text is 0, a lone sign or a
// foreign character is a type error, and a number outside 32 bits is a range error.
std::int32_t ParseInt(std::u16string_view text) {
    std::string s;
    if (!NarrowAscii(text, s)) {
        RaiseTypeError("ToInt32");
    }
    if (s.empty()) {
        return 0;
    }
    std::size_t i = 0;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        i = 1;
    }
    if (i == s.size()) {
        RaiseTypeError("ToInt32");
    }
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') {
            RaiseTypeError("ToInt32");
        }
        value = value * 10 + (s[i] - '0');
        // Stopping just above 2^32 keeps the accumulator far from 64-bit overflow however long the
        // digit string is. The exact limit is tested after the sign is applied, so "-2147483648"
        // is accepted while "2147483648" passes this test and is refused below.
        if (value > std::int64_t{1} << 32) {
            RaiseRangeError("ToInt32");
        }
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        RaiseRangeError("ToInt32");
    }
    return static_cast<std::int32_t>(value);
}

double ParseDouble(std::u16string_view text) {
    std::string s;
    if (!NarrowAscii(text, s)) {
        RaiseTypeError("ToDouble");
    }
    if (s.empty()) {
        return 0.0;
    }
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so the end pointer must reach the end of
    // the text; "1.5x" leaves it at the x and raises.
    if (end != s.c_str() + s.size()) {
        RaiseTypeError("ToDouble");
    }
    return d;
}

std::int32_t DoubleToInt(double d) {
    // The bounds lie one past the 32-bit range and are exclusive because the cast truncates toward
    // zero: 2147483647.9 becomes 2147483647 and -2147483648.9 becomes -2147483648. The check has
    // to come before the cast, which is undefined for values that do not fit.
    if (!(d > -2147483649.0 && d < 2147483648.0)) {   // also catches NaN
        RaiseRangeError("ToInt32");
    }
    return static_cast<std::int32_t>(d);
}

// "YYYY/MM/DD" (also with one-digit month and day); false otherwise.
bool ParseDateText(std::u16string_view text, std::uint32_t& packed) {
    std::string s;
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The trailing %c is there to detect leftovers: "2024/3/5" fills three fields, while
    // "2024/3/5x" fills four and is rejected. The first form packs to 0x07E80305.
    if (!NarrowAscii(text, s) || std::sscanf(s.c_str(), "%d/%d/%d%c", &y, &m, &d, &tail) != 3) {
        return false;
    }
    if (y < 0 || y > 0xFFFF || m < 1 || m > 12 || d < 1 || d > 31) {
        return false;
    }
    packed = PackDate(y, m, d);
    return true;
}

void SetOwnedText(CSprString* out, const std::string& ascii) { out->Assign(AsciiToU16(ascii.c_str())); }

using qn::misc::FormatText;

std::string DateText(std::uint32_t packed) {
    return FormatText("%04d/%02d/%02d", DateYear(packed), DateMonth(packed), DateDay(packed));
}
// Hours sit in bits 16-31, minutes in bits 8-15 and seconds in bits 0-7, so 0x000C1E05 prints as
// "12:30:05".
std::string TimeText(std::uint32_t packed) {
    return FormatText("%02u:%02u:%02u", (packed >> 16) & 0xFFFF, (packed >> 8) & 0xFF, packed & 0xFF);
}
// Currency and fixed point carry four decimals; trailing zeros are dropped.
std::string ScaledText(std::int64_t v) {
    const bool negative = v < 0;
    // Negating as unsigned gives the right magnitude even for the smallest 64-bit value, whose
    // signed negation would overflow.
    const std::uint64_t a = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    std::string s = FormatText("%s%llu", negative ? "-" : "", static_cast<unsigned long long>(a / 10000));
    unsigned frac = static_cast<unsigned>(a % 10000);
    if (frac) {
        // The fraction is padded to four digits before its zeros are trimmed, otherwise leading
        // zeros would be lost. For -12500 the whole part is "-1" and "2500" trims to "25", giving
        // "-1.25"; for 500 "0500" trims to "05", giving "0.05".
        std::string f = FormatText("%04u", frac);
        f.erase(f.find_last_not_of('0') + 1);
        s += "." + f;
    }
    return s;
}

void TextOfBool(const CSprData* v, CSprString* out) { SetOwnedText(out, v->u.l ? "1" : "0"); }
void TextOfChar(const CSprData* v, CSprString* out) { SetOwnedText(out, FormatText("%d", v->u.c)); }
void TextOfShort(const CSprData* v, CSprString* out) { SetOwnedText(out, FormatText("%d", v->u.s)); }
void TextOfLong(const CSprData* v, CSprString* out) { SetOwnedText(out, FormatText("%ld", static_cast<long>(v->u.l))); }
void TextOfFloat(const CSprData* v, CSprString* out) { SetOwnedText(out, FormatText("%g", static_cast<double>(v->u.f))); }
void TextOfDouble(const CSprData* v, CSprString* out) { SetOwnedText(out, FormatText("%g", v->u.d)); }
void TextOfScaled(const CSprData* v, CSprString* out) { SetOwnedText(out, ScaledText(v->u.i64)); }
void TextOfDate(const CSprData* v, CSprString* out) { SetOwnedText(out, DateText(v->u.w[0])); }
void TextOfTime(const CSprData* v, CSprString* out) { SetOwnedText(out, TimeText(v->u.w[0])); }
void TextOfDateTime(const CSprData* v, CSprString* out) {
    SetOwnedText(out, DateText(v->u.w[0]) + " " + TimeText(v->u.w[1]));
}
void TextOfText(const CSprData* v, CSprString* out) { out->Assign(TextOf(*v)); }
void TextOfReference(const CSprData* v, CSprString* out) {
    if (v->u.ref.target && v->u.ref.target != v) {
        ToText(v->u.ref.target, out);
    } else {
        out->Release();
    }
}

// The copy constructor makes the deep, owned copy, and the move puts it in place of the borrowed
// pointer. The move's release frees nothing of the caller's, because Resolve only gets here when
// the owned bit is clear.
void ResolveHeap(CSprData* v) {
    CSprData copy(*v);
    *v = std::move(copy);
}

// A deep copy of heap data; scalars, references and the shared null object copy bitwise.
void CopyValue(CSprData& dst, const CSprData& src) {
    dst.header = src.header;
    dst.pad = 0;
    dst.u = src.u;
    switch (src.Tag()) {
    case kTagString: {
        const std::u16string_view text = TextOf(src);
        // Empty text points at the shared empty buffer with a borrowed header, so no allocation is
        // made and the shared buffer is not freed.
        if (text.empty()) {
            dst.header = kHeaderTextBorrowed;
            dst.u = CSprData::Payload{};
            dst.u.text = SharedEmptyText();
        } else {
            dst.u = CSprData::Payload{};
            dst.u.text = MakeTextBuf(text);
            dst.header = kHeaderTextOwned;
        }
        break;
    }
    case kTagBinary: {
        // The size already came across with the bitwise payload copy, so only the data pointer
        // needs replacing.
        const BinaryRecord rec{0, src.u.bin.size, src.u.bin.data};
        dst.u.bin.data = CopyBinary(&rec);
        dst.header = kHeaderBinaryOwned;
        break;
    }
    case kTagObject:
    case kTagNamedObject:
    case kTagUnknown:
        // A reference is added only when the copy carries the owned bit, since only such a copy
        // will call release later. Borrowed objects stay uncounted on both sides.
        if ((src.header & kOwnedBit) && src.u.obj.ptr && src.u.obj.ops && src.u.obj.ops->addRef) {
            src.u.obj.ops->addRef(src.u.obj.ptr);
        }
        break;
    case kTagFixedArray:
        // A null list pointer is copied as a new empty list, so the copy has a real object behind
        // its header.
        dst.u.arr = src.u.arr ? new Array(*src.u.arr) : new Array();
        dst.header = kHeaderFixedArray;
        break;
    case kTagAssoc:
        dst.u.assoc = src.u.assoc ? new Assoc(*src.u.assoc) : new Assoc();
        dst.header = kHeaderAssoc;
        break;
    default:
        break;
    }
}

}  // namespace

// --- CSprData -------------------------------------------------------------------------------

CSprData::CSprData(const CSprData& other) : CSprData() { CopyValue(*this, other); }

CSprData::CSprData(CSprData&& other) noexcept : header(other.header), pad(0), u(other.u) {
    // The source must become nil, or both destructors would free the same payload.
    other.header = kHeaderNil;
    other.u = Payload{};
}

CSprData& CSprData::operator=(const CSprData& other) {
    if (this != &other) {
        // The copy is complete before the old value goes, which matters when other is an element
        // stored inside this one.
        CSprData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CSprData& CSprData::operator=(CSprData&& other) noexcept {
    if (this != &other) {
        // Take the other's value before releasing ours: it may live inside ours.
        const std::uint32_t h = other.header;
        const Payload p = other.u;
        other.header = kHeaderNil;
        other.u = Payload{};
        Release();
        header = h;
        u = p;
    }
    return *this;
}

void CSprData::Release() noexcept { ReleaseValue(this); }

void CSprData::SetNil() noexcept { Release(); }

// The tag is that of a boolean but the full 32 bits are kept: after SetInt(7), ToInt32 returns 7,
// while the text form is "1".
void CSprData::SetInt(std::int32_t v) noexcept {
    Release();
    header = kHeaderBool;
    u.l = v;
}

void CSprData::SetShort(std::int16_t v) noexcept {
    Release();
    header = kHeaderShort;
    u.s = v;
}

void CSprData::SetDouble(double v) noexcept {
    Release();
    header = kHeaderDouble;
    u.d = v;
}

void CSprData::SetStringRef(const CSprString& s) noexcept { SetTextRef(s.Text()); }

// Stores just the pointer, so the text must stay alive and zero-terminated as long as this value
// is read. Copying the value turns it into text of its own.
void CSprData::SetTextRef(const char16_t* text) noexcept {
    Release();
    header = kHeaderTextRef;
    u.chars = text;
}

// The target is neither copied nor counted, so it must outlive this value and its copies, which
// point to the same target.
void CSprData::SetObjectRef(CSprData* target) noexcept {
    Release();
    header = kHeaderReference;
    u.ref.target = target;
    u.ref.spare = 0;
    u.ref.flags = 0;
}

void CSprData::SetBool(bool v) noexcept {
    Release();
    header = kHeaderBool;
    u.l = v ? 1 : 0;
}

void CSprData::SetChar(std::int8_t v) noexcept {
    Release();
    header = kHeaderChar;
    u.c = v;
}

void CSprData::SetLong(std::int32_t v) noexcept {
    Release();
    header = kHeaderLong;
    u.l = v;
}

void CSprData::SetFloat(float v) noexcept {
    Release();
    header = kHeaderFloat;
    u.f = v;
}

void CSprData::SetCurrency(std::int64_t timesTenThousand) noexcept {
    Release();
    header = kHeaderCurrency;
    u.i64 = timesTenThousand;
}

// PackDate keeps only the low eight bits of month and day, and no calendar check is made here.
void CSprData::SetDate(int year, int month, int day) noexcept { SetDatePacked(PackDate(year, month, day)); }

void CSprData::SetDatePacked(std::uint32_t packed) noexcept {
    Release();
    header = kHeaderDate;
    u.w[0] = packed;
}

void CSprData::SetText(std::u16string_view text) {
    // The buffer is made before Release because text may be a view of this value's own characters.
    TextBuf* buf = text.empty() ? nullptr : MakeTextBuf(text);
    Release();
    header = buf ? kHeaderTextOwned : kHeaderTextBorrowed;
    u.text = buf ? buf : SharedEmptyText();
}

void CSprData::TakeString(CSprString& s) noexcept {
    Release();
    if (s.kind == kStringOwned) {
        header = kHeaderTextOwned;
        u.text = s.buf;
        // After the handover the string is reset to the shared empty text as borrowed, so just one
        // side is left to free the buffer.
        s.kind = kStringBorrowed;
        s.buf = SharedEmptyText();
    } else {
        header = kHeaderTextBorrowed;
        // A borrowed buffer ends up referenced by both the string and this value, and this value
        // will not free it.
        u.text = s.buf ? s.buf : SharedEmptyText();
    }
}

void CSprData::SetBinary(const void* data, std::uint32_t size) {
    const BinaryRecord rec{0, size, data};
    // Copied before Release, since data may point into the bytes now held. Null data with a
    // nonzero size yields zero bytes, as CopyBinary defines.
    std::uint8_t* copy = CopyBinary(&rec);
    Release();
    header = kHeaderBinaryOwned;
    u.bin.data = copy;
    u.bin.size = size;
}

// A null object is stored in two ways: with iunknown the value stays nil, otherwise it becomes an
// object holding the shared null address under a borrowed header, which IsNullObject recognises.
// For a real object the ops are kept beside the pointer because ReleaseValue needs them to give
// the reference back.
void CSprData::SetInterface(void* object, const InterfaceOps* ops, bool iunknown) {
    Release();
    if (!object) {
        if (!iunknown) {
            header = NullObjectHeader() | kBorrowedBit;
            u.obj.ptr = SharedNullObject();
        }
        return;
    }
    if (ops && ops->addRef) {
        ops->addRef(object);
    }
    header = iunknown ? kHeaderUnknown : kHeaderObject;
    u.obj.ptr = object;
    u.obj.ops = ops;
}

// The returned reference points into this value and becomes invalid once the value is released or
// assigned.
Assoc& CSprData::MakeAssoc() {
    auto* assoc = new Assoc();
    Release();
    header = kHeaderAssoc;
    u.assoc = assoc;
    return *assoc;
}

Array& CSprData::MakeFixedArray(std::size_t n) {
    auto* arr = new Array();
    arr->items.resize(n);
    Release();
    header = kHeaderFixedArray;
    u.arr = arr;
    return *arr;
}

// The result can still be a reference, when the target is null or the chain is longer than 16
// steps. Callers must handle that tag: ToBool treats it as false and ToInt32 raises a type error.
const CSprData& CSprData::Deref() const noexcept {
    const CSprData* v = this;
    // A reference chain is followed a bounded number of steps (a cycle stops there).
    for (int i = 0; i < 16 && v->Tag() == kTagReference && v->u.ref.target; ++i) {
        v = v->u.ref.target;
    }
    return *v;
}

std::int32_t CSprData::ToInt32() const { return qn::spr::ToInt32(this); }

std::int16_t CSprData::ToShort() const {
    const std::int32_t v = ToInt32();
    if (v < -32768 || v > 32767) {
        RaiseRangeError("ToShort");
    }
    return static_cast<std::int16_t>(v);
}

std::int8_t CSprData::GetChar() const {
    const std::int32_t v = ToInt32();
    // The range joins signed and unsigned bytes, so 200 is accepted and comes back as -56, the
    // same eight bits.
    if (v < -128 || v > 255) {
        RaiseRangeError("GetChar");
    }
    return static_cast<std::int8_t>(v);
}

bool CSprData::ToBool() const { return qn::spr::ToBool(this) != 0; }

double CSprData::ToDouble() const {
    const CSprData& v = Deref();
    switch (v.Tag()) {
    case kTagFloat:
        return v.u.f;
    case kTagDouble:
        return v.u.d;
    case kTagCurrency:
    case kTagFixed:
        return static_cast<double>(v.u.i64) / 10000.0;
    case kTagString:
        return ParseDouble(TextOf(v));
    default:
        // The remaining tags go through the integer reader, so nil gives 0, a date gives its
        // packed word, and kinds without a number raise.
        return v.ToInt32();
    }
}

CSprString CSprData::ToText() const {
    CSprString s;
    qn::spr::ToText(this, &s);
    return s;
}

// The view borrows the referenced value's text and is valid only while that text is unchanged.
// Other tags raise and are not converted.
std::u16string_view CSprData::TextView() const {
    const CSprData& v = Deref();
    if (v.Tag() != kTagString) {
        RaiseTypeError("TextView");
    }
    return TextOf(v);
}

std::int32_t CSprData::Count() const noexcept { return qn::spr::Count(this); }

const CSprData* CSprData::Find(std::int32_t key) const noexcept { return GetElement(this, Key::Int(key)); }

const CSprData* CSprData::Find(std::u16string_view name) const noexcept { return GetElement(this, Key::Name(name)); }

namespace {

// Finds the slot for writing, so references are followed first and a change lands in the target
// value. An empty value turns into an assoc on the way, which means that even a lookup through At
// can alter it.
CSprData& ElementAt(CSprData* self, const Key& key) {
    CSprData* v = self;
    if (v->Tag() == kTagReference && v->u.ref.target) {
        v = const_cast<CSprData*>(&v->Deref());
    }
    if (v->IsNil()) {
        v->MakeAssoc();
    }
    if (v->Tag() == kTagAssoc) {
        if (!v->u.assoc) {
            v->MakeAssoc();
        }
        return v->u.assoc->Insert(key);
    }
    if (v->Tag() == kTagFixedArray) {
        if (key.isName) {
            RaiseTypeError("ElementByKey");
        }
        // Fixed lists do not grow: key 1 is items[0], key n is the last item, and 0, negative or
        // larger keys raise. The sign is tested before the cast, which would turn a negative key
        // into a huge index.
        if (!v->u.arr || key.n < 1 || static_cast<std::size_t>(key.n) > v->u.arr->items.size()) {
            RaiseRangeError("ElementByIndex");
        }
        return v->u.arr->items[static_cast<std::size_t>(key.n) - 1];
    }
    RaiseTypeError("ElementByIndex");
}

}  // namespace

CSprData& CSprData::At(std::int32_t key) { return ElementAt(this, Key::Int(key)); }

CSprData& CSprData::At(std::u16string_view name) { return ElementAt(this, Key::Name(name)); }

// --- run-time entries ----------------------------------------------------------------------

namespace qn::spr {

void ReleaseValue(CSprData* v) noexcept {
    if (!v) {
        return;
    }
    // Without the owned bit the payload belongs to someone else and is merely forgotten. Deleting
    // a list also destroys the values in it, which release their own payloads in turn.
    if (v->header & kOwnedBit) {
        switch (v->Tag()) {
        case kTagString:
            FreeText(v->u.text);
            break;
        case kTagBinary:
            FreeBinary(v->u.bin.data);
            break;
        case kTagObject:
        case kTagNamedObject:
        case kTagUnknown:
            if (v->u.obj.ptr && v->u.obj.ptr != SharedNullObject() && v->u.obj.ops && v->u.obj.ops->release) {
                v->u.obj.ops->release(v->u.obj.ptr);
            }
            break;
        case kTagFixedArray:
            delete v->u.arr;
            break;
        case kTagAssoc:
            delete v->u.assoc;
            break;
        default:
            break;
        }
    }
    // Resetting to nil clears the owned bit, so a second release, such as the destructor's after
    // an explicit call, does nothing.
    v->header = kHeaderNil;
    v->pad = 0;
    v->u = CSprData::Payload{};
}

int CopyInto(CSprData* dst, const CSprData* src) {
    if (!dst || !src) {
        RaiseNullObject("CopyInto");
    }
    // The copy is finished before dst lets go of its old value, so src may be dst itself or an
    // element inside it.
    CSprData copy(*src);
    *dst = std::move(copy);
    return 0;
}

int ToBool(const CSprData* value) {
    if (!value) {
        RaiseNullObject("ToBool");
    }
    const CSprData& v = value->Deref();
    switch (v.Tag()) {
    case kTagUndefined:
    case kTagNil:
        return 0;
    case kTagFloat:
        return v.u.f != 0.0f;
    case kTagDouble:
        return v.u.d != 0.0;
    case kTagCurrency:
    case kTagFixed:
        return v.u.i64 != 0;
    case kTagString: {
        const std::u16string_view t = TextOf(v);
        // Only empty text and exactly "0" are false; the text is not parsed, so "00" and "0.0" are
        // true.
        return !(t.empty() || t == u"0");
    }
    case kTagBinary:
        return v.u.bin.size != 0;
    case kTagObject:
    case kTagNamedObject:
    case kTagUnknown:
        return v.u.obj.ptr && v.u.obj.ptr != SharedNullObject();
    case kTagFixedArray:
    case kTagAssoc:
        return v.Count() != 0;
    case kTagReference:
        return 0;   // a dangling or cyclic reference
    default:
        return ToInt32(&v) != 0;
    }
}

std::int32_t ToInt32(const CSprData* value) {
    if (!value) {
        RaiseNullObject("ToInt32");
    }
    const CSprData& v = value->Deref();
    switch (v.Tag()) {
    case kTagUndefined:
    case kTagNil:
        return 0;
    case kTagBool:
    case kTagLong:
        return v.u.l;
    case kTagChar:
        return v.u.c;
    case kTagShort:
        return v.u.s;
    case kTagFloat:
        return DoubleToInt(v.u.f);
    case kTagDouble:
        return DoubleToInt(v.u.d);
    case kTagCurrency:
    case kTagFixed:
        // The integer division drops the fraction toward zero before the range check: 25999,
        // meaning 2.5999, gives 2, and -19999 gives -1. The quotient is small enough for a double
        // to hold exactly.
        return DoubleToInt(static_cast<double>(v.u.i64 / 10000));
    case kTagDate:
    case kTagTime:
    case kTagDateTime:
    case kTagInterval:
        // Gives the first packed word unchanged, so 2024/03/05 reads as 132645637. For a date with
        // time this is the date half alone.
        return static_cast<std::int32_t>(v.u.w[0]);
    case kTagString:
        return ParseInt(TextOf(v));
    default:
        RaiseTypeError("ToInt32");
    }
}

// The position in the list is the tag, so the order must match the Tag enum. Entries after the
// reference slot are left out and are therefore null.
const ToTextFn ToTextTable[32] = {
    nullptr,          nullptr,        &TextOfBool,   &TextOfChar,  &TextOfShort,   &TextOfLong,
    &TextOfFloat,     &TextOfDouble,  &TextOfScaled, &TextOfScaled, &TextOfDate,   &TextOfTime,
    &TextOfDateTime,  nullptr,        &TextOfText,   nullptr,       nullptr,       nullptr,
    nullptr,          nullptr,        nullptr,       nullptr,       &TextOfReference,
};

void ToText(const CSprData* v, CSprString* out) {
    if (!v || !out) {
        RaiseNullObject("ToText");
    }
    if (const ToTextFn fn = ToTextTable[v->Tag()]) {
        fn(v, out);
    } else {
        // A tag without a text form releases out and raises no error.
        out->Release();
    }
}

// Positions 14, 15, 18 and 19 are filled: text, binary and the two list kinds. A fixed-point
// header also passes IsCallerReference because it has bit 23 set, but its null entry here leaves
// it unchanged.
const ResolveFn ResolveTable[32] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, &ResolveHeap, &ResolveHeap, nullptr, nullptr,
    &ResolveHeap, &ResolveHeap,
};

void Resolve(CSprData* v) {
    // A value made by SetTextRef lacks bit 23 and so is left as it is.
    if (v && IsCallerReference(v->header)) {
        if (const ResolveFn fn = ResolveTable[v->Tag()]) {
            fn(v);
        }
    }
}

int Convert(CSprData* dst, const CSprData* source, std::uint32_t tag) {
    if (!dst || !source) {
        RaiseNullObject("Convert");
    }
    const CSprData& src = source->Deref();
    // The result is built in a local and moved to dst at the end, so an error leaves dst as it
    // was, and source may be dst or lie inside it.
    CSprData out;
    switch (tag) {
    case kTagUndefined:
    case kTagNil:
        break;
    case kTagBool:
        out.SetBool(ToBool(&src) != 0);
        break;
    case kTagChar:
        out.SetChar(src.GetChar());
        break;
    case kTagShort:
        out.SetShort(src.ToShort());
        break;
    case kTagLong:
        out.SetLong(src.ToInt32());
        break;
    case kTagFloat:
        out.SetFloat(static_cast<float>(src.ToDouble()));
        break;
    case kTagDouble:
        out.SetDouble(src.ToDouble());
        break;
    case kTagCurrency:
    case kTagFixed: {
        const double d = src.ToDouble() * 10000.0;
        // The limits stay just inside the 64-bit range, since llround has no usable result outside
        // it. NaN fails both comparisons and raises too.
        if (!(d > -9.2e18 && d < 9.2e18)) {
            RaiseRangeError("Convert");
        }
        // Rounds to the nearest ten-thousandth, halves away from zero: 1.23456 becomes 12345.6 and
        // is stored as 12346.
        out.SetCurrency(static_cast<std::int64_t>(std::llround(d)));
        // Both kinds share the scaled payload, so only the header differs. It must be set after
        // SetCurrency, which writes the currency header.
        out.header = tag == kTagFixed ? kHeaderFixed : kHeaderCurrency;
        break;
    }
    case kTagDate: {
        std::uint32_t packed = 0;
        if (src.Tag() == kTagString) {
            if (!ParseDateText(TextOf(src), packed)) {
                RaiseTypeError("Convert");
            }
        } else {
            // A source that is not text supplies the packed word itself, not a day count, and its
            // fields are not checked.
            packed = static_cast<std::uint32_t>(src.ToInt32());
        }
        out.SetDatePacked(packed);
        break;
    }
    case kTagTime:
        // Header and payload can be written directly because out is still nil and owns nothing.
        out.header = kHeaderTime;
        out.u.w[0] = static_cast<std::uint32_t>(src.ToInt32());
        break;
    case kTagDateTime:
    case kTagInterval:
        if (src.Tag() != tag) {
            RaiseTypeError("Convert");
        }
        out = src;
        break;
    case kTagString: {
        CSprString s;
        ToText(&src, &s);
        // Hands over the buffer when the string owns it, which saves a second copy of the text.
        out.TakeString(s);
        break;
    }
    case kTagBinary:
        if (src.Tag() == kTagBinary) {
            out = src;
        } else if (src.Tag() == kTagString) {
            const std::u16string_view t = TextOf(src);
            // The bytes are the raw UTF-16 units without a terminator, so "AB" gives four bytes.
            out.SetBinary(t.data(), static_cast<std::uint32_t>(t.size() * sizeof(char16_t)));
        } else {
            RaiseTypeError("Convert");
        }
        break;
    default:
        if ((src.Tag()) != tag) {
            RaiseTypeError("Convert");
        }
        out = src;
        break;
    }
    *dst = std::move(out);
    return 0;
}

void CopyChecked(CSprData* dst, const CSprData* src, std::uint32_t tagMask) {
    if (!dst || !src) {
        RaiseNullObject("CopyChecked");
    }
    // Tests the referenced value's tag before dst is touched, so a mismatch leaves dst intact. A
    // tag has five bits, which keeps the shift below 32.
    if ((tagMask & (1u << src->Deref().Tag())) == 0) {
        RaiseTypeError("CopyChecked");
    }
    CopyInto(dst, &src->Deref());
}

void FillFixedPoint(CSprData* v, const void* eightBytes) {
    std::int64_t value = 0;
    if (eightBytes) {
        // memcpy allows an unaligned source, and reading into a local before Release lets the
        // source be v's own payload. A null source gives zero.
        std::memcpy(&value, eightBytes, sizeof value);
    }
    v->Release();
    v->header = kHeaderFixed;
    v->u.i64 = value;
}

// Size 0 gives null, and the caller must keep the size because it is not stored with the bytes.
// The kind field is not consulted. The result comes from new[] and has to go back through
// FreeBinary.
std::uint8_t* CopyBinary(const BinaryRecord* rec) {
    if (!rec || rec->size == 0) {
        return nullptr;
    }
    auto* copy = new std::uint8_t[rec->size];
    if (rec->data) {
        std::memcpy(copy, rec->data, rec->size);
    } else {
        std::memset(copy, 0, rec->size);
    }
    return copy;
}

void FreeBinary(std::uint8_t* data) noexcept { delete[] data; }

void* SharedNullObject() noexcept { return &g_nullObject; }

// Neither ownership bit is set here; SetInterface adds the borrowed one.
std::uint32_t NullObjectHeader() noexcept { return 0x00880010u; }

// Looks at the value itself without following references, so a reference to a null object gives
// false.
bool IsNullObject(const CSprData& v) noexcept {
    return v.Tag() == kTagObject && v.u.obj.ptr == SharedNullObject();
}

}  // namespace qn::spr

/*
 * Bridges CSprData arguments and the engine's own values, and holds the state and failure path
 * shared by its callers. Incoming cells become a Value through FromSpr; results go back through
 * ToSpr, singly or as a keyed list. Failures go to the open book if there is one, else to the
 * shared state.
 */
#include "addressbook/api/AdlApiSupport.h"

namespace qn::adl::api {

EngineState& State()
{
    static EngineState state;
    return state;
}

int Fail(std::uint32_t code)
{
    // With a book open, the shared lastError is not written here, so a reader of the code must ask
    // the book first.
    if (Book* book = State().book.get()) return book->fail(code);
    State().lastError = code;
    return -1;
}

int NotYet() { return Fail(kErrGeneral); }

std::u16string TextOf(const AdlChar* text)
{
    // Null counts as empty text; building a string from a null pointer would be undefined.
    if (!text) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

Value FromSpr(const CSprData& v)
{
    const CSprData& d = v.Deref();
    switch (d.Tag()) {
    case qn::spr::kTagUndefined:
    case qn::spr::kTagNil: return Value{};
    case qn::spr::kTagBool:
    case qn::spr::kTagChar:
    case qn::spr::kTagShort:
    case qn::spr::kTagLong:
    case qn::spr::kTagFloat:
    // Fractions are not kept: floating-point cells become integers too.
    case qn::spr::kTagDouble: return Value::OfInt(d.ToInt32());
    case qn::spr::kTagDate: {
        const std::uint32_t packed = d.u.w[0];
        Date date{qn::spr::DateYear(packed), qn::spr::DateMonth(packed), qn::spr::DateDay(packed)};
        Value out;
        out.setDate(date);
        return out;
    }
    case qn::spr::kTagString: return Value::OfText(std::u16string(d.TextView()));
    default:
        // Lists, objects and the like are no item value.
        qn::spr::Raise(qn::spr::kErrTypeFirst, qn::spr::kErrType, "FromSpr");
    }
}

void ToSpr(const Value& value, CSprData& out)
{
    switch (value.type) {
    case Value::Type::Empty: out.SetNil(); break;
    case Value::Type::Text: out.SetText(value.text); break;
    case Value::Type::Int: out.SetLong(value.number); break;
    case Value::Type::Date: out.SetDate(value.date().year, value.date().month, value.date().day); break;
    }
}

qn::spr::Assoc& MakeList(CSprData& out) { return out.MakeAssoc(); }

CSprData& Put(qn::spr::Assoc& list, std::int32_t key) { return list.Insert(qn::spr::Key::Int(key)); }

void ListOf(const ItemValues& values, CSprData& out)
{
    // Filled apart and moved at the end, so an exception midway leaves out unchanged. An Empty
    // value under key 9 still gets its key, holding nil.
    CSprData list;
    auto& a = MakeList(list);
    for (const auto& [key, value] : values) ToSpr(value, Put(a, key));
    out = std::move(list);
}

const CSprData* Element(const CSprData& list, std::int32_t key)
{
    const CSprData& d = list.Deref();
    // Any other tag, nil included, yields null rather than an error.
    if (d.Tag() == qn::spr::kTagAssoc || d.Tag() == qn::spr::kTagFixedArray) return d.Find(key);
    return nullptr;
}

}  // namespace qn::adl::api

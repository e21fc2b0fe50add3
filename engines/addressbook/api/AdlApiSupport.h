#pragma once
// Shared by the files of the C interface: the engine object behind the
// ADL_* calls, the boundary that keeps exceptions inside, and conversions
// between the data run time's values and the core's.
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "addressbook/Adl.h"
#include "addressbook/core/Book.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprException.h"

namespace qn::adl::api {

struct EngineState {
    std::unique_ptr<Book> book;  // from ADL_AppInit to ADL_AppTerm
    std::uint32_t lastError = 0;  // while there is no engine object
    bool display = true;
    // The list window's redraw and events after each call (Windows layer).
    std::function<void()> listChanged;
    // Set by ADL_SetForceDispMode for the list window's redraw that follows.
    bool displayForced = false;
};

EngineState& State();

// Records a failure code and answers -1.
int Fail(std::uint32_t code);

// Tells the program what the call changed (status bar, index bar, command
// conditions), unless display is off. Never throws.
void AfterCall(Book& book) noexcept;

// Runs body(book) for a started engine; a missing engine or an exception
// leaves its code as the last error and answers failure.
template <typename R, typename F>
R Guard(R failure, F&& body)
{
    Book* book = State().book.get();
    if (!book) {
        State().lastError = kErrGeneral;
        return failure;
    }
    try {
        R result = body(*book);
        AfterCall(*book);
        return result;
    } catch (const std::bad_alloc&) {
        book->fail(kErrOutOfMemory);
    } catch (...) {
        book->fail(kErrGeneral);
    }
    return failure;
}

// The answer of a function whose work belongs to a later part of the engine.
int NotYet();

std::u16string TextOf(const AdlChar* text);
// A caller's value as a core value (run-time type errors raise).
Value FromSpr(const CSprData& v);
void ToSpr(const Value& value, CSprData& out);
// An empty keyed list (tag 19) in out.
qn::spr::Assoc& MakeList(CSprData& out);
CSprData& Put(qn::spr::Assoc& list, std::int32_t key);
// Keyed values as a list in out.
void ListOf(const ItemValues& values, CSprData& out);

// Calls f(key, value) for every integer-keyed element of a list (tags 18, 19).
template <typename F>
void ForEach(const CSprData& list, F&& f)
{
    const CSprData& d = list.Deref();
    if (d.Tag() == qn::spr::kTagAssoc && d.u.assoc) {
        for (std::size_t i = 0; i < d.u.assoc->Size(); ++i)
            if (!d.u.assoc->KeyAt(i).isName) f(d.u.assoc->KeyAt(i).n, d.u.assoc->ValueAt(i));
    } else if (d.Tag() == qn::spr::kTagFixedArray && d.u.arr) {
        for (std::size_t i = 0; i < d.u.arr->items.size(); ++i) f(static_cast<std::int32_t>(i) + 1, d.u.arr->items[i]);
    }
}

// Element key of a list, or null.
const CSprData* Element(const CSprData& list, std::int32_t key);

}  // namespace qn::adl::api

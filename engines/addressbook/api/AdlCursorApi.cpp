// The displayed list's cursor, the program's sinks (status bar, index bar,
// command status) and the redraw calls.
#include "addressbook/api/AdlApiSupport.h"
#include "addressbook/core/BookView.h"

using namespace qn::adl;
using namespace qn::adl::api;

namespace qn::adl::api {

// Guard calls this whenever the body returns, so also after a body that answered failure through
// fail(), but not after one that threw. Nothing may escape: the function is noexcept, and an
// exception leaving it would end the program.
void AfterCall(Book& book) noexcept
{
    try {
        book.view().notifier.flush(book, State().display);
        // Runs even with display off, unlike flush, which is handed the flag. If flush throws,
        // this step is skipped for the call.
        if (State().listChanged) State().listChanged();
    } catch (...) {
        // A failing sink must not turn the call's result into a failure.
    }
}

}  // namespace qn::adl::api

namespace {

// The BookView exists for one call, so nothing kept in it reaches the next one; whatever must last
// belongs in the Book.
template <typename F>
int Move(F&& move)
{
    return Guard(-1, [&](Book& b) {
        BookView view(b);
        return move(view);
    });
}

}  // namespace

extern "C" {

// The pointer itself is captured, so the object must outlive its registration. Passing null takes
// it out again.
int ADL_API ADL_SetCW2CmdStatus(IAdlCommandStatus* status)
{
    return Guard(-1, [&](Book& b) {
        if (status)
            b.view().notifier.setCondition([status](uint32_t id, bool set) { status->SetCondition(id, set); });
        else
            b.view().notifier.setCondition({});
        return 0;
    });
}

// Shares the one condition slot with ADL_SetCW2CmdStatus: registering through either name replaces
// what the other set.
int ADL_API ADL_SetCP2CmdStatus(IAdlCommandStatus* status) { return ADL_SetCW2CmdStatus(status); }

int ADL_API ADL_SetW2StatusBar(ADL_STATUSFUNC fn)
{
    return Guard(-1, [&](Book& b) {
        if (fn)
            b.view().notifier.setStatus([fn](int kind, int value, const std::u16string& text) {
                // An empty text reaches the program as a null pointer. Otherwise the pointer leads
                // into the notifier's string, and a callback that needs the text later has to copy
                // it.
                fn(kind, value, text.empty() ? nullptr : reinterpret_cast<const AdlChar*>(text.c_str()));
            });
        else
            b.view().notifier.setStatus({});
        return 0;
    });
}

int ADL_API ADL_SetW2IndexBar(ADL_INDEXFUNC fn)
{
    return Guard(-1, [&](Book& b) {
        if (fn) b.view().notifier.setIndex([fn](int state) { fn(state); });
        else b.view().notifier.setIndex({});
        return 0;
    });
}

// Changes nothing itself, yet Guard still sends pending notifications and fails without an engine.
int ADL_API ADL_Debug(int)
{
    return Guard(-1, [](Book&) { return 0; });
}

int ADL_API ADL_SetForceDispMode(void)
{
    // Set before Guard, because the listChanged call that should see the flag runs inside Guard,
    // after the body.
    State().displayForced = true;
    return Guard(-1, [](Book& b) {
        b.view().notifier.flushNow(b);
        return 0;
    });
}

int ADL_API ADL_ExeDisplay(void) { return ADL_SetForceDispMode(); }

int ADL_API ADL_JmpRecordTop(void) { return Move([](BookView& v) { return v.toTop(); }); }
int ADL_API ADL_JmpRecordBottom(void) { return Move([](BookView& v) { return v.toBottom(); }); }
int ADL_API ADL_JmpRecordNext(void) { return Move([](BookView& v) { return v.toNext(); }); }
int ADL_API ADL_JmpRecordPrev(void) { return Move([](BookView& v) { return v.toPrev(); }); }
int ADL_API ADL_JmpItemTop(void) { return Move([](BookView& v) { return v.toFirstItem(); }); }
int ADL_API ADL_JmpItemBottom(void) { return Move([](BookView& v) { return v.toLastItem(); }); }
int ADL_API ADL_JmpRecordTopItemTop(void) { return Move([](BookView& v) { return v.toTopFirstItem(); }); }
int ADL_API ADL_JmpRecordBottomItemBottom(void) { return Move([](BookView& v) { return v.toBottomLastItem(); }); }
int ADL_API ADL_JmpRecordNextItemTop(void) { return Move([](BookView& v) { return v.toNextFirstItem(); }); }
int ADL_API ADL_JmpNullRecordItemTop(void) { return Move([](BookView& v) { return v.toNullFirstItem(); }); }
int ADL_API ADL_ExeAutoCursorChange(void) { return Move([](BookView& v) { return v.autoMove(); }); }

int ADL_API ADL_ExeScroll(int dir)
{
    // Directions up to 2 scroll by kScrollRows, higher ones by kScrollColumns: 2 still moves by
    // rows, 3 by columns.
    return Move([&](BookView& v) { return v.scroll(dir, dir <= 2 ? kScrollRows : kScrollColumns); });
}

// Failure is 0 here, not -1, so a missing engine shows in the last error and not in the answer.
int ADL_API ADL_ChkLastCell(int what, int, int)
{
    return Guard(0, [&](Book& b) { return BookView(b).atEnd(what); });
}

}  // extern "C"

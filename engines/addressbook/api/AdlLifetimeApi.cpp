// Lifetime, options, the book's existence, undo brackets, the display switch
// and dates.
#include "addressbook/api/AdlApiSupport.h"
#include "addressbook/core/DateText.h"

using namespace qn::adl;
using namespace qn::adl::api;

extern "C" {

int ADL_API ADL_AppInit(void)
{
    try {
        State().book = std::make_unique<Book>();
        State().display = true;
        return 0;
    } catch (...) {
        return Fail(kErrOutOfMemory);
    }
}

int ADL_API ADL_AppGetFocus(void)
{
    return Guard(-1, [](Book&) { return 0; });
}

int ADL_API ADL_AppLostFocus(void)
{
    return Guard(-1, [](Book&) { return 0; });
}

int ADL_API ADL_AppTerm(void)
{
    if (!State().book) return Fail(kErrGeneral);
    State().book.reset();
    return 0;
}

int ADL_API ADL_SetListFile(int set, int list, const AdlChar* path)
{
    return Guard(-1, [&](Book& b) { return set != 1 ? b.fail(kErrGeneral) : b.setListFile(list, TextOf(path)); });
}

int ADL_API ADL_SetRegistryOption(int option, const CSprData& value)
{
    return Guard(-1, [&](Book& b) {
        const Value v = FromSpr(value);
        if (option == 1) return v.type == Value::Type::Int ? b.fail(kErrGeneral) : b.setOption(1, v.text);
        return v.type == Value::Type::Int ? b.setOption(option, v.number) : b.fail(kErrGeneral);
    });
}

int ADL_API ADL_GetInfoStr(int n, CSprData& out)
{
    return Guard(-1, [&](Book& b) {
        Value v;
        if (b.info(n, v) != 0) return -1;
        ToSpr(v, out);
        return 0;
    });
}

std::uint32_t ADL_API ADL_GetLastError(void)
{
    const Book* book = State().book.get();
    return book ? book->lastError() : State().lastError;
}

int ADL_API ADL_IsExistCommonAddressBookLibrary(void) { return 0; }

// No shared address-book library exists; the menu entry is never offered.
int ADL_API ADL_CallCommonAddressBookMaintenance(void) { return Fail(kErrGeneral); }

int ADL_API ADL_InitJyusyo(void)
{
    return Guard(-1, [](Book& b) { return b.initBook(); });
}

int ADL_API ADL_TermJyusyo(void)
{
    return Guard(-1, [](Book& b) { return b.termBook(); });
}

int ADL_API ADL_ChkJyusyoState(void)
{
    return Guard(-1, [](Book& b) { return b.hasBook() ? 0 : -1; });
}

int ADL_API ADL_StartUndoMode(void)
{
    return Guard(-1, [](Book& b) { return b.startUndo(); });
}

int ADL_API ADL_EndUndoMode(void)
{
    return Guard(-1, [](Book& b) { return b.endUndo(); });
}

int ADL_API ADL_SaveUndoData(void)
{
    return Guard(-1, [](Book& b) { return b.saveUndo(); });
}

int ADL_API ADL_CancelUndoData(void)
{
    return Guard(-1, [](Book& b) { return b.cancelUndo(); });
}

int ADL_API ADL_ExeUndo(void)
{
    return Guard(-1, [](Book& b) { return b.undo(); });
}

int ADL_API ADL_ExeRedo(void)
{
    return Guard(-1, [](Book& b) { return b.redo(); });
}

int ADL_API ADL_GetUndoState(void)
{
    return Guard(0, [](Book& b) {
        return (b.canUndo() ? ADL_UNDO_CAN_UNDO : 0) | (b.canRedo() ? ADL_UNDO_CAN_REDO : 0) |
               (b.undoDepth() > 0 ? ADL_UNDO_RECORDING : 0);
    });
}

// A switch, not a counter: callers do not balance it.
int ADL_API ADL_SetDispMode(int on)
{
    return Guard(-1, [&](Book& b) {
        if (on != 0 && on != 1) return b.fail(kErrGeneral);
        State().display = on == 1;
        return 0;
    });
}

int ADL_API ADL_ChgDateStr2DateStruct(const CSprString& text, ADLT_DATE* out)
{
    return Guard(0, [&](Book& b) {
        Date d;
        if (!out) return 0;
        // 0 for no date; the last error says why, for the program's message.
        if (const uint32_t why = ReadDateText(text.Str(), b.today(), d)) {
            b.fail(why);
            return 0;
        }
        *out = {d.year, d.month, d.day};
        return 1;
    });
}

int ADL_API ADL_ChgDateStruct2DateSprData(const ADLT_DATE* date, CSprData& out)
{
    return Guard(-1, [&](Book& b) {
        if (!date || !IsValidDate({date->year, date->month, date->day})) return b.fail(kErrGeneral);
        out.SetDate(date->year, date->month, date->day);
        return 0;
    });
}

int ADL_API ADL_GetDateAge(const ADLT_DATE* date)
{
    return Guard(-1, [&](Book& b) {
        if (!date) return b.fail(kErrGeneral);
        const int age = b.age({date->year, date->month, date->day});
        return age < 0 ? b.fail(kErrGeneral) : age;
    });
}

}  // extern "C"

/*
 * Keeps one process-wide set of font lists, made on demand. GetFontList maps the kind to a slot
 * and has CreateFontList fill it from the cache, and IsFontAvailable searches the lists obtained
 * that way.
 */
#include "uilib/text/FontLists.h"

#include <cstring>
#include <memory>
#include <string>

#include "uilib/text/QxFontListCache.h"
#include "uilib/text/WideString.h"

namespace {

struct FontListState {
    std::unique_ptr<CQxFontListCache> cache;
    // Borrowed from the cache, which owns the lists.
    CQxFontList* lists[3] = {};  // kinds 0, 2, 4
};

FontListState& State() {
    static FontListState state;
    return state;
}

int Slot(int kind) { return kind == 0 ? 0 : kind == 2 ? 1 : kind == 4 ? 2 : -1; }

}  // namespace

void CreateFontList(int kind, BOOL addFiltered, int filter) {
    int slot = Slot(kind);
    FontListState& state = State();
    if (slot < 0 || state.lists[slot])
        return;
    if (!state.cache)
        state.cache = std::make_unique<CQxFontListCache>();
    // Gives 0xEA1F for kind 0 (Japanese bit), 0x041F for kind 2 (Western bit) and 0xEE1F for kind
    // 4 (both bits).
    DWORD key = kind == 0 ? 0xEA1F : (kind == 2 ? 0x001F : 0xEA1F) | 0x0400;
    if (addFiltered)
        key |= kQxFontsFiltered;
    // After a failure the slot stays null, so the next request tries again.
    state.lists[slot] = state.cache->GetList(key, 0, 0, filter);
}

CQxFontList* GetFontList(int kind, BOOL addFiltered, int filter) {
    int slot = Slot(kind);
    if (slot < 0)
        return nullptr;
    CreateFontList(kind, addFiltered, filter);
    return State().lists[slot];
}

int IsFontAvailable(const char* face, int addFiltered, int filter) {
    if (!face)
        return 0;
    // A Western face chosen from the Western list is as installed as a
    // Japanese one: a card naming it is drawn in it.
    for (int kind : {0, 2}) {
        CQxFontList* list = GetFontList(kind, addFiltered, filter);
        for (int i = 1; list && i <= list->GetCount(); ++i)
            if (WideToCp932(list->Record(i)->name) == face)
                return 1;
    }
    return 0;
}

void FreeFontLists() {
    FontListState& state = State();
    // Destroys the lists, so pointers from GetFontList are invalid afterwards; the slots must be
    // cleared with it.
    state.cache.reset();
    for (CQxFontList*& list : state.lists)
        list = nullptr;
}

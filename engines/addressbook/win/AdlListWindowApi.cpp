// The engine calls that reach the list control: linking it and the current
// cell's place on screen.
#include "addressbook/api/AdlApiSupport.h"
#include "addressbook/win/AdlGridControl.h"
#include "runtime/win/SprDispatch.h"

using namespace qn::adl;
using namespace qn::adl::api;

extern "C" {

// The pane hands over the control's automation object; anything else (or
// none) unlinks the list.
int ADL_API ADL_SetBookObj(qn::spr::ISprDispatchData* grid)
{
    return Guard(-1, [&](Book& b) {
        AdlGridControl* control = grid ? AdlGridControl::From(grid->Dispatch()) : nullptr;
        if (grid && !control) return b.fail(kErrGeneral);
        AttachGrid(control ? &control->Grid() : nullptr);
        return 0;
    });
}

int ADL_API ADL_GetCurrentPosition(tagRECT* out)
{
    return Guard(-1, [&](Book& b) {
        AdlGrid* grid = AttachedGrid();
        RECT cell{};
        if (!out || !grid || !grid->CurrentCellOnScreen(cell)) return b.fail(kErrGeneral);
        *out = cell;
        return 0;
    });
}

}  // extern "C"

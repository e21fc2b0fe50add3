// Without windows there is no list control: the book object is accepted and
// no cell is ever on screen; nobody is asked to choose a postal code.
#include "addressbook/api/AdlApiSupport.h"
#include "addressbook/api/AdlPostalAdapter.h"

using namespace qn::adl;
using namespace qn::adl::api;

extern "C" {

int ADL_API ADL_SetBookObj(qn::spr::ISprDispatchData*)
{
    return Guard(-1, [](Book&) { return 0; });
}

int ADL_API ADL_GetCurrentPosition(tagRECT*)
{
    return Guard(-1, [](Book& b) { return b.fail(kErrGeneral); });
}

}  // extern "C"

namespace qn::adl::api {

PostalChooser DefaultPostalChooser() { return {}; }

}  // namespace qn::adl::api

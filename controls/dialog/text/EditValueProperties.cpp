/*
 * Reads the numeric-edit settings from a loading property exchange, handing over a default with
 * each name, and leaves the members untouched when the exchange is not loading.
 */
#include "controls/dialog/text/EditValueProperties.h"

#include "framework/FwPropExchange.h"

bool EditValueProperties::Load(CFwPropExchange* px) {
    if (!px->IsLoading())
        return false;
    // The flags pass through BOOL locals because a BOOL is wider than the bool members and can't
    // be written into them directly.
    BOOL ambient = TRUE, autoStep = FALSE, deter = FALSE, offset = FALSE, spin = TRUE;
    const BOOL yes = TRUE, no = FALSE;
    const short eight = 8, zero = 0;
    const long zeroL = 0, maxL = 10000, oneL = 1;
    px->ExchangeProp("Ambient", VT_BOOL, &ambient, &yes);  // read and not used
    px->ExchangeProp("AutoStepChange", VT_BOOL, &autoStep, &no);
    px->ExchangeProp("ChangeEventDeter", VT_BOOL, &deter, &no);
    px->ExchangeProp("OffsetInput", VT_BOOL, &offset, &no);
    // The short and long members match VT_I2 and VT_I4, so these are filled in place.
    px->ExchangeProp("Figure", VT_I2, &figure, &eight);
    px->ExchangeProp("Digit", VT_I2, &digit, &zero);
    px->ExchangeProp("Value", VT_I4, &value, &zeroL);
    px->ExchangeProp("Min", VT_I4, &min, &zeroL);
    px->ExchangeProp("Max", VT_I4, &max, &maxL);
    px->ExchangeProp("Step", VT_I4, &step, &oneL);
    px->ExchangeProp("Sign", VT_I2, &sign, &zero);
    px->ExchangeProp("SpinButton", VT_BOOL, &spin, &yes);
    autoStepChange = autoStep != FALSE;
    changeEventDeter = deter != FALSE;
    offsetInput = offset != FALSE;
    spinButton = spin != FALSE;
    return true;
}

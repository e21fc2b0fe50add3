#include "address/card/core/CardRules.h"

int CardFontSizeForDpi(int pixelsPerInch)
{
    if (pixelsPerInch >= 144)
        return 12;
    if (pixelsPerInch >= 120)
        return 11;
    return 9;
}

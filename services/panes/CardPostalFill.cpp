/*
 * Keeps one process-wide lookup callback, made on first use and empty until a caller installs one.
 */
#include "services/panes/CardPostalFill.h"

#include <utility>

namespace {
CardPostalFiller& Filler()
{
    static CardPostalFiller filler;
    return filler;
}
}  // namespace

void SetCardPostalFiller(CardPostalFiller filler) { Filler() = std::move(filler); }
const CardPostalFiller& GetCardPostalFiller() { return Filler(); }

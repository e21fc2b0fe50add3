/*
 * Holds one installed factory in a function-local static and calls it afresh for each keyboard
 * requested.
 */
#include "services/panes/KanaKeyboardLink.h"

#include <utility>

namespace {
KanaKeyboardMaker& Maker() {
    static KanaKeyboardMaker maker;
    return maker;
}
}  // namespace

void SetKanaKeyboardMaker(KanaKeyboardMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<IKanaKeyboard> MakeKanaKeyboard() { return Maker() ? Maker()() : nullptr; }

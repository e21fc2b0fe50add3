/*
 * Adapts CKanaKeyboardHost to IKanaKeyboard and registers a maker that returns a new, separately
 * owned link per call.
 */
#include "address/assist/KanaKeyboardLink.h"

void CKanaKeyboardLink::InsertKey(LPARAM notice) const {
    if (notice)
        InsertKanaKey(*reinterpret_cast<const KanaKeyPress*>(notice));
}

void InstallKanaKeyboardLink() {
    SetKanaKeyboardMaker([]() -> std::unique_ptr<IKanaKeyboard> { return std::make_unique<CKanaKeyboardLink>(); });
}

/*
 * Applies an input-method mode to a window that takes the focus and records the state of one that
 * loses it. ImeModeAction turns the mode number into an action, and ApplyInputMethodMode carries
 * it out through the call table. Both the apply and the save step can write one remembered state
 * shared by all windows, so a field with a remembered mode continues where an earlier one left
 * off.
 */
#include "uilib/dialog/QxInputMethod.h"

#include "ime/core/ImeReading.h"

namespace {

BOOL WINAPI SystemGetConversion(HIMC context, DWORD* mode) {
    DWORD sentence = 0;
    return ::ImmGetConversionStatus(context, mode, &sentence);
}

BOOL WINAPI SystemSetConversion(HIMC context, DWORD mode) {
    // The sentence mode is read only to be handed back, because ImmSetConversionStatus sets both
    // modes at once.
    DWORD current = 0, sentence = 0;
    ::ImmGetConversionStatus(context, &current, &sentence);
    // Mode words (0xN0001) become the input method's bits; a remembered
    // state already holds bits.
    qn::ime::ImeConversion conversion = qn::ime::ConversionOfMode(mode);
    // A remembered IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE is 0x9, not above 0xFFFF, and is passed
    // on as it is.
    bool word = conversion.valid && mode > 0xFFFF;
    return ::ImmSetConversionStatus(context, word ? conversion.bits : mode, sentence);
}

// Filled by position, so the order must match the fields of QxInputMethodCalls.
const QxInputMethodCalls kSystemCalls = {
    ::ImmGetContext,       ::ImmReleaseContext,  ::ImmAssociateContext, ::ImmGetOpenStatus,
    ::ImmSetOpenStatus,    SystemGetConversion,  SystemSetConversion,
};

const QxInputMethodCalls* g_calls = &kSystemCalls;
// Hiragana, open: the state a first edit field starts in.
DWORD g_rememberedState = kQxImeOpenBit | IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE;

}  // namespace

const QxInputMethodCalls& GetInputMethodCalls() { return *g_calls; }
void SetInputMethodCalls(const QxInputMethodCalls* calls) { g_calls = calls ? calls : &kSystemCalls; }

DWORD GetRememberedImeState() { return g_rememberedState; }
void SetRememberedImeState(DWORD state) { g_rememberedState = state; }

QxImeModeAction ImeModeAction(WORD mode) {
    static const DWORD kConversions[] = {0x10001, 0x20001, 0x40001, 0x30001, 0x50001};
    static const DWORD kWideConversions[] = {0x60001, 0x70001, 0x90001, 0x80001, 0xA0001};
    // Modes 200 to 299 are the low modes plus 200: 206 has base 6 and gives 0x40001 with remember
    // set. Base ends at 99 there, so the wide conversions come only from 104 to 108.
    bool remember = mode >= 200 && mode <= 299;
    WORD base = remember ? static_cast<WORD>(mode - 200) : mode;
    // Stands for numbers that no branch below takes, such as 0 or 9; in the 200s these become
    // Unchanged instead.
    QxImeModeAction action{QxImeModeAction::Remembered, 0, remember};
    if (base == 1)
        action.kind = QxImeModeAction::Open;
    else if (base == 2)
        action.kind = QxImeModeAction::Close;
    else if (base == 3)
        action.kind = remember ? QxImeModeAction::Unchanged : QxImeModeAction::NoContext;
    else if (base >= 4 && base <= 8)
        action = {QxImeModeAction::Conversion, kConversions[base - 4], remember};
    else if (base >= 104 && base <= 108)
        action = {QxImeModeAction::Conversion, kWideConversions[base - 104], remember};
    else if (remember)
        action.kind = QxImeModeAction::Unchanged;
    if (action.kind == QxImeModeAction::Unchanged)
        action.remember = false;
    return action;
}

void ApplyInputMethodMode(HWND window, WORD mode) {
    const QxInputMethodCalls& ime = *g_calls;
    QxImeModeAction action = ImeModeAction(mode);
    HIMC context = ime.getContext(window);
    // The context has to be released on the window it was taken from, which may be a parent.
    HWND owner = window;
    // Child windows without a context of their own use their container's.
    for (HWND parent = ::GetParent(window); !context && parent && action.kind != QxImeModeAction::NoContext;
         parent = ::GetParent(parent)) {
        context = ime.getContext(parent);
        if (context)
            owner = parent;
    }
    DWORD state = g_rememberedState;
    switch (action.kind) {
    case QxImeModeAction::Unchanged:
        break;
    case QxImeModeAction::NoContext:
        ime.associateContext(window, nullptr);
        break;
    case QxImeModeAction::Remembered:
        if (context) {
            ime.setOpenStatus(context, (state & kQxImeOpenBit) != 0);
            ime.setConversionMode(context, state & ~kQxImeOpenBit);
        }
        break;
    case QxImeModeAction::Open:
        if (context)
            ime.setOpenStatus(context, TRUE);
        state |= kQxImeOpenBit;
        break;
    case QxImeModeAction::Close:
        if (context)
            ime.setOpenStatus(context, FALSE);
        state &= ~kQxImeOpenBit;
        break;
    case QxImeModeAction::Conversion:
        if (context) {
            ime.setConversionMode(context, action.conversion);
            ime.setOpenStatus(context, TRUE);
        }
        // Keeps the mode word itself: 0x10001 is stored as 0x80010001, and a later restore strips
        // the open bit before setting the mode.
        state = action.conversion | kQxImeOpenBit;
        break;
    }
    // Without a context nothing was set, so the remembered state stays.
    if (action.remember && context)
        g_rememberedState = state;
    if (context)
        ime.releaseContext(owner, context);
}

void SaveInputMethodState(HWND window) {
    const QxInputMethodCalls& ime = *g_calls;
    HIMC context = ime.getContext(window);
    if (!context)
        return;
    DWORD conversion = 0;
    if (ime.getConversionMode(context, &conversion))
        g_rememberedState = (conversion & ~kQxImeOpenBit) | (ime.getOpenStatus(context) ? DWORD{kQxImeOpenBit} : DWORD{0});
    ime.releaseContext(window, context);
}

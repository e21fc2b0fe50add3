#pragma once
// The input-method library: the calls the controls and dialogs make to the
// system's input method (IMM32). Readings are read through a replaceable
// source, since an input method may give none (Wine's never does): tests
// install a stand-in that supplies them.
#include <windows.h>
#include <imm.h>

#include <string>

#include "ime/core/ImeReading.h"

HIMC ImeGetContext(HWND window);                        // 353
BOOL ImeReleaseContext(HWND window, HIMC context);      // 354
// A null context takes the window's input method away (352).
HIMC ImeAssociateContext(HWND window, HIMC context);

// What a WM_IME_COMPOSITION carries for the kinds asked (GCS_* bits).
struct QxImeComposition {
    DWORD kinds = 0;              // the kinds that were read
    std::wstring composition;     // GCS_COMPSTR
    std::wstring result;          // GCS_RESULTSTR
    std::wstring resultReading;   // GCS_RESULTREADSTR
};
// 302: reads the strings of kinds from the context.
BOOL ImeGetComposition(HIMC context, DWORD kinds, QxImeComposition* out);
// The reading of the composition the window's input method holds now, for
// the candidate popups (ime/core CompositionReading); false when there is no
// input context or no reading.
BOOL ImeGetCompositionReading(HWND window, std::wstring* reading);
// 327: completes a composition in progress.
BOOL ImeEndComposition(HIMC context);
// Completes the composition of window's context and lets the window take
// the text before returning: the characters an input method posts are
// handled at once, so that what is typed next follows them.
BOOL ImeEndCompositionInto(HWND window, HIMC context);
// Takes back a composition in progress: its text does not go in.
BOOL ImeCancelComposition(HIMC context);
// What the on-screen keyboard hands the input method as unconfirmed text.
// The composition's text now; empty when none is under way.
std::wstring ImeGetCompositionText(HIMC context);
// Replaces the composition with text (UTF-16 throughout, so 𠮷 and 〜 stay
// as they are) and its reading, which an input method may drop.
BOOL ImeSetCompositionText(HIMC context, const std::wstring& text, const std::wstring& reading);
// 変換: the input method converts the composition (to its first candidate).
BOOL ImeConvertComposition(HIMC context);
// Whether the context is open, and open in a kana mode (hiragana or katakana).
bool ImeIsOpen(HIMC context);
bool ImeIsOpenForKana(HIMC context);
// Opens the input method of the window's present context in a mode, without
// giving the window a context of its own.
BOOL ImeOpenInMode(HWND window, DWORD mode);
// 360, 372: where the composition shows and in which font.
BOOL ImeSetCompositionWindow(HIMC context, int x, int y);
BOOL ImeSetCompositionFont(HIMC context, const LOGFONTW& font);

// Input mode of one field (the mode words of ime/core/ImeReading.h). A field
// with a mode gets an input context of its own, so that its mode survives
// focus changes and does not leak into other fields; kImeModeNone takes the
// input method away. False for an unknown mode or a failed call.
BOOL ImeSetInputMode(HWND window, DWORD mode);
// The mode word the window's context is in now (kImeModeClosed when closed,
// 0 without a context or for bits that are no mode).
DWORD ImeGetInputMode(HWND window);
// Gives back a field's own context (the controls call it when destroyed).
void ImeFreeInputMode(HWND window);

// Where readings come from: the system's input method unless replaced.
// kind is GCS_RESULTREADSTR or GCS_COMPREADSTR; false when there is none.
typedef bool (*QxImeReadingSource)(HIMC context, DWORD kind, std::wstring* reading);
void SetImeReadingSource(QxImeReadingSource source);  // null: the system's

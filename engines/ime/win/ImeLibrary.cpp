/*
 * Wraps the IMM32 calls so that a null context gives a plain failure or an empty value, and
 * composition text comes back as owned strings. Readings go through one replaceable source pointer
 * shared by all windows, while the other strings are read straight from the context. A context
 * borrowed from a window inside a function is released before that function returns. A field given
 * an input mode owns its context instead, kept as a window property from ImeSetInputMode until
 * ImeFreeInputMode destroys it.
 */
#include "ime/win/ImeLibrary.h"

namespace {

const wchar_t kOwnContextProp[] = L"QxImeOwnContext";

std::wstring ReadString(HIMC context, DWORD kind) {
    // The size comes back in bytes and is negative on an error: 6 bytes make a string of 3 units,
    // and zero or less makes an empty one.
    LONG bytes = ::ImmGetCompositionStringW(context, kind, nullptr, 0);
    if (bytes <= 0)
        return {};
    std::wstring text(static_cast<size_t>(bytes) / sizeof(wchar_t), L'\0');
    ::ImmGetCompositionStringW(context, kind, text.data(), static_cast<DWORD>(bytes));
    return text;
}

bool SystemReading(HIMC context, DWORD kind, std::wstring* reading) {
    *reading = ReadString(context, kind);
    return !reading->empty();
}

// Never null, since SetImeReadingSource puts SystemReading back for a null argument; the callers
// therefore use it unchecked.
QxImeReadingSource g_readingSource = SystemReading;

}  // namespace

HIMC ImeGetContext(HWND window) { return window ? ::ImmGetContext(window) : nullptr; }

BOOL ImeReleaseContext(HWND window, HIMC context) {
    return context ? ::ImmReleaseContext(window, context) : FALSE;
}

HIMC ImeAssociateContext(HWND window, HIMC context) { return window ? ::ImmAssociateContext(window, context) : nullptr; }

BOOL ImeGetComposition(HIMC context, DWORD kinds, QxImeComposition* out) {
    if (!context || !out)
        return FALSE;
    *out = QxImeComposition{};
    out->kinds = kinds & (GCS_COMPSTR | GCS_RESULTSTR | GCS_RESULTREADSTR);
    if (kinds & GCS_COMPSTR)
        out->composition = ReadString(context, GCS_COMPSTR);
    if (kinds & GCS_RESULTSTR) {
        out->result = ReadString(context, GCS_RESULTSTR);
        // The reading is asked for with every result: an input method may
        // leave GCS_RESULTREADSTR out of lParam and still have one.
        g_readingSource(context, GCS_RESULTREADSTR, &out->resultReading);
    }
    return TRUE;
}

BOOL ImeGetCompositionReading(HWND window, std::wstring* reading) {
    if (!reading)
        return FALSE;
    reading->clear();
    HIMC context = ImeGetContext(window);
    if (!context)
        return FALSE;
    std::wstring imeReading;
    g_readingSource(context, GCS_COMPREADSTR, &imeReading);
    std::wstring composition = ReadString(context, GCS_COMPSTR);
    // Both strings are copies by now, so the context can go before the reading is worked out.
    ImeReleaseContext(window, context);
    // wchar_t is 16 bits wide on Windows, so the same UTF-16 units can be viewed as char16_t
    // without a conversion.
    std::u16string found = qn::ime::CompositionReading(
        std::u16string_view(reinterpret_cast<const char16_t*>(imeReading.data()), imeReading.size()),
        std::u16string_view(reinterpret_cast<const char16_t*>(composition.data()), composition.size()));
    reading->assign(found.begin(), found.end());
    return reading->empty() ? FALSE : TRUE;
}

BOOL ImeEndComposition(HIMC context) {
    return context ? ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0) : FALSE;
}

BOOL ImeEndCompositionInto(HWND window, HIMC context) {
    if (!ImeEndComposition(context))
        return FALSE;
    MSG msg;
    // WM_IME_CHAR is drained first because its default handling posts WM_CHAR, which the second
    // pass then collects. A null window must not reach PeekMessageW, where it would match the
    // messages of every window of the thread.
    for (UINT kind : {static_cast<UINT>(WM_IME_CHAR), static_cast<UINT>(WM_CHAR)})
        while (window && ::PeekMessageW(&msg, window, kind, kind, PM_REMOVE))
            ::DispatchMessageW(&msg);
    return TRUE;
}

BOOL ImeCancelComposition(HIMC context) {
    return context ? ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0) : FALSE;
}

std::wstring ImeGetCompositionText(HIMC context) { return context ? ReadString(context, GCS_COMPSTR) : std::wstring(); }

BOOL ImeSetCompositionText(HIMC context, const std::wstring& text, const std::wstring& reading) {
    if (!context)
        return FALSE;
    // IMM32 takes these lengths in bytes, so a character stored as a surrogate pair counts as 4.
    const auto bytes = [](const std::wstring& s) { return static_cast<DWORD>(s.size() * sizeof(wchar_t)); };
    return ::ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(text.c_str()), bytes(text),
                                      reading.empty() ? nullptr : const_cast<wchar_t*>(reading.c_str()),
                                      bytes(reading));
}

BOOL ImeConvertComposition(HIMC context) {
    return context ? ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CONVERT, 0) : FALSE;
}

bool ImeIsOpen(HIMC context) { return context && ::ImmGetOpenStatus(context); }

bool ImeIsOpenForKana(HIMC context) {
    DWORD bits = 0, sentence = 0;
    return ImeIsOpen(context) && ::ImmGetConversionStatus(context, &bits, &sentence) && (bits & IME_CMODE_NATIVE);
}

BOOL ImeOpenInMode(HWND window, DWORD mode) {
    const qn::ime::ImeConversion conversion = qn::ime::ConversionOfMode(mode);
    HIMC context = ImeGetContext(window);
    if (!context || !conversion.valid) {
        // The context may be null here; ImeReleaseContext tests for that itself.
        ImeReleaseContext(window, context);
        return FALSE;
    }
    // The sentence mode is read only to be written back unchanged, as the call below sets both
    // values together.
    DWORD bits = 0, sentence = 0;
    ::ImmGetConversionStatus(context, &bits, &sentence);
    BOOL ok = ::ImmSetConversionStatus(context, conversion.bits, sentence);
    // The call stands before the && so that the open status is set even when the conversion status
    // failed; either failure gives FALSE.
    ok = ::ImmSetOpenStatus(context, conversion.open ? TRUE : FALSE) && ok;
    ImeReleaseContext(window, context);
    return ok;
}

BOOL ImeSetCompositionWindow(HIMC context, int x, int y) {
    if (!context)
        return FALSE;
    COMPOSITIONFORM form{};
    form.dwStyle = CFS_POINT;
    form.ptCurrentPos = {x, y};
    return ::ImmSetCompositionWindow(context, &form);
}

BOOL ImeSetCompositionFont(HIMC context, const LOGFONTW& font) {
    if (!context)
        return FALSE;
    LOGFONTW copy = font;
    return ::ImmSetCompositionFontW(context, &copy);
}

BOOL ImeSetInputMode(HWND window, DWORD mode) {
    if (!window)
        return FALSE;
    if (mode == qn::ime::kImeModeNone) {
        // This destroys a context of the field's own, if it has one. The call after it is still
        // needed for a field on its default context, where ImeFreeInputMode returns early.
        ImeFreeInputMode(window);
        ::ImmAssociateContext(window, nullptr);
        return TRUE;
    }
    qn::ime::ImeConversion conversion = qn::ime::ConversionOfMode(mode);
    if (!conversion.valid)
        return FALSE;
    // A later mode change finds the context here and only sets its status, so the field keeps one
    // context throughout.
    auto context = static_cast<HIMC>(::GetPropW(window, kOwnContextProp));
    if (!context) {
        context = ::ImmCreateContext();
        if (!context)
            return FALSE;
        ::SetPropW(window, kOwnContextProp, context);
        ::ImmAssociateContext(window, context);
    }
    DWORD bits = 0, sentence = 0;
    ::ImmGetConversionStatus(context, &bits, &sentence);
    BOOL ok = ::ImmSetConversionStatus(context, conversion.bits, sentence);
    return ::ImmSetOpenStatus(context, conversion.open ? TRUE : FALSE) && ok;
}

DWORD ImeGetInputMode(HWND window) {
    HIMC context = ::ImmGetContext(window);
    if (!context)
        return qn::ime::kImeModeNone;
    DWORD bits = 0, sentence = 0;
    BOOL open = ::ImmGetOpenStatus(context);
    ::ImmGetConversionStatus(context, &bits, &sentence);
    ::ImmReleaseContext(window, context);
    if (!open)
        return qn::ime::kImeModeClosed;
    // The mask keeps the native, katakana, full-shape and roman bits. An open context with 0x19
    // matches index 1 and gives 0x10001; 0x9 matches index 6 and gives 0x60001.
    for (DWORD index = 1; index <= 10; ++index) {
        DWORD mode = (index << 16) | 1;
        if (qn::ime::ConversionOfMode(mode).bits == (bits & 0x1B))
            return mode;
    }
    return 0;
}

void ImeFreeInputMode(HWND window) {
    // Taking the property off first makes a second call do nothing. IMM32 wants a context detached
    // from its window before it is destroyed, and the window is left without one.
    auto context = static_cast<HIMC>(::RemovePropW(window, kOwnContextProp));
    if (!context)
        return;
    ::ImmAssociateContext(window, nullptr);
    ::ImmDestroyContext(context);
}

void SetImeReadingSource(QxImeReadingSource source) { g_readingSource = source ? source : SystemReading; }

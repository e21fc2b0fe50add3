/*
 * Watches an edit box's input-method messages and tells its parent how each inserted result is
 * read. WatchEditReadings subclasses the box and gives it a CCompositionReadings; WatchProc resets
 * that at the start of a composition, feeds it every composition message through Take, and sends
 * what comes out with NotifyFieldReading. The object lives until the box is destroyed.
 */
#include "controls/dialog/text/CompositionReadings.h"

#include <commctrl.h>

namespace {

std::u16string_view U16(const std::wstring& text)
{
    return {reinterpret_cast<const char16_t*>(text.c_str()), text.size()};
}

constexpr UINT_PTR kWatchId = 0x5152;  // "QR"
constexpr wchar_t kWatchedProp[] = L"QxReadingWatch";

// The result about to go in takes the place of everything the box holds.
bool ReplacesAll(HWND edit)
{
    const int length = ::GetWindowTextLengthW(edit);
    DWORD start = 0, end = 0;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // For a text of 5 units, a selection from 0 to 5 counts as replacing all, while 1 to 5 does
    // not. An empty box always counts.
    return length == 0 || (start == 0 && end >= static_cast<DWORD>(length));
}

LRESULT CALLBACK WatchProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto* readings = reinterpret_cast<CCompositionReadings*>(data);
    switch (msg) {
    case WM_IME_STARTCOMPOSITION:
        readings->Reset();
        break;
    case WM_IME_COMPOSITION: {
        QxImeComposition composition;
        // Done before DefSubclassProc passes the message on, while the box still has the text and
        // selection that ReplacesAll must judge.
        std::optional<std::wstring> reading = readings->Take(edit, lParam, composition);
        // A result with nothing in it puts nothing in: the reading stays.
        if (reading && !composition.result.empty()) {
            if (ReplacesAll(edit))
                NotifyFieldReading(edit, nullptr);
            NotifyFieldReading(edit, reading->c_str());
        }
        break;
    }
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(edit, &WatchProc, kWatchId);
        ::RemovePropW(edit, kWatchedProp);
        // The box owned this object through the subclass data; nothing below touches it again.
        delete readings;
        break;
    default:
        break;
    }
    return ::DefSubclassProc(edit, msg, wParam, lParam);
}

}  // namespace

void NotifyFieldReading(HWND field, const wchar_t* reading)
{
    HWND parent = field ? ::GetParent(field) : nullptr;
    if (!parent)
        return;
    // The record is on the stack and borrows the reading pointer. That works because SendMessage
    // returns only after the parent has handled it; a parent that wants the text later must copy
    // it.
    QxReadingNotify record{field, static_cast<UINT_PTR>(::GetDlgCtrlID(field)), kQxNotifyReading, reading};
    ::SendMessageA(parent, WM_NOTIFY, record.id, reinterpret_cast<LPARAM>(&record));
}

std::optional<std::wstring> CCompositionReadings::Take(HWND window, LPARAM kinds, QxImeComposition& data)
{
    HIMC context = ImeGetContext(window);
    // GCS_COMPSTR is added so that data gets the composition text even when the message did not
    // announce it.
    if (context)
        ImeGetComposition(context, static_cast<DWORD>(kinds) | GCS_COMPSTR, &data);
    // The tracker hears the composition before any result in the same message, and only when the
    // message announces one.
    if (kinds & GCS_COMPSTR)
        m_tracker.OnComposition(U16(data.composition));
    std::optional<std::wstring> reading;
    if ((kinds & GCS_RESULTSTR) && context) {
        const std::u16string formatted =
            qn::ime::FormatReading(m_tracker.OnResult(U16(data.resultReading), U16(data.result)));
        reading = std::wstring(formatted.begin(), formatted.end());
    }
    if (context)
        ImeReleaseContext(window, context);
    return reading;
}

bool WatchEditReadings(HWND edit)
{
    if (!edit)
        return false;
    // Watched once: a second watch would give each result twice.
    if (::GetPropW(edit, kWatchedProp))
        return true;
    auto* readings = new CCompositionReadings;
    // On success the subclass owns the object and WM_NCDESTROY deletes it; on failure it is
    // deleted here.
    if (!::SetWindowSubclass(edit, &WatchProc, kWatchId, reinterpret_cast<DWORD_PTR>(readings))) {
        delete readings;
        return false;
    }
    ::SetPropW(edit, kWatchedProp, readings);
    return true;
}

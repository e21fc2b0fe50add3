/*
 * Reaches the printer-selection object by member name, through late-bound property and method
 * calls. The first link constructed makes the object and keeps it in g_printerManager; each link
 * adds a reference of its own, so links can be short-lived temporaries. Property reads go through
 * SprGetProperty, and an answer that cannot be converted becomes false instead of an exception.
 * ReleasePrinterManager drops only the process's reference, so a link still alive keeps the object
 * until its destructor runs.
 */
#include "print/PrinterManagerLink.h"

#include "printer/win/PrinterSelection.h"
#include "runtime/core/SprException.h"
#include "runtime/core/SprString.h"
#include "runtime/win/EngineCalls.h"

namespace {

IDispatch* g_printerManager = nullptr;

std::wstring Wide(const CSprData& value)
{
    // The text must stay in a local: the view taken from it on the next line does not own its
    // characters.
    const CSprString text = value.Deref().ToText();
    const std::u16string_view view = text.View();
    return std::wstring(view.begin(), view.end());
}

}  // namespace

CPrinterManagerLink::CPrinterManagerLink()
{
    // When creation gives null nothing is remembered, so the next link constructed tries again.
    if (!g_printerManager)
        g_printerManager = qn::printer::CreatePrinterSelection();
    object_ = g_printerManager;
    if (object_)
        object_->AddRef();
}

CPrinterManagerLink::~CPrinterManagerLink()
{
    if (object_)
        object_->Release();
}

bool CPrinterManagerLink::GetText(const char16_t* member, std::wstring& text) const
{
    if (!object_)
        return false;
    try {
        CSprData value;
        if (!SprGetProperty(object_, member, value, 0, nullptr))
            return false;
        text = Wide(value);
        return true;
    } catch (const CSprException&) {
        return false;  // an answer that is no text
    }
}

bool CPrinterManagerLink::Call(const char16_t* member, int n, const std::wstring* argument) const
{
    if (!object_)
        return false;
    CSprData arg, result;
    if (argument)
        arg.SetText(std::u16string(argument->begin(), argument->end()));
    // The method's own result is dropped; the return value tells only whether the call went
    // through. n and argument must agree, because n alone decides whether arg is passed.
    return SprCallMethod(object_, member, result, n, n ? &arg : nullptr);
}

bool CPrinterManagerLink::GetNameList(std::vector<std::wstring>& names) const
{
    names.clear();
    if (!object_)
        return false;
    try {
        CSprData list;
        if (!SprGetProperty(object_, u"NameList", list, 0, nullptr))
            return false;
        const CSprData& shown = list.Deref();
        // Items are numbered from 1. A number without an item is skipped, so names can end up
        // shorter than Count().
        for (std::int32_t i = 1; i <= shown.Count(); ++i)
            if (const CSprData* item = shown.Find(i))
                names.push_back(Wide(*item));
        return true;
    } catch (const CSprException&) {
        // All or nothing: one name that fails to convert also discards those read before it.
        names.clear();
        return false;
    }
}

bool CPrinterManagerLink::GetCurrentName(std::wstring& name) const { return GetText(u"CurrentName", name); }
bool CPrinterManagerLink::GetCurrentDriver(std::wstring& driver) const { return GetText(u"CurrentDriver", driver); }
bool CPrinterManagerLink::GetCurrentPort(std::wstring& port) const { return GetText(u"CurrentPort", port); }

bool CPrinterManagerLink::SetCurrentName(const std::wstring& name) const
{
    if (!object_)
        return false;
    CSprData value;
    value.SetText(std::u16string(name.begin(), name.end()));
    return SprPutProperty(object_, u"CurrentName", 1, &value);
}

bool CPrinterManagerLink::GetCurrentMaxCopies(int& copies) const
{
    if (!object_)
        return false;
    try {
        CSprData value;
        if (!SprGetProperty(object_, u"CurrentMaxCopies", value, 0, nullptr))
            return false;
        // Assigned only after the conversion succeeded, so on failure the caller's number is
        // untouched.
        copies = value.Deref().ToInt32();
        return true;
    } catch (const CSprException&) {
        return false;
    }
}

bool CPrinterManagerLink::OpenPropertyDialog() const { return Call(u"OpenPropertyDialog", 0, nullptr); }
bool CPrinterManagerLink::ChangePrinter() const { return Call(u"xqnChangePrinter", 0, nullptr); }
bool CPrinterManagerLink::ChangeDevmode(const std::wstring& device) const
{
    return Call(u"xqnChangeDevmode", 1, &device);
}

bool HasPrinterManager() { return g_printerManager != nullptr; }

void ReleasePrinterManager()
{
    // Clearing the pointer matters: a link constructed later would otherwise add a reference to an
    // object already let go. With null it makes a new one.
    if (g_printerManager) {
        g_printerManager->Release();
        g_printerManager = nullptr;
    }
}

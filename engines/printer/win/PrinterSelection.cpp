/*
 * Serves late-bound callers in two steps: a member name is turned into a DISPID from a table, and
 * Invoke then does the work for that number. The object holds no printer state of its own. Reading
 * a printer property calls CurrentPrinter again, while writing the name and accepting the driver's
 * dialog both end in StoreCurrentPrinter, so the registry key is the only shared state. Strings
 * and lists are handed back as VARIANTs that the caller must clear.
 */
#include "printer/win/PrinterSelection.h"

#include <winspool.h>

#include <new>

#include "framework/FwAutomationObject.h"
#include "printer/win/SharedPrinter.h"
#include "printer/win/Spooler.h"

namespace qn::printer {
namespace {

// Numbering starts at 1 because DISPID 0 is DISPID_VALUE, the default member; Invoke answers 0
// with DISP_E_MEMBERNOTFOUND.
enum Member : DISPID {
    kNameList = 1,
    kCurrentName,
    kCurrentDriver,
    kCurrentPort,
    kCurrentMaxCopies,
    kOpenPropertyDialog,
    kChangePrinter,
    kChangeDevmode,
};

struct MemberName {
    const wchar_t* name;
    Member id;
};
// A new member needs an entry here, a value in the enum and a case in Invoke; without the entry
// here its name can't be resolved.
constexpr MemberName kMembers[] = {
    {L"NameList", kNameList},           {L"CurrentName", kCurrentName},
    {L"CurrentDriver", kCurrentDriver}, {L"CurrentPort", kCurrentPort},
    {L"CurrentMaxCopies", kCurrentMaxCopies}, {L"OpenPropertyDialog", kOpenPropertyDialog},
    {L"xqnChangePrinter", kChangePrinter},   {L"xqnChangeDevmode", kChangeDevmode},
};

HRESULT Text(const std::wstring& text, VARIANT* out)
{
    // The type is set before the allocation is checked; on failure the variant holds a null BSTR,
    // which VariantClear accepts.
    out->vt = VT_BSTR;
    out->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return out->bstrVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT NameList(VARIANT* out)
{
    const std::vector<std::wstring> names = InstalledPrinterNames();
    // The bound is the element count followed by the lower bound: three printers give indices 1 to
    // 3, and no printers give an empty list rather than an error.
    SAFEARRAYBOUND bound{static_cast<ULONG>(names.size()), 1};
    SAFEARRAY* list = SafeArrayCreate(VT_VARIANT, 1, &bound);
    if (!list)
        return E_OUTOFMEMORY;
    for (LONG i = 0; i < static_cast<LONG>(names.size()); ++i) {
        VARIANT item;
        VariantInit(&item);
        HRESULT hr = Text(names[static_cast<std::size_t>(i)], &item);
        if (SUCCEEDED(hr)) {
            LONG at = i + 1;
            hr = SafeArrayPutElement(list, &at, &item);
        }
        // SafeArrayPutElement stores its own copy of the item, so the local one is freed whether
        // or not the put succeeded.
        VariantClear(&item);
        if (FAILED(hr)) {
            // Destroying the array also clears the items already put in it; out has not been
            // touched yet, so the caller gets no half-filled list.
            SafeArrayDestroy(list);
            return hr;
        }
    }
    out->vt = VT_ARRAY | VT_VARIANT;
    out->parray = list;
    return S_OK;
}

// A name that is no installed printer changes nothing.
HRESULT Select(const VARIANT& value)
{
    VARIANT name;
    VariantInit(&name);
    if (FAILED(VariantChangeType(&name, const_cast<VARIANT*>(&value), 0, VT_BSTR)))
        return DISP_E_TYPEMISMATCH;
    // A null BSTR is a valid empty string, but std::wstring can't be built from a null pointer.
    // OpenPrinterChoice then refuses the empty name, which ends as E_INVALIDARG.
    const std::wstring device(name.bstrVal ? name.bstrVal : L"", SysStringLen(name.bstrVal));
    VariantClear(&name);
    int code = 0;
    // The null mode asks for the new printer's default settings; those of the previous printer are
    // not carried over.
    const auto chosen = OpenPrinterChoice(device, nullptr, code);
    if (!chosen)
        return E_INVALIDARG;
    return StoreCurrentPrinter(*chosen) ? S_OK : E_FAIL;
}

// The driver's own dialog over the active window; OK keeps its settings.
HRESULT OpenPropertyDialog()
{
    int code = 0;
    auto current = CurrentPrinter(code);
    if (!current || !current->Mode())
        return E_FAIL;
    HANDLE printer = nullptr;
    if (!spooler::OpenPrinter(current->device.data(), &printer, nullptr))
        return E_FAIL;
    HWND owner = GetActiveWindow();
    // With mode 0 the call shows nothing and returns the number of bytes the driver needs for its
    // device mode.
    const LONG size = spooler::DocumentProperties(owner, printer, current->device.data(), nullptr, nullptr, 0);
    // S_FALSE is what remains when the user cancels: no error, and nothing stored.
    HRESULT hr = S_FALSE;
    if (size <= 0) {
        hr = E_FAIL;
    } else {
        // The driver writes to a separate buffer, so the current mode, which is the input, stays
        // intact unless the dialog ends with OK.
        std::vector<BYTE> edited(static_cast<std::size_t>(size));
        auto* in = reinterpret_cast<DEVMODEW*>(current->devMode.data());
        if (spooler::DocumentProperties(owner, printer, current->device.data(),
                                        reinterpret_cast<DEVMODEW*>(edited.data()), in,
                                        DM_IN_BUFFER | DM_OUT_BUFFER | DM_IN_PROMPT) == IDOK) {
            current->devMode = std::move(edited);
            hr = StoreCurrentPrinter(*current) ? S_OK : E_FAIL;
        }
    }
    // Failures after the open are kept in hr instead of returned at once, so that the handle is
    // closed for them too.
    spooler::ClosePrinter(printer);
    return hr;
}

class PrinterSelection final : public CFwAutomationObject {
public:
    // Only a single name is accepted, so named arguments can't be resolved. The comparison ignores
    // case: "namelist" finds NameList.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        if (!names || !ids || count != 1)
            return E_INVALIDARG;
        for (const MemberName& member : kMembers)
            if (lstrcmpiW(names[0], member.name) == 0)
                return ids[0] = member.id, S_OK;
        ids[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }

    // Property writes are settled first, and CurrentName is the only one allowed. Reads and method
    // calls then share one switch on the id, without being told apart by flags.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override
    {
        const UINT argc = params ? params->cArgs : 0;
        if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
            if (id != kCurrentName)
                return DISP_E_MEMBERNOTFOUND;
            return argc == 1 ? Select(params->rgvarg[0]) : DISP_E_BADPARAMCOUNT;
        }
        // Gives the members somewhere to write when the caller wants no result; it is cleared at
        // the end so that a string or list made for nobody is freed.
        VARIANT ignored;
        VariantInit(&ignored);
        VARIANT* out = result ? result : &ignored;
        // The caller's variant is initialized, not cleared, so anything it owned before the call
        // must already have been released.
        VariantInit(out);
        HRESULT hr = S_OK;
        switch (id) {
        case kNameList:
            hr = NameList(out);
            break;
        case kCurrentName:
        case kCurrentDriver:
        case kCurrentPort:
        case kCurrentMaxCopies: {
            int code = 0;
            const auto current = CurrentPrinter(code);
            if (!current)
                return E_FAIL;
            if (id == kCurrentMaxCopies) {
                out->vt = VT_I4;
                out->lVal = static_cast<LONG>(spooler::DeviceCapabilities(
                    current->device.c_str(), current->port.c_str(), DC_COPIES, nullptr, nullptr));
            } else {
                hr = Text(id == kCurrentName ? current->device : id == kCurrentDriver ? current->driver : current->port,
                          out);
            }
            break;
        }
        case kOpenPropertyDialog:
            hr = OpenPropertyDialog();
            break;
        case kChangePrinter:
            break;
        case kChangeDevmode:
            // The argument is counted but not read.
            hr = argc == 1 ? S_OK : DISP_E_BADPARAMCOUNT;
            break;
        default:
            hr = DISP_E_MEMBERNOTFOUND;
        }
        VariantClear(&ignored);
        return hr;
    }
};

}  // namespace

IDispatch* CreatePrinterSelection()
{
    return new (std::nothrow) PrinterSelection();
}

// Asks twice: the first call, without a buffer, only reports the bytes needed, and the second
// fills the buffer. A failure of either gives an empty list, so callers can't tell it from a
// machine without printers.
std::vector<std::wstring> InstalledPrinterNames()
{
    std::vector<std::wstring> names;
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0, count = 0;
    spooler::EnumPrinters(flags, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0)
        return names;
    std::vector<BYTE> buffer(needed);
    if (!spooler::EnumPrinters(flags, nullptr, 4, buffer.data(), needed, &needed, &count))
        return names;
    // The name pointers lead into the same buffer, so the names are copied out before it is freed.
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (info[i].pPrinterName)
            names.emplace_back(info[i].pPrinterName);
    return names;
}

}  // namespace qn::printer

#include "layout/win/ObjectFrameMembers.h"

#include "layout/ObjectFrameEdits.h"
#include "layout/core/Engine.h"
#include "layout/core/PcxCodes.h"

namespace qn::pcx {
namespace {

enum ObjectMember : DISPID {
    kProgId = 100,
    kOleType,
    kMainUserTypeName,
    kSelected,
    kDisplayAsIcon,
    kIconFileName,
    kIconLabel,
    kIconIndex,
    kDoVerb,
    kAutoUpdate,
    kLinkFileName,
    kLinkItemName,
    kUpdateFromServer,
    kBreakLink,
    kActivateAs,
    kConvert,
    kDocFormat,
};

struct ObjectMemberName {
    const wchar_t* name;
    DISPID id;
};
constexpr ObjectMemberName kObjectMembers[] = {
    {L"ProgID", kProgId},           {L"OLEType", kOleType},           {L"MainUserTypeName", kMainUserTypeName},
    {L"Selected", kSelected},       {L"DisplayAsIcon", kDisplayAsIcon}, {L"IconFileName", kIconFileName},
    {L"IconLabel", kIconLabel},     {L"IconIndex", kIconIndex},       {L"xqnDoVerb", kDoVerb},
    {L"AutoUpdate", kAutoUpdate},   {L"LinkFileName", kLinkFileName}, {L"LinkItemName", kLinkItemName},
    {L"UpdateFromServer", kUpdateFromServer}, {L"BreakLink", kBreakLink}, {L"ActivateAs", kActivateAs},
    {L"Convert", kConvert},         {L"DocFormat", kDocFormat},
};

// The object types of "OLEType".
constexpr short kLinkedObject = 1, kEmbeddedObject = 2;

// Verb results of "xqnDoVerb".
constexpr long kVerbDone = 0, kVerbFailed = 1, kVerbProgramMissing = 6;

std::u16string U16(const wchar_t* text) { return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : u""; }

HRESULT Text(VARIANT* result, const std::u16string& text)
{
    if (!result)
        return S_OK;
    result->vt = VT_BSTR;
    result->bstrVal = SysAllocStringLen(reinterpret_cast<const wchar_t*>(text.data()), static_cast<UINT>(text.size()));
    return result->bstrVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT Number(VARIANT* result, VARTYPE type, long value)
{
    if (!result)
        return S_OK;
    result->vt = type;
    if (type == VT_BOOL)
        result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    else if (type == VT_I2)
        result->iVal = static_cast<SHORT>(value);
    else
        result->lVal = value;
    return S_OK;
}

// The single argument (a put's value, a method's first) as `type`.
bool Argument(const DISPPARAMS* params, VARTYPE type, VARIANT& out)
{
    VariantInit(&out);
    return params && params->cArgs >= 1 && SUCCEEDED(VariantChangeType(&out, &params->rgvarg[params->cArgs - 1], 0, type));
}

HRESULT Changed(Document& d, int index, const ObjectChange& change, VARIANT* result)
{
    Engine::BusyScope busy(&d);
    const std::uint32_t code = ChangeStoredObject(d, index, change);
    d.lastError = code;
    if (result)
        Number(result, VT_I4, code == kOk ? 0 : 1);
    return code == kOk ? S_OK : DISP_E_EXCEPTION;
}

}  // namespace

DISPID ObjectMemberId(const wchar_t* name)
{
    for (const ObjectMemberName& n : kObjectMembers)
        if (lstrcmpiW(name, n.name) == 0)
            return n.id;
    return DISPID_UNKNOWN;
}

bool IsObjectMember(DISPID id) { return id >= kProgId && id <= kDocFormat; }

HRESULT InvokeObjectMember(PCXDOC handle, Document& d, int index, DISPID id, WORD flags, const DISPPARAMS* params,
                           VARIANT* result, PendingIcon& pending)
{
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    const bool method = (flags & DISPATCH_METHOD) != 0 && !put;
    ObjectFacts facts;
    const bool known = ReadObjectFacts(d, index, facts);
    VARIANT value;
    switch (id) {
    case kSelected:
        return Number(result, VT_BOOL, PCX_IsSelected(handle, index) ? 1 : 0);
    case kDoVerb: {
        if (!method || !Argument(params, VT_I4, value))
            return DISP_E_TYPEMISMATCH;
        if (PCX_DoVerb(handle, index, value.lVal))
            return Number(result, VT_I4, kVerbDone);
        return Number(result, VT_I4, d.lastError == kObjectProgramMissing ? kVerbProgramMissing : kVerbFailed);
    }
    case kConvert:
    case kActivateAs:
        if (!method || !Argument(params, VT_BSTR, value))
            return DISP_E_TYPEMISMATCH;
        {
            ObjectChange change{id == kConvert ? ObjectChange::Kind::kConvert : ObjectChange::Kind::kActivateAs,
                                U16(value.bstrVal), u"", 0};
            VariantClear(&value);
            return Changed(d, index, change, result);
        }
    case kUpdateFromServer:
    case kBreakLink:
        return Changed(d, index,
                       {id == kBreakLink ? ObjectChange::Kind::kBreakLink : ObjectChange::Kind::kUpdateLink, u"", u"", 0},
                       result);
    default:
        break;
    }
    if (!put) {
        if (!known)
            return DISP_E_EXCEPTION;
        switch (id) {
        case kProgId: return Text(result, facts.progId);
        case kOleType: return Number(result, VT_I2, facts.linked ? kLinkedObject : kEmbeddedObject);
        case kMainUserTypeName: return Text(result, facts.userTypeName);
        case kDisplayAsIcon: return Number(result, VT_BOOL, facts.asIcon ? 1 : 0);
        case kIconFileName: return Text(result, pending.file.value_or(facts.iconFile));
        case kIconLabel: return Text(result, pending.label.value_or(facts.iconLabel));
        case kIconIndex: return Number(result, VT_I4, pending.index.value_or(facts.iconIndex));
        case kAutoUpdate: return Number(result, VT_BOOL, facts.autoUpdate ? 1 : 0);
        case kLinkFileName: return Text(result, facts.linkFile);
        case kLinkItemName: return Text(result, facts.linkItem);
        case kDocFormat: return Number(result, VT_I4, static_cast<long>(facts.docFormat));
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }
    switch (id) {
    case kIconFileName:
    case kIconLabel:
        if (!Argument(params, VT_BSTR, value))
            return DISP_E_TYPEMISMATCH;
        (id == kIconFileName ? pending.file : pending.label) = U16(value.bstrVal);
        VariantClear(&value);
        return S_OK;
    case kIconIndex:
        if (!Argument(params, VT_I4, value))
            return DISP_E_TYPEMISMATCH;
        pending.index = value.lVal;
        return S_OK;
    case kDisplayAsIcon: {
        if (!Argument(params, VT_BOOL, value))
            return DISP_E_TYPEMISMATCH;
        if (value.boolVal == VARIANT_FALSE)
            return known && !facts.asIcon ? S_OK
                                          : Changed(d, index, {ObjectChange::Kind::kShowContent, u"", u"", 0}, nullptr);
        ObjectChange change{ObjectChange::Kind::kShowIcon, pending.file.value_or(facts.iconFile),
                            pending.label.value_or(facts.iconLabel), pending.index.value_or(facts.iconIndex)};
        pending = {};
        return Changed(d, index, change, nullptr);
    }
    case kAutoUpdate:
        if (!Argument(params, VT_BOOL, value))
            return DISP_E_TYPEMISMATCH;
        return Changed(d, index, {ObjectChange::Kind::kAutoUpdate, u"", u"", value.boolVal != VARIANT_FALSE ? 1 : 0},
                       nullptr);
    case kLinkFileName:
        if (!Argument(params, VT_BSTR, value))
            return DISP_E_TYPEMISMATCH;
        {
            ObjectChange change{ObjectChange::Kind::kLinkSource, U16(value.bstrVal), u"", 0};
            VariantClear(&value);
            return Changed(d, index, change, nullptr);
        }
    case kLinkItemName:
        // Links name whole files: there is no item to follow.
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

}  // namespace qn::pcx

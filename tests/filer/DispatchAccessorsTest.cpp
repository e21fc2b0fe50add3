// The embedded controls' typed calls reach the control's dispatch interface
// with the fixed id, kind and type; a failing call reaches the caller.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "filer/DispatchAccessors.h"
#include "framework/FwException.h"

namespace {

// Records the last call and answers gets and methods with fixed values.
class RecordingDispatch : public IDispatch {
public:
    STDMETHOD(QueryInterface)(REFIID iid, void** ppv) override
    {
        // Hands out the object without counting a reference, which works because the counts below
        // are constants.
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *ppv = this;
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts: no Release reaches zero, so nothing tries to delete an object whose lifetime
    // is its test's scope.
    STDMETHOD_(ULONG, AddRef)() override { return 2; }
    STDMETHOD_(ULONG, Release)() override { return 1; }  // lives on the stack
    STDMETHOD(GetTypeInfoCount)(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // Records the call first, then fails or answers, so the recorded id, flags and arguments are
    // there on failure too. They describe the latest call alone, since each call overwrites them.
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                      UINT*) override
    {
        lastId = id;
        lastFlags = flags;
        args.clear();
        // Arguments arrive last first.
        for (UINT i = params->cArgs; i-- > 0;) {
            // For InvokeLong2(driver, L"宛名", value), cArgs is 2: rgvarg[1] holds the string and
            // rgvarg[0] the variant. Counting down from 1 to 0 gives "BSTR:宛名;VARIANT:7;", the
            // order of the caller's arguments.
            const VARIANT& v = params->rgvarg[i];
            switch (v.vt) {
            case VT_BSTR: args += L"BSTR:" + std::wstring(v.bstrVal) + L";"; break;
            case VT_I2: args += L"I2:" + std::to_wstring(v.iVal) + L";"; break;
            case VT_I4: args += L"I4:" + std::to_wstring(v.lVal) + L";"; break;
            case VT_BOOL: args += std::wstring(L"BOOL:") + (v.boolVal ? L"1" : L"0") + L";"; break;
            // Reads lVal without looking at the inner type, so a variant passed by reference has
            // to hold a VT_I4, as the test's value does.
            case VT_VARIANT | VT_BYREF: args += L"VARIANT:" + std::to_wstring(v.pvarVal->lVal) + L";"; break;
            default: args += L"?;"; break;
            }
        }
        if (fail)
            return E_ACCESSDENIED;
        // A property put gets no answer, and a caller that wants no result may pass null. Ids
        // other than 4, 2 and 46 leave the result as it came.
        if (result && (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD))) {
            if (id == 4) {
                result->vt = VT_BSTR;
                // The caller owns this string and has to free it, as with any BSTR returned
                // through Invoke.
                result->bstrVal = SysAllocString(L"年賀状.pco");
            } else if (id == 2) {
                result->vt = VT_I4;
                result->lVal = 27;
            } else if (id == 46) {
                result->vt = VT_BOOL;
                result->boolVal = VARIANT_TRUE;
            }
        }
        return S_OK;
    }

    DISPID lastId = 0;
    WORD lastFlags = 0;
    std::wstring args;
    bool fail = false;
};

TEST(DispatchAccessors, EachCallGoesOutWithItsIdKindAndType)
{
    RecordingDispatch control;
    // Declared after the control, so it is destroyed first and never outlives the object it calls.
    CFwDispatchDriver driver(&control, FALSE);
    VARIANT value{};
    value.vt = VT_I4;
    value.lVal = 7;
    // The lambdas capture driver and value by reference and run only in the loop below. Those with
    // a return value check it themselves; the loop checks what reached the control.
    const struct {
        const char* label;
        std::function<void()> call;
        DISPID id;
        WORD flags;
        const wchar_t* args;
    } cases[] = {
        {"caption", [&] { filer::SetCaptionProp(driver, L"三重県の住所録"); }, -518, DISPATCH_PROPERTYPUT, L"BSTR:三重県の住所録;"},
        {"border", [&] { filer::SetBorderStyleProp(driver, 1); }, -504, DISPATCH_PROPERTYPUT, L"I2:1;"},
        {"text 4", [&] { EXPECT_EQ(std::string(filer::GetTextProp4(driver)), "\x94\x4E\x89\xEA\x8F\xF3.pco"); }, 4,
         DISPATCH_PROPERTYGET, L""},
        {"bool 14", [&] { filer::SetBoolProp14(driver, TRUE); }, 14, DISPATCH_PROPERTYPUT, L"BOOL:1;"},
        {"long 15", [&] { filer::SetLongProp15(driver, -3); }, 15, DISPATCH_PROPERTYPUT, L"I4:-3;"},
        {"bool 16", [&] { filer::SetBoolProp16(driver, FALSE); }, 16, DISPATCH_PROPERTYPUT, L"BOOL:0;"},
        {"bool 92", [&] { filer::SetBoolProp92(driver, TRUE); }, 92, DISPATCH_PROPERTYPUT, L"BOOL:1;"},
        {"refresh", [&] { filer::InvokeRefresh(driver); }, -550, DISPATCH_METHOD, L""},
        {"long 2", [&] { EXPECT_EQ(filer::InvokeLong2(driver, L"宛名", value), 27); }, 2, DISPATCH_METHOD,
         L"BSTR:宛名;VARIANT:7;"},
        {"bool 46", [&] { EXPECT_TRUE(filer::InvokeBool46(driver)); }, 46, DISPATCH_METHOD, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.call();
        EXPECT_EQ(control.lastId, c.id);
        // Tests only that the expected bit is set, so a call that combines DISPATCH_METHOD with
        // DISPATCH_PROPERTYGET still passes as a method.
        EXPECT_EQ(control.lastFlags & c.flags, c.flags);
        EXPECT_EQ(control.args, c.args);
    }
}

TEST(DispatchAccessors, AFailingCallReachesTheCaller)
{
    RecordingDispatch control;
    control.fail = true;
    CFwDispatchDriver driver(&control, FALSE);
    // Starts as S_OK so that a call that throws nothing fails the comparison at the end.
    SCODE raised = S_OK;
    try {
        filer::SetBoolProp14(driver, TRUE);
    } catch (CFwOleException* e) {
        // The code is copied before Delete, after which the exception object must not be touched.
        raised = e->m_sc;
        e->Delete();
    }
    EXPECT_EQ(raised, E_ACCESSDENIED);
}

}  // namespace

#pragma once
// Helpers of the OLE tests: OLE started per test and a small automation
// object with typed properties and a few methods.
#include <windows.h>
#include <oleauto.h>

#include <string>

#include <gtest/gtest.h>

#include "FwTestSupport.h"
#include "framework/FwOle.h"

namespace oletest {

class OleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FwStartOle()); }
    void TearDown() override { FwStopOle(); }
    fwtest::TestApp app_;
};

// Dispatch ids of TestDispatch.
enum : DISPID {
    kName = 1,       // BSTR
    kShort = 2,      // VT_I2
    kLong = 3,       // VT_I4
    kFlag = 4,       // VT_BOOL
    kReal = 5,       // VT_R8
    kMeasure = 10,   // method (text, long* out) -> I4: the text's length, also stored through out
    kFail = 11,      // method failing with E_ACCESSDENIED
    kThrow = 12,     // method raising DISP_E_EXCEPTION
};

class TestDispatch : public IDispatch {
public:
    STDMETHOD(QueryInterface)(REFIID iid, void** ppv) override;
    STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
    STDMETHOD_(ULONG, Release)() override { return --refs; }  // lives on the stack
    STDMETHOD(GetTypeInfoCount)(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                      UINT* argError) override;

    ULONG refs = 1;
    std::wstring name;
    short shortValue = 0;
    long longValue = 0;
    bool flag = false;
    double real = 0;
    WORD lastFlags = 0;
    UINT lastArgCount = 0;
    DISPID lastNamedArg = 0;
};

}  // namespace oletest

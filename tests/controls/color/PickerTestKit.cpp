/*
 * Gives the picker tests a parent window that receives control events, helpers that read a
 * window's accessible names and values, and the common set-up and tear-down. Events reach the
 * parent's handlers by control id range and event number. Set-up installs the settings before the
 * parent and the controls; tear-down destroys the window before the model and settings go.
 */
#include "PickerTestKit.h"

#include "framework/FwEventSinkMap.h"

namespace pickertest {

namespace {
constexpr BYTE kNone[] = "";
// Parameter types of an event, ended by a 0 byte.
constexpr BYTE kShort[] = {VT_I2, 0};
constexpr BYTE kLong2[] = {VT_I4, VT_I4, 0};
}  // namespace

FW_BEGIN_EVENTSINK_MAP(EventParent, CFwWnd)
    FW_ON_EVENT_RANGE(EventParent, 500, 599, 1, Plain1, kNone)
    FW_ON_EVENT_RANGE(EventParent, 500, 599, 2, Short2, kShort)
    FW_ON_EVENT_RANGE(EventParent, 600, 699, 2, Plain2, kNone)
    FW_ON_EVENT_RANGE(EventParent, 700, 799, 1, Longs1, kLong2)
    FW_ON_EVENT_RANGE(EventParent, 700, 799, 2, Longs2, kLong2)
FW_END_EVENTSINK_MAP()

IAccessible* AccessibleOf(HWND window) {
    IAccessible* object = nullptr;
    if (!IsAccessibilityAvailable() || CallAccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                       reinterpret_cast<void**>(&object)) != S_OK)
        return nullptr;
    // The caller must release the returned object.
    return object;
}

VARIANT Child(long id) {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::wstring AccText(IAccessible* object, long child, bool value) {
    BSTR text = nullptr;
    const HRESULT hr = value ? object->get_accValue(Child(child), &text) : object->get_accName(Child(child), &text);
    // Only S_OK with a text counts; other successes read as none.
    std::wstring out = hr == S_OK && text ? text : L"<none>";
    ::SysFreeString(text);
    return out;
}

void PickerTest::SetUp() {
    ::CoInitialize(nullptr);
    qn::color::SetColorSettings(&settings);
    ASSERT_TRUE(CreateTestParent(parent, 30, 30, 520, 360));
    InstallColorControls();
}

void PickerTest::TearDown() {
    // A failed test may leave the mouse captured.
    if (::GetCapture())
        ::ReleaseCapture();
    parent.DestroyWindow();
    qn::color::ReleaseColorModel();
    qn::color::SetColorSettings(nullptr);
    ::CoUninitialize();
}

}  // namespace pickertest

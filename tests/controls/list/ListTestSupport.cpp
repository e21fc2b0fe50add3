/*
 * Gives list tests a parent window that records what its children report, and makes the controls
 * and files under test. SetUp installs the controls, registers the window classes and opens the
 * parent; only then can Create and CreateStyle make children. Their events reach OnCmdMsg and
 * their messages reach WindowProc, and both append to vectors on the parent that tests clear and
 * compare. WriteTestFile and MakePng work without any window.
 */
#include "ListTestSupport.h"

#include <png.h>

#include <ostream>

#include "controls/list/ListControls.h"
#include "framework/FwEventSinkMap.h"
#include "framework/FwException.h"
#include "framework/FwWinApp.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/controls/QxCustomControl.h"

namespace {
class ListTestApp : public CFwWinApp {
public:
    ListTestApp() : CFwWinApp("ListControlTests") {}
    LRESULT ProcessWndProcException(CFwException* e, const MSG* msg) override {
        return CFwWinApp::DefaultWndProcException(e, msg, FALSE);
    }
};
}  // namespace

std::ostream& operator<<(std::ostream& out, const ListEvent& e) {
    out << "{" << e.control << ", event " << e.id << ",";
    for (long n : e.numbers)
        out << " " << n;
    if (!e.text.empty())
        out << " text of " << e.text.size();
    return out << "}";
}

// Takes only an FW_CN_EVENT that has a payload and no info pointer, and reports it as handled.
// Everything else goes to the base class.
BOOL ListEventParent::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) {
    if (code != FW_CN_EVENT || !extra || info)
        return CFwWnd::OnCmdMsg(id, code, extra, info);
    auto* event = static_cast<CFwControlEvent*>(extra);
    ListEvent recorded{static_cast<int>(id), event->m_dispid, {}, {}};
    DISPPARAMS* params = event->m_pDispParams;
    // The parameters come last first.
    for (UINT i = params ? params->cArgs : 0; i-- > 0;) {
        const VARIANT& v = params->rgvarg[i];
        // VARIANT_TRUE is -1, so booleans are stored as 1 or 0 to compare simply. Null strings
        // become empty text, and arguments of other types are skipped.
        if (v.vt == VT_I4)
            recorded.numbers.push_back(v.lVal);
        else if (v.vt == VT_BOOL)
            recorded.numbers.push_back(v.boolVal ? 1 : 0);
        else if (v.vt == VT_BSTR)
            recorded.text = v.bstrVal ? v.bstrVal : L"";
        else if (v.vt == (VT_BSTR | VT_BYREF))
            recorded.text = v.pbstrVal && *v.pbstrVal ? *v.pbstrVal : L"";
    }
    m_events.push_back(recorded);
    return TRUE;
}

LRESULT ListEventParent::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ERASEBKGND) {
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        ::FillRect(reinterpret_cast<HDC>(wParam), &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        // Nonzero tells Windows that the background is already erased.
        return 1;
    }
    // A control's WM_COMMAND has its window handle in lParam, while menus and accelerators leave
    // it zero. Recording does not consume the message, which still goes to the base class.
    if (msg == WM_COMMAND && lParam)
        m_commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    if (msg == WM_NOTIFY) {
        // The sender must place the new top index directly after the NMHDR.
        struct Notice {
            NMHDR header;
            int index;
        };
        m_topNotices.push_back(reinterpret_cast<const Notice*>(lParam)->index);
    }
    return CFwWnd::WindowProc(msg, wParam, lParam);
}

void ListWindowTest::SetUp() {
    // Static, so one application object serves all tests in the process.
    static ListTestApp app;
    InstallListControls();
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    for (const wchar_t* name : {L"QNListBox10", L"QNBitmapList10", L"QNImageList10"})
        ASSERT_TRUE(RegisterLibraryClassByName(name, instance));
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "lists", WS_POPUP | WS_VISIBLE, 0, 0, 640, 420, nullptr, 0));
    font = ::CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "MS UI Gothic");
}

void ListWindowTest::TearDown() {
    if (::GetCapture())
        ::ReleaseCapture();
    // Destroying the parent also destroys its children, so the font is deleted only once no
    // control uses it.
    parent.DestroyWindow();
    ::DeleteObject(font);
}

HWND ListWindowTest::Create(const char* windowClass, int id, int x, int y, int width, int height, DWORD style) {
    HWND hwnd = ::CreateWindowExA(WS_EX_CLIENTEDGE, windowClass, "", style, x, y, width, height, parent.m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleA(nullptr),
                                  nullptr);
    if (hwnd)
        ::SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return hwnd;
}

HWND ListWindowTest::CreateStyle(const wchar_t* key, int id, int x, int y, int width, int height) {
    CQxControlClass* row = FindControlClassByKey(key);
    if (!row || !row->IsPredefined())
        return nullptr;
    // The second element of the row's window class picks the standard control: 0x83 gives a list
    // box, any other value a combo box.
    const char* standard = row->WindowClass()[1] == 0x83 ? "LISTBOX" : "COMBOBOX";
    HWND hwnd = ::CreateWindowExA(0, standard, "", row->ItemStyle() | WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, y, width,
                                  height, parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                  ::GetModuleHandleA(nullptr), nullptr);
    if (!hwnd)
        return nullptr;
    ::SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    CQxCustomControl* control = row->Factory()(hwnd);
    // Without a control the bare window is of no use, so it is destroyed and the caller sees one
    // kind of failure.
    if (!control) {
        ::DestroyWindow(hwnd);
        return nullptr;
    }
    // The caller gets only the window handle, so the control's lifetime is tied to the window.
    control->m_bDeleteWithWindow = true;
    return hwnd;
}

std::wstring WriteTestFile(const std::wstring& name, const std::string& bytes) {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    // GetTempPathW ends the folder with a backslash, so the name can follow directly.
    std::wstring path = std::wstring(folder) + name;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    return path;
}

std::string MakePng(int width, int height, COLORREF colour) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = GetRValue(colour);
        pixels[i + 1] = GetGValue(colour);
        pixels[i + 2] = GetBValue(colour);
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call writes. A row stride
    // of 0 means tightly packed rows, as pixels has them.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    png_image_free(&image);
    bytes.resize(size);
    return bytes;
}

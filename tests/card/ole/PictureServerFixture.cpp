/*
 * Loads the picture server's library from the path in PC_PICTURE_SERVER and calls its
 * self-registration exports in this process. The constructor only loads, so Register must run
 * before COM can find the classes. If loading failed, Register returns false and Unregister does
 * nothing.
 */
#include "card/ole/PictureServerFixture.h"

#include "common/TestSupport.h"

namespace pctest {

const wchar_t kPictureProgId[] = L"PortacdTest.Picture.1";
// Must stay equal to the colours in the server's own class table, which is a separate copy.
const COLORREF kPictureColours[4] = {RGB(220, 30, 30), RGB(30, 160, 40), RGB(30, 60, 220), RGB(230, 180, 0)};
const wchar_t kSketchProgId[] = L"PortacdTest.Sketch.1";
const COLORREF kSketchColours[4] = {RGB(150, 40, 200), RGB(0, 170, 170), RGB(120, 80, 20), RGB(250, 120, 180)};

namespace {
using Entry = HRESULT(STDAPICALLTYPE*)();
}

PictureServer::PictureServer()
{
    const std::string path = PathFromEnvironment("PC_PICTURE_SERVER");
    module_ = LoadLibraryA(path.c_str());
}

PictureServer::~PictureServer()
{
    // Has to come before FreeLibrary, because the entry it calls lives in the library.
    Unregister();
    // COM may still hold the library; it unloads it itself.
    if (module_)
        FreeLibrary(module_);
}

bool PictureServer::Register()
{
    auto entry = module_ ? reinterpret_cast<Entry>(GetProcAddress(module_, "DllRegisterServer")) : nullptr;
    return entry && SUCCEEDED(entry());
}

void PictureServer::Unregister()
{
    auto entry = module_ ? reinterpret_cast<Entry>(GetProcAddress(module_, "DllUnregisterServer")) : nullptr;
    if (entry)
        entry();
}

} // namespace pctest

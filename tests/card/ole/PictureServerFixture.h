#pragma once
// The tests' picture server: registered in the test's own prefix while an
// object lives, removed again afterwards. Its class draws a coloured ellipse
// filling the frame; verb 0 moves it to the next colour.
#include <windows.h>

#include <string>

namespace pctest {

extern const wchar_t kPictureProgId[];
// The colours the server draws, in the order verb 0 walks through them.
extern const COLORREF kPictureColours[4];

class PictureServer {
public:
    PictureServer();  // loads the server library (path from PC_PICTURE_SERVER)
    ~PictureServer(); // unregisters and unloads
    bool Register();
    void Unregister();

private:
    HMODULE module_ = nullptr;
};

} // namespace pctest

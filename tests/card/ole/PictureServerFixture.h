#pragma once
// The tests' picture server: registered in the test's own prefix while an
// object lives, removed again afterwards. Its class draws a coloured ellipse
// filling the frame; verb 0 moves it to the next colour. Its second class,
// the sketch, reads the same data and draws a rectangle in its own colours:
// either converts to the other.
#include <windows.h>

#include <string>

namespace pctest {

extern const wchar_t kPictureProgId[];
// The colours the server draws, in the order verb 0 walks through them.
extern const COLORREF kPictureColours[4];
extern const wchar_t kSketchProgId[];
extern const COLORREF kSketchColours[4];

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

#pragma once
// Helpers of the framework's window tests: an application object per test
// and dialog templates built in memory.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/FwWinApp.h"

namespace fwtest {

// The module's application object for the length of a test.
class TestApp : public CFwWinApp {
public:
    TestApp() : CFwWinApp("FwTest") {}
    LRESULT ProcessWndProcException(CFwException* e, const MSG* msg) override {
        exceptionMessages.push_back(msg->message);
        return CFwWinApp::DefaultWndProcException(e, msg, FALSE);  // no message box in tests
    }
    std::vector<UINT> exceptionMessages;
};

// Pumps what is queued for this thread (no waiting).
inline void PumpPending() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// A DLGTEMPLATE with items, laid out as the dialog manager reads it.
class DialogTemplate {
public:
    DialogTemplate(DWORD style, const wchar_t* title, short cx = 200, short cy = 120) {
        PutDword(style);
        PutDword(0);         // extended style
        countAt_ = words_.size();
        PutWord(0);          // item count
        PutWord(0);          // x
        PutWord(0);          // y
        PutWord(static_cast<WORD>(cx));
        PutWord(static_cast<WORD>(cy));
        PutWord(0);          // no menu
        PutWord(0);          // default class
        PutString(title);
    }

    // classAtom: 0x0080 button, 0x0081 edit, 0x0082 static, 0x0083 list box.
    DialogTemplate& Add(WORD classAtom, DWORD style, WORD id, const wchar_t* text, short x = 5, short y = 5,
                        short cx = 60, short cy = 12) {
        if (words_.size() % 2) {
            PutWord(0);  // items start on a DWORD boundary
        }
        PutDword(style | WS_CHILD | WS_VISIBLE);
        PutDword(0);
        PutWord(static_cast<WORD>(x));
        PutWord(static_cast<WORD>(y));
        PutWord(static_cast<WORD>(cx));
        PutWord(static_cast<WORD>(cy));
        PutWord(id);
        PutWord(0xFFFF);
        PutWord(classAtom);
        PutString(text);
        PutWord(0);  // no creation data
        ++words_[countAt_];
        return *this;
    }

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void PutWord(WORD w) { words_.push_back(w); }
    void PutDword(DWORD d) {
        PutWord(LOWORD(d));
        PutWord(HIWORD(d));
    }
    void PutString(const wchar_t* text) {
        for (const wchar_t* p = text ? text : L""; *p; ++p) {
            PutWord(static_cast<WORD>(*p));
        }
        PutWord(0);
    }
    std::vector<WORD> words_;
    size_t countAt_ = 0;
};

}  // namespace fwtest

#pragma once
// Content requests ("DLR/<name>,<n1>,<n2>,..." on the command line): the
// first number chooses the back-side (0) or front-side (5, 6, 7) samples
// screen; the preparation phase picks the start mode, the main phase switches
// there, and the request is then told to every pane.
#include <windows.h>

#include <array>
#include <string>

constexpr DWORD kContentRequestRefused = 0x01010001;
constexpr int kContentRequestEvent = 111;
constexpr int kContentRequestMaxNumbers = 10;

struct ContentRequest {
    std::string name;
    int count = 0;
    std::array<int, kContentRequestMaxNumbers> numbers{};
};

// False for fewer than two numbers or a number that is not one.
bool ParseContentRequest(const char* text, ContentRequest& out);

// What the handlers do to the main frame.
class IContentRequestTarget {
public:
    virtual ~IContentRequestTarget() = default;
    virtual int GetMode() const = 0;
    virtual void SetRequestedStartMode(int mode) = 0;
    // The settings screen of mode 0 (front) or 1 (back).
    virtual void SetSettingScreen(int mode, UINT command) = 0;
    virtual void SendCommand(UINT command) = 0;
    virtual void Broadcast(const ContentRequest& request) = 0;
};

// Phase 0 prepares, phase 1 runs. 0 on success, else kContentRequestRefused
// (also when there is no target).
DWORD HandleContentRequest(IContentRequestTarget* target, const char* text, int phase);
// The same on the running main frame.
DWORD HandleContentRequest(const char* text, int phase);

/*
 * Parses a request's text into a name and numbers, maps the first number to a card side and moves
 * the target to that side's samples screen. The steps go through IContentRequestTarget, so they
 * need no window themselves; CMainFrameTarget applies them to the real frame. Parsing and the
 * choice of side come before the first call on the target, so a refused request changes nothing.
 */
#include "app/frame/ContentRequest.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/frame/MainFrame.h"
#include "commands/CommandIds.h"

namespace {

constexpr UINT kFrontSamplesScreen = ID_おもてレイアウト設定を表示;
constexpr UINT kBackSamplesScreen = ID_うらレイアウト設定を表示;

class CMainFrameTarget final : public IContentRequestTarget {
public:
    explicit CMainFrameTarget(CMainFrame& frame) : m_frame(frame) {}
    int GetMode() const override { return m_frame.GetMode(); }
    void SetRequestedStartMode(int mode) override { m_frame.m_nRequestedStartMode = mode; }
    void SetSettingScreen(int mode, UINT command) override {
        (mode == kModeBack ? m_frame.m_nBackScreen : m_frame.m_nFrontScreen) = command;
    }
    void SendCommand(UINT command) override { m_frame.SendMessage(WM_COMMAND, command, 0); }
    void Broadcast(const ContentRequest& request) override {
        // Only the address is passed on, and the request is a local of HandleContentRequest: a
        // receiver must not keep the pointer after that function returns.
        m_frame.GetScreenManager().NotifyAll(nullptr, kContentRequestEvent,
                                             reinterpret_cast<std::intptr_t>(&request));
    }

private:
    CMainFrame& m_frame;
};

}  // namespace

bool ParseContentRequest(const char* text, ContentRequest& out) {
    out = ContentRequest{};
    if (!text)
        return false;
    const char* comma = std::strchr(text, ',');
    if (!comma)
        return false;
    out.name.assign(text, comma);
    int seen = 0;
    for (const char* p = comma + 1;;) {
        const char* end = std::strchr(p, ',');
        std::string token = end ? std::string(p, end) : std::string(p);
        char* stop = nullptr;
        errno = 0;
        long value = std::strtol(token.c_str(), &stop, 10);
        // An empty token ("a,5,,1") or trailing characters ("1x") refuse the whole text; out then
        // keeps the name and the numbers read so far.
        if (token.empty() || *stop != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
            return false;
        // Numbers past the tenth are still checked but not stored: twelve good ones leave seen at
        // 12 and count at 10.
        if (seen < kContentRequestMaxNumbers)
            out.numbers[static_cast<std::size_t>(seen)] = static_cast<int>(value);
        ++seen;
        if (!end)
            break;
        p = end + 1;
    }
    out.count = seen < kContentRequestMaxNumbers ? seen : kContentRequestMaxNumbers;
    return seen >= 2;
}

DWORD HandleContentRequest(IContentRequestTarget* target, const char* text, int phase) {
    ContentRequest request;
    if (!target || !ParseContentRequest(text, request))
        return kContentRequestRefused;
    const int kind = request.numbers[0];
    int mode = 0;
    UINT screen = 0, modeCommand = 0;
    if (kind == 0) {
        mode = kModeBack;
        screen = kBackSamplesScreen;
        modeCommand = kCmdBackDesignMode;
    } else if (kind >= 5 && kind <= 7) {
        mode = kModeFront;
        screen = kFrontSamplesScreen;
        modeCommand = kCmdFrontDesignMode;
    } else {
        return kContentRequestRefused;
    }
    // Phase 0 only records the mode and screen, sending no command; any other value takes the
    // running frame's path.
    if (phase == 0) {
        target->SetRequestedStartMode(mode);
        target->SetSettingScreen(mode, screen);
    } else if (target->GetMode() == mode) {
        target->SendCommand(screen);
    } else {
        // The screen is stored before the mode command goes out, because SendMessage returns only
        // once that command has been handled.
        target->SetSettingScreen(mode, screen);
        target->SendCommand(modeCommand);
    }
    target->Broadcast(request);
    return 0;
}

DWORD HandleContentRequest(const char* text, int phase) {
    CMainFrame* frame = GetMainFrame();
    if (!frame || !frame->m_hWnd)
        return kContentRequestRefused;
    CMainFrameTarget target(*frame);
    return HandleContentRequest(&target, text, phase);
}

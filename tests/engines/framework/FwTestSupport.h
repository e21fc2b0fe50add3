#pragma once
// Helpers of the framework's window tests: an application object per test
// and dialog templates built in memory.
#include <windows.h>

#include "framework/FwDialogTemplateBuilder.h"

#include <string>
#include <vector>

#include "WindowTestKit.h"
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

using pctest::PumpPending;

using DialogTemplate = CFwDialogTemplateBuilder;

}  // namespace fwtest

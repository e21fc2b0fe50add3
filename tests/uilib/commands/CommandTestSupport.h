#pragma once
// The generated command and key tables of this test program, loaded into a
// command information, a command status and a key table as the main frame
// wires them, with a hidden window that records the commands it receives.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "uilib/commands/QxCmdInfo.h"
#include "uilib/commands/QxCmdStatus.h"
#include "uilib/commands/QxKeyTable.h"

namespace cmdtest {

constexpr WORD kTableName = 108;
// The bytes of one of the program's resources (type 31746, 31750, 31751).
std::string ResourceBytes(WORD type);

// Receives WM_COMMAND and keeps (id, notification code).
class CommandSink {
public:
    CommandSink();
    ~CommandSink();
    HWND hwnd() const { return m_hwnd; }
    std::vector<std::pair<UINT, UINT>> commands;

private:
    HWND m_hwnd = nullptr;
};

// A view's answers to the status's questions.
class FakeView : public IQxStatusCallback {
public:
    long Invoke(int code, const void* in, void* out) override;
    long undoRedo = 0;            // answer to 1120; -1 fails
    std::wstring confirmedProgId;  // answer to 1003
    std::vector<int> codes;        // questions asked
};

struct Frame {
    explicit Frame(CQxCmdStatus* status = nullptr);
    // Declared first: the command information detaches the status when it goes.
    std::unique_ptr<CQxCmdStatus> ownStatus;
    CQxCmdInfo info;
    CQxKeyTable keys;
    CQxCmdStatus* status;
    CommandSink sink;
};

}  // namespace cmdtest

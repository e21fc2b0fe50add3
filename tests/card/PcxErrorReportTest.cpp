// The layout engine's results: failures are shown by their message, the two
// forms of success are not.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "card/PcxErrorReport.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"

namespace pcxreport {

std::vector<std::string> g_shown;

void CloseShown(HWND dialog, const MessageBoxData& data) {
    g_shown.emplace_back(data.lines[0].GetString());
    ::PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(IDC_QX_MSG_BUTTON1), 0);
}

struct ReportCase {
    std::uint32_t code;
    bool success;
};

const ReportCase kReportCases[] = {
    {0, true},
    {0x0F80113E, true},  // done, nothing changed
    {0x0F8010AF, false}, // no frame chosen
    {0x0101000A, false}, // out of memory
    {0x0F800848, false}, // not a card file
};

}  // namespace pcxreport

TEST(PcxErrorReport, FailuresAreShownAndSuccessIsSilent) {
    FreeMessageTables();
    ASSERT_EQ(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()), 0);
    SetMessageBoxObserver(&pcxreport::CloseShown);
    for (const pcxreport::ReportCase& c : pcxreport::kReportCases) {
        pcxreport::g_shown.clear();
        EXPECT_EQ(ReportPcxError(c.code), c.success) << std::hex << c.code;
        EXPECT_EQ(pcxreport::g_shown.size(), c.success ? 0u : 1u) << std::hex << c.code;
    }
    SetMessageBoxObserver(nullptr);
    ReleaseCurrentMessage();
    FreeMessageTables();
}


#include "FileDialogTestKit.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "FilerTestKit.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "filer/FilerEnumWnd.h"
#include "misc/core/Cp932.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"

namespace filertest {
namespace {

const wchar_t* g_driveTitle = nullptr;
std::function<void(HWND)> g_drive;

void CALLBACK DriveWhenShown(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindWindowW(L"#32770", g_driveTitle);
    if (!dialog || !IsWindowVisible(dialog))
        return;
    KillTimer(nullptr, timer);
    g_drive(dialog);
}

MessageAnswers* g_answers = nullptr;
int g_button = 1;

void AnswerBox(HWND box, const MessageBoxData& data)
{
    if (g_answers)
        g_answers->asked.push_back(qn::misc::Utf16ToUtf8(qn::misc::Cp932ToUtf16(data.lines[0].GetString())));
    PostMessageW(box, WM_COMMAND, WPARAM(IDC_QX_MSG_BUTTON1 + g_button - 1), 0);
}

}  // namespace

void DriveDialogWhenShown(const wchar_t* title, std::function<void(HWND)> drive)
{
    g_driveTitle = title;
    g_drive = std::move(drive);
    SetTimer(nullptr, 0, 50, &DriveWhenShown);
}

void LoadDialogMessages()
{
    FreeMessageTables();
    ASSERT_GE(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()), 0);
    ASSERT_GE(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_QNCDLGJ_TABLE")).c_str()), 0);
}

MessageAnswers::MessageAnswers(int button)
{
    g_answers = this;
    g_button = button;
    SetMessageBoxObserver(&AnswerBox);
}

MessageAnswers::~MessageAnswers()
{
    SetMessageBoxObserver(nullptr);
    g_answers = nullptr;
}

void MessageAnswers::Answer(int button) { g_button = button; }

DialogRun::DialogRun(std::unique_ptr<filer::CQxFileBaseDialog> dialog) : m_dialog(std::move(dialog))
{
    m_hwnd = m_dialog->Create(nullptr);
    EXPECT_NE(m_hwnd, nullptr);
    ShowWindow(m_hwnd, SW_SHOW);
    pctest::PumpPending();
}

DialogRun::~DialogRun()
{
    if (m_hwnd && IsWindow(m_hwnd))
        DestroyWindow(m_hwnd);
    pctest::PumpPending();
}

std::vector<std::wstring> DialogRun::ListNames() const { return ListTexts(Item(filer::CQxFileBaseDialog::kIdList)); }

const std::vector<std::uint8_t> kRedBlockCardPicture = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x0a, 0x00, 0x00, 0x00, 0x0e, 0x08, 0x02, 0x00, 0x00, 0x00, 0x99, 0xc1, 0x1a, 0xfc, 0x00, 0x00, 0x00,
    0x21, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x70, 0xc0, 0x0b, 0x18, 0x80, 0xf8, 0x3f, 0x0e, 0x80, 0x90,
    0x3e, 0xa0, 0xa0, 0x80, 0x86, 0xa8, 0x28, 0x4d, 0xc0, 0xee, 0xe1, 0x29, 0x8d, 0x07, 0x00, 0x00, 0xbd, 0xaa,
    0x1c, 0x26, 0x25, 0x1a, 0xd2, 0xbf, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

bool DialogRun::FocusItem(const std::wstring& name)
{
    const int index = ListIndex(name);
    if (index < 0)
        return false;
    LVITEMW state{};
    state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageW(Item(filer::CQxFileBaseDialog::kIdList), LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&state));
    state.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageW(Item(filer::CQxFileBaseDialog::kIdList), LVM_SETITEMSTATE, WPARAM(index), reinterpret_cast<LPARAM>(&state));
    return true;
}

int DialogRun::ListIndex(const std::wstring& name) const
{
    const auto names = ListNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return int(i);
    return -1;
}

bool DialogRun::WaitListing(const std::wstring& folder, const std::wstring& name)
{
    return pctest::PumpUntil(
        [&] {
            if (m_dialog->CurrentFolder() != folder)
                return false;
            const auto names = ListNames();
            return name.empty() ? !names.empty() : ListIndex(name) >= 0;
        },
        20000);
}

void DialogRun::TypeName(const std::wstring& name)
{
    SetDlgItemTextW(m_hwnd, filer::CQxFileBaseDialog::kIdNameCombo, name.c_str());
}

void DialogRun::PressOk()
{
    SendMessageW(m_hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDOK)));
    pctest::PumpPending();
}

bool DialogRun::Key(HWND target, UINT key, bool ctrl)
{
    SetFocus(target);
    pctest::SetKeyHeld(VK_CONTROL, ctrl);
    MSG msg{};
    msg.hwnd = target;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    const bool ran = m_dialog->TranslateKey(msg);
    pctest::SetKeyHeld(VK_CONTROL, false);
    return ran;
}

}  // namespace filertest

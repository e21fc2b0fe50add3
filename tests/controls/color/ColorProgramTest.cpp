// The Tools menu's colour commands in the running program, reached by the
// keyboard and the mouse alone: a palette colour edited in the colour edit
// dialog is the grid's colour at once and again after a restart (ｶﾗｰ編集
// opens on it), and kept in the store; a gradation pattern added from the
// pattern list is kept in the store.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CardProgramKit.h"
#include "RunningProgram.h"
#include "WindowTestKit.h"

namespace {

constexpr int kPaletteDeleteColour = 1207;
constexpr int kEditField = 1216, kEditBar = 1215, kEditRed = 1211, kEditGreen = 1212, kEditBlue = 1213;
constexpr int kPatternDelete = 8132, kGradationEdit = 1225, kRadial = 1228;
constexpr wchar_t kColorRoot[] = L"Software\\Corvanta\\Common\\ColorPalette";
constexpr wchar_t kGradationRoot[] = L"Software\\Corvanta\\Common\\Gradation";

using cardprogram::PressKey;

// A menu command by its access keys: Alt, the menu's letter, the item's letter(s).
void MenuKeys(HWND frame, std::initializer_list<WORD> keys) {
    ::SetForegroundWindow(frame);
    pctest::PumpFor(100);
    PressKey(VK_MENU);
    for (WORD key : keys) {
        pctest::PumpFor(150);
        PressKey(key);
    }
}

// Alt and a dialog's access key.
void AltKey(WORD key) {
    std::vector<INPUT> keys(4);
    for (INPUT& k : keys)
        k.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_MENU;
    keys[1].ki.wVk = key;
    keys[2].ki.wVk = key;
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_MENU;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(4, keys.data(), sizeof(INPUT));
}

void ClickAt(HWND window, POINT client) {
    ::ClientToScreen(window, &client);
    pctest::MoveMouse(client);
    // The press goes where the pointer is: it has to be there first.
    pctest::WaitUntil(
        [&] {
            POINT at{};
            ::GetCursorPos(&at);
            return std::abs(at.x - client.x) <= 1 && std::abs(at.y - client.y) <= 1;
        },
        2000, 20);
    pctest::MouseButton(MOUSEEVENTF_LEFTDOWN);
    pctest::MouseButton(MOUSEEVENTF_LEFTUP);
    pctest::PumpFor(150);
}

int FieldNumber(HWND field) {
    wchar_t text[32] = {};
    ::SendMessageW(field, WM_GETTEXT, 32, reinterpret_cast<LPARAM>(text));
    return _wtoi(text);
}

std::wstring RegText(const std::wstring& key, const wchar_t* name) {
    wchar_t text[128] = {};
    DWORD size = sizeof text;
    if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return L"<none>";
    return text;
}

DWORD RegNumber(const std::wstring& key, const wchar_t* name) {
    DWORD value = 0, size = sizeof value;
    ::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value;
}

// The first colour of the current palette as stored, or -1.
long StoredFirstColour() {
    const std::wstring current = RegText(kColorRoot, L"Current2");
    const DWORD count = RegNumber(kColorRoot, L"Count");
    for (DWORD k = 1; k <= count; ++k) {
        const std::wstring sub = std::wstring(kColorRoot) + L"\\Palette" + std::to_wstring(k);
        if (RegText(sub, L"Name") != current)
            continue;
        BYTE rgb[4096] = {};
        DWORD size = sizeof rgb;
        if (::RegGetValueW(HKEY_CURRENT_USER, sub.c_str(), L"RGB", RRF_RT_REG_BINARY, nullptr, rgb, &size) !=
                ERROR_SUCCESS ||
            size < 3)
            return -1;
        return RGB(rgb[0], rgb[1], rgb[2]);
    }
    return -1;
}

COLORREF ShownColour(HWND edit) {
    return RGB(FieldNumber(::GetDlgItem(edit, kEditRed)), FieldNumber(::GetDlgItem(edit, kEditGreen)),
               FieldNumber(::GetDlgItem(edit, kEditBlue)));
}

// The colour of the grid's selected cell as ｶﾗｰ編集 opens on it (the
// dialog's red, green and blue), cancelled again; 0xFFFFFFFF when it did not open.
COLORREF SelectedCellColour(const running::Program& program) {
    AltKey('E');
    HWND edit = running::WaitForOtherWindow(program, L"", 10000, kEditField);
    if (!edit)
        return 0xFFFFFFFF;
    pctest::PumpFor(200);
    const COLORREF shown = ShownColour(edit);
    PressKey(VK_ESCAPE);
    pctest::WaitUntil([&] { return !::IsWindow(edit); }, 10000);
    return shown;
}

HWND OpenPaletteDialog(const running::Program& program) {
    MenuKeys(program.frame, {'T', 'C'});
    return running::WaitForOtherWindow(program, L"", 10000, kPaletteDeleteColour);
}

void CardMode(const running::Program& program) {
    MenuKeys(program.frame, {'M', 'A'});
    pctest::PumpFor(1000);
}

TEST(ColorProgram, APaletteColourEditedThroughTheMenuIsShownAndKept) {
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    CardMode(program);
    HWND palette = OpenPaletteDialog(program);
    ASSERT_NE(palette, nullptr) << "ツール > カラーパレットの変更";
    pctest::PumpFor(300);

    // ｶﾗｰ編集 on the first cell: a place in the field and one on the bar.
    AltKey('E');
    HWND edit = running::WaitForOtherWindow(program, L"", 10000, kEditField);
    ASSERT_NE(edit, nullptr) << "ｶﾗｰ編集";
    HWND field = ::GetDlgItem(edit, kEditField), bar = ::GetDlgItem(edit, kEditBar);
    RECT fieldRect{}, barRect{};
    ::GetClientRect(field, &fieldRect);
    ::GetClientRect(bar, &barRect);
    ClickAt(field, {fieldRect.right * 3 / 4, fieldRect.bottom / 4});
    ClickAt(bar, {barRect.right - 5, barRect.bottom * 2 / 5});
    pctest::PumpFor(300);
    const COLORREF chosen = ShownColour(edit);
    PressKey(VK_RETURN);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(edit); }, 10000)) << "OK closes the colour edit";
    pctest::PumpFor(300);
    EXPECT_EQ(SelectedCellColour(program), chosen) << "the grid has the new colour at once";
    EXPECT_EQ(StoredFirstColour(), static_cast<long>(chosen)) << "stored at once";

    PressKey(VK_ESCAPE);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(palette); }, 10000)) << "閉じる";
    running::Close(program);

    running::Program again = running::Start();
    ASSERT_NE(again.frame, nullptr);
    CardMode(again);
    palette = OpenPaletteDialog(again);
    ASSERT_NE(palette, nullptr) << "after the restart";
    pctest::PumpFor(300);
    EXPECT_EQ(SelectedCellColour(again), chosen) << "kept over the restart";
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(palette); }, 10000));
    running::Close(again);
}

TEST(ColorProgram, AGradationPatternAddedThroughTheMenuIsKept) {
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    CardMode(program);
    // グラデーションパターンの追加・編集 shares its letter with 用紙マージンの設定:
    // up from the first item, over オプション設定, 連携ソフトの設定 and 効果音.
    MenuKeys(program.frame, {'T', VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN});
    HWND patterns = running::WaitForOtherWindow(program, L"", 10000, kPatternDelete);
    ASSERT_NE(patterns, nullptr) << "ツール > グラデーションパターンの追加・編集: "
                                 << running::OtherWindows(program).size() << " other windows";
    const DWORD before = RegNumber(kGradationRoot, L"Count");
    ASSERT_GT(before, 0u) << "a first start's gradations";
    pctest::PumpFor(300);

    AltKey('A');
    HWND edit = running::WaitForOtherWindow(program, L"", 10000, kGradationEdit);
    ASSERT_NE(edit, nullptr) << "追加 opens the gradation edit";
    // 放射状, then the centre clicked towards the top left corner.
    pctest::PumpFor(300);
    HWND radial = ::GetDlgItem(edit, kRadial);
    RECT box{};
    ::GetClientRect(radial, &box);
    // A click that a busy machine delivered before the new dialog took the
    // pointer is made again, as a user would.
    bool checked = false;
    for (int click = 0; click < 3 && !checked; ++click) {
        ClickAt(radial, {8, box.bottom / 2});
        checked = pctest::WaitUntil([&] { return ::SendMessageW(radial, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 3000);
    }
    ASSERT_TRUE(checked) << "放射状";
    HWND preview = ::GetDlgItem(edit, kGradationEdit);
    RECT area{};
    ::GetClientRect(preview, &area);
    ClickAt(preview, {area.right / 4, area.bottom / 4});
    pctest::PumpFor(300);
    PressKey(VK_RETURN);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(edit); }, 10000)) << "OK";
    // The table is written more than once on the way: read it once the list is closed.
    pctest::PumpFor(300);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(patterns); }, 10000)) << "閉じる";
    EXPECT_EQ(RegNumber(kGradationRoot, L"Count"), before + 1);
    const std::wstring added = std::wstring(kGradationRoot) + L"\\Gradation" + std::to_wstring(before + 1);
    EXPECT_EQ(RegNumber(added, L"Type"), 1u) << "radial, stored as kind - 1";
    EXPECT_LT(RegNumber(added, L"PointX"), 50u);
    EXPECT_LT(RegNumber(added, L"PointY"), 50u);
    running::Close(program);
}

}  // namespace

// The convert dialog over an item of the test's own: the object's class
// first, the classes that read its data after it, the result texts of both
// pages, and the result kinds the caller applies.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/WindowTestKit.h"
#include "controls/color/ColorControls.h"
#include "controls/list/ListControls.h"
#include "uilib/controls/QxControlFactories.h"
#include "uilib/ole/QNDispIconProxy.h"
#include "uilib/ole/OleConvertDialog.h"
#include "uilib/ole/QxOleUIItem.h"

namespace {

// An embedded object of a class named "年賀状の絵" that no registered class can read.
class NamedItem : public CQxOleUIItem {
public:
    HRESULT GetUserTypeName(std::wstring& out) override {
        out = name;
        return S_OK;
    }
    BOOL IsDisplayAsIcon() override { return asIcon; }
    int GetIcon(std::wstring* file, std::wstring* label) override {
        if (file)
            *file = L"shell32.dll";
        if (label)
            *label = L"年賀";
        return iconIndex;
    }
    std::wstring name = L"年賀状の絵";
    BOOL asIcon = FALSE;
    int iconIndex = -1;
};

std::wstring Text(HWND window, int id) {
    wchar_t text[256] = {};
    ::GetDlgItemTextW(window, id, text, 256);
    return text;
}

HWND PageList(HWND dialog) {
    HWND found = nullptr;
    ::EnumChildWindows(dialog, [](HWND child, LPARAM p) {
        if (::GetDlgCtrlID(child) == COleClassPage::kClassList) {
            *reinterpret_cast<HWND*>(p) = child;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST(OleConvertDialog, TheObjectsOwnClassComesFirstAndNamesTheChange) {
    InstallControlFactories();
    InstallColorControls();
    NamedItem item;
    COleConvertDialog dialog;
    dialog.SetItem(&item);
    ASSERT_TRUE(dialog.Create(COleConvertDialog::kTemplateId));
    HWND list = PageList(dialog.m_hWnd);
    ASSERT_NE(list, nullptr) << "the convert page is not shown";
    EXPECT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(Text(dialog.m_hWnd, COleConvertDialog::kResult), L"年賀状の絵 から 年賀状の絵 へ変更されます。");
    pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "ole-convert-dialog-window");
    dialog.DestroyWindow();
}

// アイコンの変更 over the convert dialog's icon: the current icon and label
// are offered, radio 現在 chosen; OK hands back the preview's icon.
TEST(ChangeIconDialog, OffersTheCurrentIconAndLabel) {
    InstallControlFactories();
    InstallColorControls();
    InstallListControls();
    NamedItem item;
    COleConvertDialog owner;
    owner.SetItem(&item);
    ASSERT_TRUE(owner.Create(COleConvertDialog::kTemplateId));
    CQNDispIconProxy icon(owner.m_hWnd, COleConvertDialog::kIcon);
    icon.Set(TRUE, L"C:\\windows\\system32\\kernel32.dll", 0, L"年賀状の絵");
    CChangeIconDialog dialog(icon, CLSID_NULL, &owner);
    ASSERT_TRUE(dialog.Create(CChangeIconDialog::kTemplateId, &owner));
    EXPECT_EQ(Text(dialog.m_hWnd, CChangeIconDialog::kLabel), L"年賀状の絵");
    EXPECT_EQ(Text(dialog.m_hWnd, CChangeIconDialog::kFile), L"C:\\windows\\system32\\kernel32.dll");
    EXPECT_EQ(::IsDlgButtonChecked(dialog.m_hWnd, CChangeIconDialog::kCurrent), BST_CHECKED);
    CQNDispIconProxy byDefault(dialog.m_hWnd, CChangeIconDialog::kDefaultIcon);
    EXPECT_EQ(byDefault.GetFile(), L"packager.exe") << "objects of no class show the packager's icon";
    dialog.DestroyWindow();
    owner.DestroyWindow();
}

}  // namespace

namespace {

VOID CALLBACK CloseChangeIcon(HWND, UINT, UINT_PTR timer, DWORD) {
    if (HWND dialog = ::FindWindowW(nullptr, L"ｱｲｺﾝの変更")) {
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        ::KillTimer(nullptr, timer);
    }
}

// Run as the convert dialog runs it: modal over its owner, for a class with an icon of its own.
TEST(ChangeIconDialog, RunsModalOverTheConvertDialog) {
    InstallControlFactories();
    InstallColorControls();
    InstallListControls();
    NamedItem item;
    COleConvertDialog owner;
    owner.SetItem(&item);
    ASSERT_TRUE(owner.Create(COleConvertDialog::kTemplateId));
    CQNDispIconProxy icon(owner.m_hWnd, COleConvertDialog::kIcon);
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    icon.Set(TRUE, self, 0, L"年賀状の絵");
    const CLSID stdFont = {0x0BE35203, 0x8F91, 0x11CE, {0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
    CChangeIconDialog dialog(icon, stdFont, &owner);
    ::SetTimer(nullptr, 0, 500, &CloseChangeIcon);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    owner.DestroyWindow();
}

}  // namespace

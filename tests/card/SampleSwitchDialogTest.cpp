// The sample switch (423) over a settings root of the test's own: the back
// side's sets listed with their CD mark, the current one chosen, and a new
// choice carried to every category that has a set of that name.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "SettingsTestRoot.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "services/content/ContentLocator.h"
#include "card/SampleSwitchDialog.h"
#include "misc/core/Cp932.h"

namespace {

std::wstring SampleWide(const char* utf8) {
    const std::u16string w = qn::misc::Utf8ToUtf16(utf8);
    return std::wstring(w.begin(), w.end());
}

class SampleSwitch : public ::testing::Test {
protected:
    std::wstring Key(bool machine, int category, const char* set = nullptr) const {
        std::wstring user = root.UserRoot();
        std::wstring key = (machine ? user.substr(0, user.size() - 4) + L"Machine" : user) + L"\\Common\\PtaSamples\\" +
                           SampleWide(CContentLocator::GetCategoryKey(category));
        if (set)
            key += L"\\" + SampleWide(set);
        return key;
    }
    void Put(const std::wstring& key, const char* name, const char* value) const {
        const std::wstring v = SampleWide(value), n = SampleWide(name);
        ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), n.c_str(), REG_SZ, v.c_str(),
                                                   static_cast<DWORD>((v.size() + 1) * sizeof(wchar_t))));
    }
    void PutCd(const std::wstring& key) const {
        const DWORD one = 1;
        ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"cdrom", REG_DWORD, &one, sizeof one));
    }
    // The user's current set of a category, "<none>" when none was chosen.
    std::wstring Current(int category) const {
        wchar_t buffer[MAX_PATH] = {};
        DWORD size = sizeof buffer;
        if (::RegGetValueW(HKEY_CURRENT_USER, Key(false, category).c_str(), L"PtaPta5", RRF_RT_REG_SZ, nullptr, buffer,
                           &size) != ERROR_SUCCESS)
            return L"<none>";
        return buffer;
    }
    // A back-side set (the back kind makes it listed) and the same name in
    // some material categories.
    void Install(const char* set, bool cd) {
        Put(Key(true, 0, set), "pcard", "QN PostCardUra,2,0");
        Put(Key(true, 0, set), "folder", "C:\\Samples");
        if (cd)
            PutCd(Key(true, 0, set));
    }
    int Row(HWND list, const wchar_t* text) const {
        return static_cast<int>(::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(text)));
    }

    SettingsTestRoot root;
};

}  // namespace

TEST_F(SampleSwitch, ListsTheSetsAndCarriesTheChoiceToTheCategoriesThatHaveIt) {
    Install("ポルタカード", false);
    Install("季節の便り", true);
    Put(Key(true, 2, "季節の便り"), "folder", "C:\\Illust");  // illustrations
    Put(Key(true, 5, "季節の便り"), "folder", "C:\\Ohuku");   // reply cards
    Put(Key(true, 4, "ポルタカード"), "folder", "C:\\Frame");  // frames: only the default set
    Put(Key(false, 0), "PtaPta5", "ポルタカード");
    Put(Key(false, 4), "PtaPta5", "ポルタカード");
    CContentLocator locator;

    CSampleSwitchDialog dialog(locator);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_NE(window, nullptr);
    HWND list = ::GetDlgItem(window, CSampleSwitchDialog::kList);
    ASSERT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
    const int seasons = Row(list, L"季節の便り:CD");
    ASSERT_GE(seasons, 0) << "a CD set is listed with its mark";
    EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), Row(list, L"ポルタカード")) << "the current set is chosen";
    ::ShowWindow(window, SW_SHOW);
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(window), "sample-switch");

    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(seasons), 0);
    ::SendMessageW(window, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog.GetResult(), IDOK);
    EXPECT_EQ(Current(0), L"季節の便り") << "stored without the CD mark";
    EXPECT_EQ(Current(2), L"季節の便り");
    EXPECT_EQ(Current(5), L"季節の便り");
    EXPECT_EQ(Current(4), L"ポルタカード") << "a category without the set keeps its own";
    EXPECT_EQ(Current(1), L"<none>");

    // Opened again, the new set is the current one; OK on it changes nothing.
    CSampleSwitchDialog again(locator);
    window = again.CreateModeless(nullptr);
    ASSERT_NE(window, nullptr);
    list = ::GetDlgItem(window, CSampleSwitchDialog::kList);
    EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), Row(list, L"季節の便り:CD"));
    ::SendMessageW(window, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(again.GetResult(), IDCANCEL);

    // Nothing chosen: OK ends without a set.
    CSampleSwitchDialog none(locator);
    window = none.CreateModeless(nullptr);
    ASSERT_NE(window, nullptr);
    ::SendDlgItemMessageW(window, CSampleSwitchDialog::kList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::SendMessageW(window, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(none.GetResult(), CSampleSwitchDialog::kNothingChosen);
    EXPECT_EQ(Current(0), L"季節の便り");
}

TEST_F(SampleSwitch, WithNoSetInstalledNothingCanBeChosen) {
    CContentLocator locator;
    CSampleSwitchDialog dialog(locator);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(::SendDlgItemMessageW(window, CSampleSwitchDialog::kList, LB_GETCOUNT, 0, 0), 0);
    ::SendMessageW(window, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog.GetResult(), CSampleSwitchDialog::kNothingChosen);
    EXPECT_EQ(Current(0), L"<none>");
}

// Send To entries read from a folder of shortcuts, and sending a file to a
// folder entry: a file of the same name is replaced only when the user agrees.
#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "FilerTestKit.h"
#include "filer/ShellFileHelper.h"

using namespace filertest;

namespace {

bool MakeShortcut(const std::wstring& shortcut, const std::wstring& target)
{
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return false;
    link->SetPath(target.c_str());
    IPersistFile* file = nullptr;
    bool saved = false;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        saved = SUCCEEDED(file->Save(shortcut.c_str(), TRUE));
        file->Release();
    }
    link->Release();
    return saved;
}

class ShellFileHelper : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        ASSERT_TRUE(MakeFolder(dir / L"SendTo"));
        ASSERT_TRUE(MakeFolder(dir / L"送り先フォルダー"));
        ASSERT_TRUE(MakeShortcut(dir / L"SendTo\\送り先フォルダー.lnk", dir / L"送り先フォルダー"));
        ASSERT_TRUE(MakeFile(dir / L"SendTo\\desktop.ini", "[.ShellClassInfo]"));  // no shortcut: left out
        ASSERT_TRUE(MakeFile(dir / L"年賀状2027.pco", "new card"));
    }
    void TearDown() override { CoUninitialize(); }
    Scratch dir;
};

TEST_F(ShellFileHelper, OffersTheUsableShortcutsOnly)
{
    filer::CShellFileHelper helper(dir / L"SendTo");
    ASSERT_TRUE(helper.IsValid());
    ASSERT_EQ(helper.GetCount(), 1);
    EXPECT_NE(helper.GetName(0).find(L"送り先フォルダー"), std::wstring::npos) << Narrow(helper.GetName(0));
    EXPECT_EQ(helper.GetTarget(0), dir / L"送り先フォルダー");
    EXPECT_EQ(helper.GetPath(0), dir / L"SendTo\\送り先フォルダー.lnk");
    EXPECT_EQ(helper.GetName(1), L"");
    EXPECT_EQ(helper.GetTarget(-1), L"");
    HIMAGELIST images = helper.GetImageList(true);
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(images), 1);
}

TEST_F(ShellFileHelper, ReplacesAFileOfTheSameNameOnlyWhenAsked)
{
    filer::CShellFileHelper helper(dir / L"SendTo");
    const std::wstring sent = dir / L"送り先フォルダー\\年賀状2027.pco";
    int asked = 0;
    auto decline = [&](const std::wstring&) { return ++asked, false; };
    auto agree = [&](const std::wstring&) { return ++asked, true; };

    EXPECT_EQ(helper.Send(0, {dir / L"年賀状2027.pco"}, L"", decline), filer::CShellFileHelper::SendResult::Sent);
    EXPECT_EQ(asked, 0);  // nothing in the way: no question
    EXPECT_EQ(ReadText(sent), "new card");

    ASSERT_TRUE(DeleteFileW(dir.operator/(L"年賀状2027.pco").c_str()));
    ASSERT_TRUE(MakeFile(dir / L"年賀状2027.pco", "newer card"));
    EXPECT_EQ(helper.Send(0, {dir / L"年賀状2027.pco"}, L"", decline), filer::CShellFileHelper::SendResult::Declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ReadText(sent), "new card");  // both files as they were
    EXPECT_EQ(ReadText(dir / L"年賀状2027.pco"), "newer card");

    EXPECT_EQ(helper.Send(0, {dir / L"年賀状2027.pco"}, L"", agree), filer::CShellFileHelper::SendResult::Sent);
    EXPECT_EQ(ReadText(sent), "newer card");
    EXPECT_EQ(helper.Send(3, {dir / L"年賀状2027.pco"}, L"", agree), filer::CShellFileHelper::SendResult::Failed);
}

TEST(SendParameters, QuotedFilesAndTheMailSendersSwitch)
{
    const std::vector<std::wstring> files = {L"C:\\My Cards\\年賀状.pco", L"C:\\a.csv"};
    const struct {
        const wchar_t* entry;
        const wchar_t* prefix;
        const wchar_t* parameters;
    } cases[] = {
        {L"XR_SEND.lnk", L"/x ", L"/AXRSENDE/3 \"C:\\My Cards\\年賀状.pco\" \"C:\\a.csv\""},
        {L"qnsend mail.lnk", L"", L"/AXRSENDE/3 \"C:\\My Cards\\年賀状.pco\" \"C:\\a.csv\""},
        {L"メモ帳.lnk", L"/p ", L"/p \"C:\\My Cards\\年賀状.pco\" \"C:\\a.csv\""},
        {L"SEND.lnk", L"", L"\"C:\\My Cards\\年賀状.pco\" \"C:\\a.csv\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::BuildSendParameters(c.entry, files, c.prefix), c.parameters) << Narrow(c.entry);
}

}  // namespace

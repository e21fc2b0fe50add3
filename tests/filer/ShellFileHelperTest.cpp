// Send To entries read from a folder of shortcuts, and sending a file to a
// folder entry: a file of the same name is replaced only when the user agrees.
#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "FilerTestKit.h"
#include "filer/ShellFileHelper.h"
#include "uilib/base/TempFileList.h"

using namespace filertest;

namespace {

// Builds a real .lnk file: the target goes into a shell link object, which is then saved through
// its IPersistFile interface. COM must already be initialized on the calling thread, which SetUp
// does before its first call.
bool MakeShortcut(const std::wstring& shortcut, const std::wstring& target)
{
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return false;
    link->SetPath(target.c_str());
    IPersistFile* file = nullptr;
    bool saved = false;
    // QueryInterface hands out a second reference to the same object, so file and link are
    // released separately. If it fails, saved stays false and link is still released.
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        saved = SUCCEEDED(file->Save(shortcut.c_str(), TRUE));
        file->Release();
    }
    link->Release();
    return saved;
}

// A shortcut to something that is no file (My Computer): its target path is
// empty and only its item-id list names it.
bool MakeShortcutToComputer(const std::wstring& shortcut, std::wstring& parsingName)
{
    PIDLIST_ABSOLUTE ids = nullptr;
    // The shell allocates the item-id list and the caller owns it. Past this check there is no
    // early return, so the CoTaskMemFree near the end is reached even when a COM call fails.
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &ids)) || !ids)
        return false;
    PWSTR name = nullptr;
    if (SUCCEEDED(SHGetNameFromIDList(ids, SIGDN_DESKTOPABSOLUTEPARSING, &name)) && name) {
        parsingName = name;
        CoTaskMemFree(name);
    }
    IShellLinkW* link = nullptr;
    bool saved = false;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        // The item-id list is stored instead of a path, because My Computer has no file system
        // path for SetPath to take.
        link->SetIDList(ids);
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            saved = SUCCEEDED(file->Save(shortcut.c_str(), TRUE));
            file->Release();
        }
        link->Release();
    }
    CoTaskMemFree(ids);
    // An empty parsing name counts as failure, since the printer test uses it as the printer's
    // name and needs something to compare with the shortcut.
    return saved && !parsingName.empty();
}

// Gives the tests a SendTo folder with one shortcut to a real folder, plus a card file to send.
// The entry at index 0 in the tests is that shortcut.
class ShellFileHelper : public ::testing::Test {
protected:
    void SetUp() override
    {
        // S_FALSE, meaning COM was already initialized on this thread, passes too. It also has to
        // be balanced by the CoUninitialize in TearDown.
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
    // SendTo holds two files, the shortcut and desktop.ini, and one entry is expected.
    ASSERT_EQ(helper.GetCount(), 1);
    EXPECT_NE(helper.GetName(0).find(L"送り先フォルダー"), std::wstring::npos) << Narrow(helper.GetName(0));
    EXPECT_EQ(helper.GetTarget(0), dir / L"送り先フォルダー");
    EXPECT_EQ(helper.GetPath(0), dir / L"SendTo\\送り先フォルダー.lnk");
    // With one entry, 1 is the first index past the end and -1 lies below the start. Both give an
    // empty string.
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
    // The comma operator counts the question first and then returns the answer, so asked shows how
    // often the helper consulted the user.
    auto decline = [&](const std::wstring&) { return ++asked, false; };
    auto agree = [&](const std::wstring&) { return ++asked, true; };

    EXPECT_EQ(helper.Send(0, {dir / L"年賀状2027.pco"}, L"", decline), filer::CShellFileHelper::SendResult::Sent);
    EXPECT_EQ(asked, 0);  // nothing in the way: no question
    EXPECT_EQ(ReadText(sent), "new card");

    // The delete succeeds only if the first send left the source in place. The file is then made
    // again with different text, so the later reads can tell which version is in the target
    // folder.
    ASSERT_TRUE(DeleteFileW(dir.operator/(L"年賀状2027.pco").c_str()));
    ASSERT_TRUE(MakeFile(dir / L"年賀状2027.pco", "newer card"));
    EXPECT_EQ(helper.Send(0, {dir / L"年賀状2027.pco"}, L"", decline), filer::CShellFileHelper::SendResult::Declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ReadText(sent), "new card");  // both files as they were
    EXPECT_EQ(ReadText(dir / L"年賀状2027.pco"), "newer card");

    EXPECT_EQ(helper.Send(0, {dir / L"年賀状2027.pco"}, L"", agree), filer::CShellFileHelper::SendResult::Sent);
    EXPECT_EQ(ReadText(sent), "newer card");
    // Index 3 is past the single entry, so the send fails although the callback would agree.
    EXPECT_EQ(helper.Send(3, {dir / L"年賀状2027.pco"}, L"", agree), filer::CShellFileHelper::SendResult::Failed);
}

TEST_F(ShellFileHelper, ANewNameIsGivenToACopyAndTheFileItselfStays)
{
    filer::CShellFileHelper helper(dir / L"SendTo");
    const std::wstring original = dir / L"年賀状2027.pco";
    int asked = 0;
    auto decline = [&](const std::wstring&) { return ++asked, false; };

    // The fourth argument is the name the file gets in the target folder. Nothing there has that
    // name yet, so this send must not ask; the count of 1 checked after the second send covers
    // both.
    EXPECT_EQ(helper.SendFile(0, original, L"", L"𠮷田家への年賀状.pco", decline),
              filer::CShellFileHelper::SendResult::Sent);
    EXPECT_EQ(ReadText(dir / L"送り先フォルダー\\𠮷田家への年賀状.pco"), "new card");
    EXPECT_EQ(ReadText(original), "new card");
    EXPECT_FALSE(PathExists(dir / L"送り先フォルダー\\年賀状2027.pco"));
    // The copy made for the new name waits in the program's temporary files.
    const std::vector<std::wstring> temps = TempFileList();
    ASSERT_FALSE(temps.empty());
    // Expects the copy just made to be the last one in the list.
    const std::wstring copy = temps.back();
    EXPECT_NE(copy.find(L"𠮷田家への年賀状.pco"), std::wstring::npos) << Narrow(copy);
    EXPECT_EQ(ReadText(copy), "new card");

    // The same name again: the file there is replaced only when the user agrees.
    ASSERT_TRUE(DeleteFileW(original.c_str()));
    ASSERT_TRUE(MakeFile(original, "newer card"));
    EXPECT_EQ(helper.SendFile(0, original, L"", L"𠮷田家への年賀状.pco", decline),
              filer::CShellFileHelper::SendResult::Declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ReadText(dir / L"送り先フォルダー\\𠮷田家への年賀状.pco"), "new card");

    // A name that would leave the folder sends nothing.
    EXPECT_EQ(helper.SendFile(0, original, L"", L"..\\髙橋.pco", decline), filer::CShellFileHelper::SendResult::Failed);
    // From the target folder, "..\" leads up to the scratch folder, so this is where the file
    // would have landed.
    EXPECT_FALSE(PathExists(dir / L"髙橋.pco"));

    // At the end the copies go, their folders with them; what was sent stays.
    EXPECT_GE(DeleteTempFiles(), 1);
    EXPECT_FALSE(PathExists(copy));
    // Cutting the path at its last "\" leaves the folder that held the copy.
    EXPECT_FALSE(PathExists(copy.substr(0, copy.find_last_of(L'\\'))));
    EXPECT_TRUE(TempFileList().empty());
    // Still the first text, because the second send was declined.
    EXPECT_EQ(ReadText(dir / L"送り先フォルダー\\𠮷田家への年賀状.pco"), "new card");
    EXPECT_EQ(ReadText(original), "newer card");
}

TEST_F(ShellFileHelper, UniqueNamesInARealFolder)
{
    // The fixture's 年賀状2027.pco takes the plain name and this file takes _1, so the next free
    // number is 2.
    ASSERT_TRUE(MakeFile(dir / L"年賀状2027_1.pco"));
    EXPECT_EQ(filer::MakeUniqueFileName(dir.Path(), L"年賀状2027.pco"), dir / L"年賀状2027_2.pco");
    EXPECT_EQ(filer::MakeUniqueFileName(dir.Path(), L"髙橋.pco"), dir / L"髙橋.pco");
    // An existing folder blocks a name just as a file does. Without an extension the number goes
    // at the very end.
    EXPECT_EQ(filer::MakeUniqueFileName(dir.Path(), L"送り先フォルダー"), dir / L"送り先フォルダー_1");
    // A name containing a path is refused with an empty string and not numbered.
    EXPECT_EQ(filer::MakeUniqueFileName(dir.Path(), L"..\\年賀状2027.pco"), L"");
}

TEST_F(ShellFileHelper, TheDefaultPrintersShortcutIsAnEntry)
{
    std::wstring computer;
    ASSERT_TRUE(MakeShortcutToComputer(dir / L"SendTo\\プリンター.lnk", computer));
    // Which printer is the default is the system's; here it is whatever the
    // shortcut names, with its port after the first ",".
    const std::wstring device = computer + L",winspool,LPT1:";
    filer::CShellFileHelper withPrinter(dir / L"SendTo", device.c_str());
    ASSERT_EQ(withPrinter.GetCount(), 2);
    // The test does not rely on the order of the entries: with two of them the printer is at 0 or
    // 1, and 1 - printer is the other.
    const int printer = withPrinter.PrinterEntry();
    ASSERT_GE(printer, 0);
    // For the printer entry the target is the device text after the first ",", not a path.
    EXPECT_EQ(withPrinter.GetTarget(printer), L"winspool,LPT1:");
    EXPECT_EQ(withPrinter.GetTarget(1 - printer), dir / L"送り先フォルダー");

    // A shortcut to anything else that is no file is left out.
    filer::CShellFileHelper otherPrinter(dir / L"SendTo", L"PORTACD_PDF,winspool,CUPS:PORTACD_PDF");
    // The My Computer shortcut is still in the folder, but its name no longer equals the
    // printer's, so just the folder entry remains.
    EXPECT_EQ(otherPrinter.GetCount(), 1);
    EXPECT_EQ(otherPrinter.PrinterEntry(), -1);
    // Here the printer's name is empty, and an empty name must not match the shortcut.
    filer::CShellFileHelper noPrinter(dir / L"SendTo", L",,,");
    EXPECT_EQ(noPrinter.GetCount(), 1);
}

// The value is split at the first "," and later commas stay in the port: ",,," gives an empty name
// and the port ",,". Without a comma the whole text is the name and the port is empty.
TEST(SendParameters, DefaultPrinterValue)
{
    const struct {
        const wchar_t* device;
        const wchar_t* name;
        const wchar_t* port;
    } cases[] = {
        {L"PORTACD_PDF,winspool,CUPS:PORTACD_PDF", L"PORTACD_PDF", L"winspool,CUPS:PORTACD_PDF"},
        {L"年賀状プリンター,winspool,LPT1:", L"年賀状プリンター", L"winspool,LPT1:"},
        {L",,,", L"", L",,"},
        {L"", L"", L""},
        {L"名前だけ", L"名前だけ", L""},
    };
    for (const auto& c : cases) {
        const auto value = filer::ParseDefaultPrinter(c.device);
        EXPECT_EQ(value.name, c.name) << Narrow(c.device);
        EXPECT_EQ(value.port, c.port) << Narrow(c.device);
    }
}

// For the first two entries the switch takes the place of the prefix, so "/x " disappears. Other
// entries keep their prefix, which brings its own trailing space; an empty one adds nothing before
// the first quote. Paths are quoted even without spaces, as C:\a.csv shows.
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

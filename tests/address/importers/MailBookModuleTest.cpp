// The binding of a mail address-book module: results through the last
// argument, texts copied and handed back, missing exports and exceptions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "address/importers/MailBookModule.h"

namespace {

using qn::importers::CMailBookModule;

std::wstring ModulePath(const char* variable)
{
    // An unset variable gives an empty path. The bytes are widened one by one, so the path has to
    // be plain ASCII.
    const char* path = std::getenv(variable);
    return path ? std::wstring(path, path + std::string(path).size()) : std::wstring();
}

int Counter(CMailBookModule&, HMODULE library, const char* name)
{
    // Asks the library's own export, past the binding, so the count is the module's and not the
    // wrapper's. A missing export gives -1, which no real count would be.
    auto f = reinterpret_cast<int(WINAPI*)()>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
    return f ? f() : -1;
}

TEST(MailBookModule, CallsGiveTheModulesResultsAndHandBackEveryText)
{
    CMailBookModule module;
    ASSERT_TRUE(module.Load(ModulePath("PC_TEST_MAIL_MODULE")));
    // Finds the library that Load has brought in without adding a reference, so the handle is good
    // only while something else keeps the library loaded.
    HMODULE library = ::GetModuleHandleW(ModulePath("PC_TEST_MAIL_MODULE").c_str());
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(module.Initialize(), 0x5150u);
    EXPECT_EQ(module.IsExistMailer(), 1);
    EXPECT_EQ(module.GetMailerOption(1), 1);
    EXPECT_EQ(module.GetMailerOption(2), 0);  // the module refuses it
    std::string name;
    EXPECT_TRUE(module.GetMailerName(name));
    EXPECT_EQ(name, "\x83\x65\x83\x58\x83\x67\x83\x81\x81\x5B\x83\x8B");
    EXPECT_EQ(module.GetUserCount(), 1);
    EXPECT_EQ(module.GetUser(0), 0x100u);
    EXPECT_EQ(module.GetUser(1), 0u);
    EXPECT_EQ(module.GetFieldIndex(1, L"N-2"), 1);
    EXPECT_LT(module.GetFieldIndex(1, L"ORG-1"), 0);
    std::string value;
    EXPECT_TRUE(module.GetValue(7, 0, value));
    EXPECT_EQ(value, "\x8E\x52\x93\x63");
    EXPECT_FALSE(module.GetValue(7, 3, value));
    // value still held the text of the call before, so a failed call has to empty it too.
    EXPECT_EQ(value, "");
    // Two calls gave a text and two texts were freed; the refused GetValue adds none. The counter
    // is read before Terminate, while the library is still loaded.
    EXPECT_EQ(Counter(module, library, "TestModule_Frees"), 2);  // the name and 山田
    // Exports the module lacks: nothing called, nothing found.
    EXPECT_EQ(module.GetAccountCount(0x100), 0);
    EXPECT_EQ(module.OpenAddressBook(0x100, 0), 0u);
    EXPECT_FALSE(module.GetName(0x100, name));
    EXPECT_EQ(name, "");
    EXPECT_TRUE(module.Terminate());
    EXPECT_EQ(module.Context(), 0u);
    EXPECT_FALSE(module.Loaded());
}

TEST(MailBookModule, WhatTheModuleThrowsBecomesAFailure)
{
    CMailBookModule module;
    ASSERT_TRUE(module.Load(ModulePath("PC_TEST_MAIL_MODULE")));
    ASSERT_NE(module.Initialize(), 0u);
    EXPECT_EQ(module.GetUser(5), 0u);
    std::string value = "stale";
    EXPECT_FALSE(module.GetValue(7, 7, value));
    EXPECT_EQ(value, "");

    CMailBookModule throwing;
    ASSERT_TRUE(throwing.Load(ModulePath("PC_TEST_MAIL_MODULE_THROWING")));
    // An exception during initialization must count as failure and leave no context behind.
    EXPECT_EQ(throwing.Initialize(), 0u);
    EXPECT_EQ(throwing.Context(), 0u);
    // Without AD_GetUserCount the module has no users.
    EXPECT_EQ(throwing.GetUserCount(), 0);
}

TEST(MailBookModule, LoadingAgainTerminatesTheModuleBefore)
{
    CMailBookModule module;
    ASSERT_TRUE(module.Load(ModulePath("PC_TEST_MAIL_MODULE")));
    ASSERT_NE(module.Initialize(), 0u);
    HMODULE library = ::GetModuleHandleW(ModulePath("PC_TEST_MAIL_MODULE").c_str());
    CMailBookModule watcher;  // keeps the library in memory to read its counter
    ASSERT_TRUE(watcher.Load(ModulePath("PC_TEST_MAIL_MODULE")));
    // The counter belongs to the library and may already have counted other tests' calls, so the
    // change is compared, not the number itself.
    const int before = Counter(watcher, library, "TestModule_Terminations");
    ASSERT_TRUE(module.Load(ModulePath("PC_TEST_MAIL_MODULE")));
    EXPECT_EQ(Counter(watcher, library, "TestModule_Terminations"), before + 1);
    // The new load has no context until Initialize is called again.
    EXPECT_EQ(module.Context(), 0u);
    EXPECT_FALSE(module.Load(L"C:\\no such folder\\QNMAOX5.DLL"));
}

}  // namespace

// A mail address-book module for the wizard's tests: a book with the groups
// 友人 (two addresses), 会社 (one of them again) and 営業 below 会社, and
// three shapes of users and accounts chosen by the test.
#include <windows.h>

#include <cstdint>

#include "address/importers/MailBookExports.h"

using qn::importers::MailBookHandle;
using qn::importers::MailBookText;

namespace {

// 0: no users, one account; 1: one user without accounts; 2: one user with
// a password and two accounts.
int g_shape = 0;
// AD_OpenAddressBook records its arguments here for the tests to read back. TestWizard_SetShape
// does not clear them, so they may stem from an earlier opening.
MailBookHandle g_openedUser = 0, g_openedAccount = 0;
// Accounts are kAccount plus their index and addresses are kAddress + 1 plus the person's row, so
// these ranges must stay apart from the other handles. 0 is kept free because it means "none" or
// "no user".
constexpr MailBookHandle kUser = 0x100, kAccount = 0x200, kBook = 0x300, kFriends = 0x401, kWork = 0x402,
                         kSales = 0x403, kAddress = 0x500;

// Text hands out literals, so there is nothing to free, but the caller still gets a function it
// can call.
void WINAPI FreeText(const char*) {}
int Text(MailBookText* out, const char* text)
{
    out->free = &FreeText;
    out->text = text;
    return 0;
}
// Stores the value and reports success in one expression. Conditions passed as `value` arrive as 1
// or 0.
int Put(std::int32_t* out, std::int32_t value) { return *out = value, 0; }
// A zero handle means there is no such object: the call fails with 1 and `out` keeps what it had.
int PutHandle(MailBookHandle* out, MailBookHandle value) { return value ? (*out = value, 0) : 1; }

// 佐藤 花子 (さとう はなこ), 鈴木 次郎, 髙橋 一郎 in code page 932; field 4 their mail.
const char* const kValues[3][5] = {
    {"\x8d\xb2\x93\xa1", "\x89\xd4\x8e\x71", "\x82\xb3\x82\xc6\x82\xa4", "\x82\xcd\x82\xc8\x82\xb1", "hanako@example.jp"},
    {"\x97\xe9\x96\xd8", "\x8e\x9f\x98\x59", "\x82\xb7\x82\xb8\x82\xab", "\x82\xb6\x82\xeb\x82\xa4", "jiro@example.jp"},
    {"\xfb\xfc\x8b\xb4", "\x88\xea\x98\x59", "\x82\xbd\x82\xa9\x82\xcd\x82\xb5", "\x82\xa2\x82\xbf\x82\xeb\x82\xa4",
     "ichiro@example.jp"},
};

}  // namespace

extern "C" {

// The shape is read anew on every call, so a change takes effect at once, even for a module that
// is already initialised.
__declspec(dllexport) void WINAPI TestWizard_SetShape(int shape) { g_shape = shape; }
__declspec(dllexport) MailBookHandle WINAPI TestWizard_OpenedUser() { return g_openedUser; }
__declspec(dllexport) MailBookHandle WINAPI TestWizard_OpenedAccount() { return g_openedAccount; }

__declspec(dllexport) int WINAPI AD_Initialize(MailBookHandle* context) { return *context = 0x77, 0; }
__declspec(dllexport) int WINAPI AD_Terminate(MailBookHandle) { return 0; }
__declspec(dllexport) int WINAPI AD_IsExistMailer(MailBookHandle, std::int32_t* out) { return Put(out, 1); }
__declspec(dllexport) int WINAPI AD_GetMailerOption(MailBookHandle, std::int32_t option, std::int32_t* out)
{
    // Option 1 succeeds in every shape and its value is 1 only in shape 2, the one whose user has
    // a password. Other options fail.
    return option == 1 ? Put(out, g_shape == 2) : 1;
}
// "テスト帳"
__declspec(dllexport) int WINAPI AD_GetMailerName(MailBookHandle, MailBookText* out)
{
    return Text(out, "\x83\x65\x83\x58\x83\x67\x92\xa0");
}

__declspec(dllexport) int WINAPI AD_GetName(MailBookHandle, MailBookHandle object, MailBookText* out)
{
    // The names of users, accounts, the book and groups all come through this one call, told apart
    // by handle value alone. Address handles fall to the default and have no name.
    switch (object) {
    case kUser: return Text(out, "\x89\xc6\x91\xb0");                     // 家族
    case kAccount: return Text(out, "\x8e\xa9\x91\xee");                  // 自宅
    case kAccount + 1: return Text(out, "\x8e\x64\x8e\x96");              // 仕事
    case kBook: return Text(out, "\x83\x41\x83\x68\x83\x8c\x83\x58\x92\xa0");  // アドレス帳
    case kFriends: return Text(out, "\x97\x46\x90\x6c");                  // 友人
    case kWork: return Text(out, "\x89\xef\x8e\xd0");                     // 会社
    case kSales: return Text(out, "\x89\x63\x8b\xc6");                    // 営業
    default: return 1;
    }
}

// Shape 0 reports -1 rather than 0 for a book without users.
__declspec(dllexport) int WINAPI AD_GetUserCount(MailBookHandle, std::int32_t* out) { return Put(out, g_shape == 0 ? -1 : 1); }
__declspec(dllexport) int WINAPI AD_GetUser(MailBookHandle, std::int32_t index, MailBookHandle* out)
{
    // The whole condition is tested before the `?`, so only index 0 outside shape 0 yields the
    // user.
    return PutHandle(out, g_shape != 0 && index == 0 ? kUser : 0);
}
__declspec(dllexport) int WINAPI AD_IsExistPassword(MailBookHandle, MailBookHandle user, std::int32_t* out)
{
    return Put(out, g_shape == 2 && user == kUser);
}
__declspec(dllexport) int WINAPI AD_CheckAccessPrivilege(MailBookHandle, MailBookHandle user, const wchar_t* password,
                                                         std::int32_t* out)
{
    // A wrong password is no failed call: the function returns 0 and `out` holds 0. The shape
    // plays no part here.
    return Put(out, user == kUser && lstrcmpW(password, L"ume") == 0);
}
__declspec(dllexport) int WINAPI AD_GetAccountCount(MailBookHandle, MailBookHandle user, std::int32_t* out)
{
    // In shape 0 the single account hangs on user handle 0, and asking for any other user's
    // accounts gives -1.
    if (g_shape == 0)
        return Put(out, user == 0 ? 1 : -1);
    // Shape 1 ends here with -1, since its user has no accounts.
    return Put(out, g_shape == 2 && user == kUser ? 2 : -1);
}
__declspec(dllexport) int WINAPI AD_GetAccount(MailBookHandle, MailBookHandle user, std::int32_t index,
                                               MailBookHandle* out)
{
    if (g_shape == 0)
        return PutHandle(out, user == 0 && index == 0 ? kAccount : 0);
    // Index 0 gives 0x200 and index 1 gives 0x201, the two handles AD_GetName knows as accounts.
    // The index is checked on both sides, so no handle outside that pair is made.
    return PutHandle(out, g_shape == 2 && user == kUser && index >= 0 && index < 2 ? kAccount + index : 0);
}
__declspec(dllexport) int WINAPI AD_OpenAddressBook(MailBookHandle, MailBookHandle user, MailBookHandle account,
                                                    MailBookHandle* out)
{
    // Every pair of user and account opens the same book. The pair is only remembered, so that a
    // test can check which one the wizard chose.
    g_openedUser = user;
    g_openedAccount = account;
    return PutHandle(out, kBook);
}
__declspec(dllexport) int WINAPI AD_CloseAddressBook(MailBookHandle, MailBookHandle, MailBookHandle, MailBookHandle)
{
    return 0;
}
__declspec(dllexport) int WINAPI AD_GetChildGroupCount(MailBookHandle, MailBookHandle parent, std::int32_t* out)
{
    // These counts have to agree with AD_GetChildGroup below: two groups in the book, one below
    // kWork, none elsewhere.
    return Put(out, parent == kBook ? 2 : parent == kWork ? 1 : 0);
}
__declspec(dllexport) int WINAPI AD_GetChildGroup(MailBookHandle, MailBookHandle parent, std::int32_t index,
                                                  MailBookHandle* out)
{
    // An index past the second group becomes handle 0 and so a failed call.
    if (parent == kBook)
        return PutHandle(out, index == 0 ? kFriends : index == 1 ? kWork : 0);
    return PutHandle(out, parent == kWork && index == 0 ? kSales : 0);
}
__declspec(dllexport) int WINAPI AD_GetFieldIndex(MailBookHandle, MailBookHandle, const wchar_t* name,
                                                  std::int32_t* out)
{
    // The order is that of the columns in kValues, as the position found here is the field number
    // AD_GetValue uses. "N-S1", for example, gives 2, the family name's reading.
    const wchar_t* fields[] = {L"N-1", L"N-2", L"N-S1", L"N-S2", L"EMAIL;INTERNET"};
    for (int i = 0; i < 5; ++i)
        if (lstrcmpW(name, fields[i]) == 0)
            return Put(out, i);
    // The call succeeds with -1 for an unknown name, and AD_GetValue refuses that number as a
    // field.
    return Put(out, -1);
}
// The book: all three; 友人: 佐藤, 鈴木; 会社: 鈴木; 営業: 髙橋.
__declspec(dllexport) int WINAPI AD_GetAddressCount(MailBookHandle, MailBookHandle group, std::int32_t* out)
{
    // The sum over the groups is four although the book has three people, because one person is in
    // two groups.
    return Put(out, group == kBook ? 3 : group == kFriends ? 2 : group == kWork || group == kSales ? 1 : 0);
}
__declspec(dllexport) int WINAPI AD_GetAddress(MailBookHandle, MailBookHandle group, std::int32_t index,
                                               MailBookHandle* out)
{
    // `person` is a row of kValues, and -1 stands for nobody.
    int person = -1;
    if (group == kBook || group == kFriends)
        person = index;
    else if (group == kWork && index == 0)
        person = 1;
    else if (group == kSales && index == 0)
        person = 2;
    // The book and kFriends take the index as the row, so the upper bound is checked here: index 2
    // is row 2 in the book and gives 0x503, but in kFriends it is not below 2 and the call fails.
    const int count = group == kFriends ? 2 : group == kBook ? 3 : 1;
    return PutHandle(out, person >= 0 && index < count ? kAddress + 1 + person : 0);
}
__declspec(dllexport) int WINAPI AD_GetId(MailBookHandle, MailBookHandle address, std::int32_t* out)
{
    // The id depends on the person and not on the group: 鈴木 is 0x502 in both groups and has id 2
    // in each, so a reader can recognise the same address twice.
    return Put(out, static_cast<std::int32_t>(address - kAddress));
}
__declspec(dllexport) int WINAPI AD_GetValue(MailBookHandle, MailBookHandle address, std::int32_t field,
                                             MailBookText* out)
{
    // Undoes the + 1 of AD_GetAddress: handle 0x501 is row 0.
    const MailBookHandle person = address - kAddress - 1;
    if (person > 2 || field < 0 || field > 4)
        return 1;
    return Text(out, kValues[person][field]);
}

}  // extern "C"

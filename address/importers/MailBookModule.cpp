/*
 * Wraps one loaded address-book module and turns its AD_ exports into plain calls that give a
 * fallback value on failure. Load and then Initialize come first, because the other calls pass on
 * the context that Initialize stored. Texts and bulk records are lent by the module, so they are
 * taken over before the module's own free function is called. Terminate ends the context and
 * unloads the library, after which Load can be used again.
 */
#include "address/importers/MailBookModule.h"

#include <algorithm>

namespace qn::importers {

namespace {

// A module's call inside a guard: what it throws becomes the failure value.
template <typename Call>
auto Guarded(Call call, decltype(call()) failure) -> decltype(call())
{
    try {
        return call();
    } catch (...) {
        return failure;
    }
}

}  // namespace

// Frees the library without calling AD_Terminate, so whoever started the module calls Terminate
// first, as the wizard does.
CMailBookModule::~CMailBookModule()
{
    if (m_library)
        ::FreeLibrary(m_library);
}

bool CMailBookModule::Load(const std::wstring& path)
{
    // Without this the old library's handle would be lost and its context would be passed to the
    // new module.
    if (m_library)
        Terminate();
    m_library = ::LoadLibraryW(path.c_str());
    return m_library != nullptr;
}

bool CMailBookModule::TakeText(int result, const MailBookText& record, std::string& text)
{
    // Emptied first, so that a failed call does not leave the text of an earlier one behind.
    text.clear();
    if (result != 0 || !record.text)
        return false;
    // The text belongs to the module until free is called, so the copy has to be made before that.
    text = record.text;
    // A module may leave free null. If free throws, the copied text still counts as a success; the
    // lambda returns 0 because Guarded needs a value.
    if (record.free)
        Guarded([&] { record.free(record.text); return 0; }, 0);
    return true;
}

MailBookHandle CMailBookModule::Initialize()
{
    auto f = Export<AD_Initialize_t>("AD_Initialize");
    if (!f)
        return 0;
    MailBookHandle context = 0;
    // A thrown exception counts as -1. A context written by a failing call is dropped, so a result
    // of 0 tells the caller that the module did not start.
    const int result = Guarded([&] { return f(&context); }, -1);
    m_context = result == 0 ? context : 0;
    return m_context;
}

int CMailBookModule::IsExistMailer() { return Result<AD_Flag_t, std::int32_t>("AD_IsExistMailer", true, 0); }

int CMailBookModule::GetMailerOption(int option)
{
    return Result<AD_GetMailerOption_t, std::int32_t>("AD_GetMailerOption", true, 0, std::int32_t{option});
}

// AD_Terminate has to run while the library is still loaded. Its result is ignored and the library
// is freed regardless; the return value is FreeLibrary's, or FALSE if nothing was loaded.
BOOL CMailBookModule::Terminate()
{
    if (auto f = Export<AD_Terminate_t>("AD_Terminate"))
        Guarded([&] { return f(m_context); }, -1);
    m_context = 0;
    const BOOL freed = m_library ? ::FreeLibrary(m_library) : FALSE;
    m_library = nullptr;
    return freed;
}

bool CMailBookModule::GetMailerName(std::string& text)
{
    auto f = Export<AD_GetMailerName_t>("AD_GetMailerName");
    MailBookText record;
    // A missing export is passed on as -1, like a failed call. TakeText gets the record by
    // reference, so it reads what the call in the first argument has filled in.
    return TakeText(f ? Guarded([&] { return f(m_context, &record); }, -1) : -1, record, text);
}

bool CMailBookModule::GetName(MailBookHandle object, std::string& text)
{
    auto f = Export<AD_GetName_t>("AD_GetName");
    MailBookText record;
    return TakeText(f ? Guarded([&] { return f(m_context, object, &record); }, -1) : -1, record, text);
}

bool CMailBookModule::GetValue(MailBookHandle address, int field, std::string& text)
{
    auto f = Export<AD_GetValue_t>("AD_GetValue");
    MailBookText record;
    return TakeText(f ? Guarded([&] { return f(m_context, address, std::int32_t{field}, &record); }, -1) : -1, record,
                    text);
}

std::vector<ReadNote> CMailBookModule::GetNotes(MailBookHandle book)
{
    std::vector<ReadNote> notes;
    auto get = Export<AD_GetNote_t>("AD_GetNote");
    // A module that claims more notes than any file could give is read no further.
    constexpr int kMostNotes = 1000000;
    // A count of zero or below skips the loop, and the list of notes comes back empty.
    const int count = std::min(Result<AD_OfHandle_t, std::int32_t>("AD_GetNoteCount", true, 0, book), kMostNotes);
    for (int i = 0; get && i < count; ++i) {
        MailBookNote note;
        // The first note that fails ends the reading, and those read before it are kept.
        if (Guarded([&] { return get(m_context, book, std::int32_t{i}, &note); }, -1) != 0)
            break;
        // A problem this program does not know is not told.
        if (note.problem >= 1 && note.problem <= kReadProblemCount && note.line >= 0)
            notes.push_back({static_cast<std::size_t>(note.line), static_cast<ReadProblem>(note.problem)});
    }
    return notes;
}

bool CMailBookModule::GetRecords(MailBookHandle group, const MailBookRecordsRequest& request, CMailRecordTable& table,
                                 int& count)
{
    count = 0;
    auto f = Export<AD_GetRecords_t>("AD_GetRecords");
    if (!f)
        return false;
    MailBookRecords records;
    if (Guarded([&] { return f(m_context, group, &request, &records); }, -1) != 0)
        return false;
    // A negative count is refused before the cast, which would turn it into a huge size.
    const bool taken = records.count >= 0 && table.AppendLent(records.text, records.ends,
                                                               static_cast<std::size_t>(records.count));
    // The text and the ends are lent until this call, so it comes after AppendLent, and it is made
    // for refused records as well.
    if (records.free)
        Guarded([&] { records.free(&records); return 0; }, 0);
    count = taken ? records.count : 0;
    return taken;
}

// Counts are taken whatever the export returned: one it did not set stays 0.
int CMailBookModule::GetUserCount() { return Result<AD_Flag_t, std::int32_t>("AD_GetUserCount", false, 0); }

MailBookHandle CMailBookModule::GetUser(int index)
{
    return Result<AD_GetUser_t, MailBookHandle>("AD_GetUser", true, 0, std::int32_t{index});
}

int CMailBookModule::IsExistPassword(MailBookHandle user)
{
    return Result<AD_OfHandle_t, std::int32_t>("AD_IsExistPassword", true, 0, user);
}

// The wizard takes a nonzero answer as a pass, so the fallback of 0 means that the password is not
// accepted.
int CMailBookModule::CheckAccessPrivilege(MailBookHandle user, const std::wstring& password)
{
    return Result<AD_CheckAccessPrivilege_t, std::int32_t>("AD_CheckAccessPrivilege", true, 0, user, password.c_str());
}

int CMailBookModule::GetAccountCount(MailBookHandle user)
{
    return Result<AD_OfHandle_t, std::int32_t>("AD_GetAccountCount", false, 0, user);
}

MailBookHandle CMailBookModule::GetAccount(MailBookHandle user, int index)
{
    return Result<AD_GetChild_t, MailBookHandle>("AD_GetAccount", true, 0, user, std::int32_t{index});
}

MailBookHandle CMailBookModule::OpenAddressBook(MailBookHandle user, MailBookHandle account)
{
    return Result<AD_OpenAddressBook_t, MailBookHandle>("AD_OpenAddressBook", true, 0, user, account);
}

// Needs the context, so it has to be called before Terminate. The result is ignored.
void CMailBookModule::CloseAddressBook(MailBookHandle user, MailBookHandle account, MailBookHandle book)
{
    if (auto f = Export<AD_CloseAddressBook_t>("AD_CloseAddressBook"))
        Guarded([&] { return f(m_context, user, account, book); }, -1);
}

int CMailBookModule::GetChildGroupCount(MailBookHandle parent)
{
    return Result<AD_OfHandle_t, std::int32_t>("AD_GetChildGroupCount", false, 0, parent);
}

MailBookHandle CMailBookModule::GetChildGroup(MailBookHandle parent, int index)
{
    return Result<AD_GetChild_t, MailBookHandle>("AD_GetChildGroup", true, 0, parent, std::int32_t{index});
}

// A module without the export knows no field.
int CMailBookModule::GetFieldIndex(MailBookHandle book, const std::wstring& name)
{
    return Result<AD_GetFieldIndex_t, std::int32_t>("AD_GetFieldIndex", false, -1, book, name.c_str());
}

int CMailBookModule::GetAddressCount(MailBookHandle parent)
{
    return Result<AD_OfHandle_t, std::int32_t>("AD_GetAddressCount", false, 0, parent);
}

MailBookHandle CMailBookModule::GetAddress(MailBookHandle parent, int index)
{
    return Result<AD_GetChild_t, MailBookHandle>("AD_GetAddress", true, 0, parent, std::int32_t{index});
}

// TakeAddresses drops an address whose id it has already seen, so the ids must tell the addresses
// of a book apart.
int CMailBookModule::GetId(MailBookHandle address)
{
    return Result<AD_OfHandle_t, std::int32_t>("AD_GetId", false, 0, address);
}

}  // namespace qn::importers

#pragma once
// One mail address-book module, loaded at run time: each export looked up
// by name at each call, a missing export or one that fails or throws giving
// 0 or an empty text.
#include <windows.h>

#include <string>
#include <vector>

#include "address/importers/MailBookExports.h"
#include "address/importers/core/MailContact.h"
#include "address/importers/core/MailRecordTable.h"

namespace qn::importers {

class CMailBookModule {
public:
    CMailBookModule() = default;
    ~CMailBookModule();
    CMailBookModule(const CMailBookModule&) = delete;
    CMailBookModule& operator=(const CMailBookModule&) = delete;

    // A module loaded before is terminated first; true when the library loaded.
    bool Load(const std::wstring& path);
    bool Loaded() const { return m_library != nullptr; }
    MailBookHandle Context() const { return m_context; }

    MailBookHandle Initialize();
    int IsExistMailer();
    int GetMailerOption(int option);
    BOOL Terminate();
    bool GetMailerName(std::string& text);
    bool GetName(MailBookHandle object, std::string& text);
    int GetUserCount();
    MailBookHandle GetUser(int index);
    int IsExistPassword(MailBookHandle user);
    int CheckAccessPrivilege(MailBookHandle user, const std::wstring& password);
    int GetAccountCount(MailBookHandle user);
    MailBookHandle GetAccount(MailBookHandle user, int index);
    MailBookHandle OpenAddressBook(MailBookHandle user, MailBookHandle account);
    void CloseAddressBook(MailBookHandle user, MailBookHandle account, MailBookHandle book);
    int GetChildGroupCount(MailBookHandle parent);
    MailBookHandle GetChildGroup(MailBookHandle parent, int index);
    int GetFieldIndex(MailBookHandle book, const std::wstring& name);
    int GetAddressCount(MailBookHandle parent);
    MailBookHandle GetAddress(MailBookHandle parent, int index);
    int GetId(MailBookHandle address);
    bool GetValue(MailBookHandle address, int field, std::string& text);
    // A group's records appended to the table at once; false, and nothing
    // appended, when the module has no AD_GetRecords or it failed.
    // What the module's reader passed over in the book; none from a module
    // that does not say.
    std::vector<ReadNote> GetNotes(MailBookHandle book);
    bool GetRecords(MailBookHandle group, const MailBookRecordsRequest& request, CMailRecordTable& table,
                    int& count);

private:
    template <typename F>
    F Export(const char* name) const
    {
        return m_library ? reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(m_library, name))) : nullptr;
    }
    // An export that hands its result back through its last argument: that
    // result, or `none` when the export is missing, or when it failed and its
    // return value counts.
    template <typename F, typename Out, typename... Args>
    Out Result(const char* name, bool tested, Out none, Args... args)
    {
        auto f = Export<F>(name);
        if (!f)
            return none;
        Out out = none;
        int result = -1;
        try {
            result = f(m_context, args..., &out);
        } catch (...) {
            return none;
        }
        return !tested || result == 0 ? out : none;
    }
    // The text of a successful call copied, then handed back to the module.
    static bool TakeText(int result, const MailBookText& record, std::string& text);

    HMODULE m_library = nullptr;
    MailBookHandle m_context = 0;
};

}  // namespace qn::importers

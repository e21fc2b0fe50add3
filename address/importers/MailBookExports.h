#pragma once
// The calling convention of a mail address-book module's "AD_" exports,
// shared by the program and the modules. Every export returns 0 on success
// and hands its result back through its last argument; handles are
// pointer-sized, 0 meaning none.
#include <windows.h>

#include <cstdint>

namespace qn::importers {

using MailBookHandle = std::uintptr_t;

// A text handed back by a module: the program copies the text, then calls
// free with it.
struct MailBookText {
    void(WINAPI* free)(const char* text) = nullptr;
    std::int32_t version = 1;
    std::int32_t reserved = 0;
    const char* text = nullptr;  // code page 932, zero-terminated
};

// Our own modules also hand a group's addresses over at once, each composed
// as the program composes it field by field through AD_GetValue: one text
// and every column's end in it, lent until free is called. A module without
// AD_GetRecords is read address by address.
struct MailBookRecordsRequest {
    std::int32_t version = 1;
    std::int32_t module = 0;  // the module's index in the program's list
    std::int32_t blankWanted = 0;
    std::int32_t style = 0;
    std::uint32_t keepsLineBreaks = 0;  // bit r: row r of the field table
};

struct MailBookRecords {
    void(WINAPI* free)(MailBookRecords* records) = nullptr;
    std::int32_t version = 1;
    std::int32_t count = 0;               // records of the field table's columns each
    const char16_t* text = nullptr;       // UTF-16
    const std::uint32_t* ends = nullptr;  // count times the columns
    void* owner = nullptr;                // the module's
};

// Our own modules also say what their reader passed over in the open book
// (AD_GetNoteCount, AD_GetNote): where in the file, and what (the numbers of
// ReadProblem).
struct MailBookNote {
    std::int32_t line = 0;
    std::int32_t problem = 0;
};

extern "C" {
using AD_Initialize_t = int(WINAPI*)(MailBookHandle* context);
using AD_Flag_t = int(WINAPI*)(MailBookHandle context, std::int32_t* out);  // IsExistMailer, counts
using AD_GetMailerOption_t = int(WINAPI*)(MailBookHandle context, std::int32_t option, std::int32_t* out);
using AD_Terminate_t = int(WINAPI*)(MailBookHandle context);
using AD_GetMailerName_t = int(WINAPI*)(MailBookHandle context, MailBookText* out);
using AD_GetName_t = int(WINAPI*)(MailBookHandle context, MailBookHandle object, MailBookText* out);
using AD_GetUser_t = int(WINAPI*)(MailBookHandle context, std::int32_t index, MailBookHandle* out);
using AD_OfHandle_t = int(WINAPI*)(MailBookHandle context, MailBookHandle object, std::int32_t* out);
using AD_CheckAccessPrivilege_t = int(WINAPI*)(MailBookHandle context, MailBookHandle user, const wchar_t* password,
                                               std::int32_t* out);
using AD_GetChild_t = int(WINAPI*)(MailBookHandle context, MailBookHandle parent, std::int32_t index, MailBookHandle* out);
using AD_OpenAddressBook_t = int(WINAPI*)(MailBookHandle context, MailBookHandle user, MailBookHandle account,
                                          MailBookHandle* out);
using AD_CloseAddressBook_t = int(WINAPI*)(MailBookHandle context, MailBookHandle user, MailBookHandle account,
                                           MailBookHandle book);
using AD_GetFieldIndex_t = int(WINAPI*)(MailBookHandle context, MailBookHandle book, const wchar_t* name,
                                        std::int32_t* out);
using AD_GetRecords_t = int(WINAPI*)(MailBookHandle context, MailBookHandle group,
                                     const MailBookRecordsRequest* request, MailBookRecords* out);
using AD_GetNote_t = int(WINAPI*)(MailBookHandle context, MailBookHandle book, std::int32_t index, MailBookNote* out);
using AD_GetValue_t = int(WINAPI*)(MailBookHandle context, MailBookHandle address, std::int32_t field, MailBookText* out);
}

}  // namespace qn::importers

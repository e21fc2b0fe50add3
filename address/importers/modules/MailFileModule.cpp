// A mail address-book module over the address books a user keeps as files:
// vCard files (built as the first module) or LDIF files (the second), found
// directly in the user's Contacts and Documents folders. Each file is an
// account of a program without users; the open file is the book, with no
// groups of its own. Texts go out in code page 932.
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "address/importers/MailBookExports.h"
#include "address/importers/core/MailFileBook.h"
#include "misc/core/Cp932.h"

using qn::importers::CMailFileBook;
using qn::importers::CMailRecordTable;
using qn::importers::MailBookNote;
using qn::importers::MailBookRecords;
using qn::importers::MailBookRecordsRequest;
using qn::importers::MailBookHandle;
using qn::importers::MailBookText;
using qn::importers::MailFileKind;

namespace {

#ifdef MAIL_FILE_MODULE_LDIF
constexpr MailFileKind kKind = MailFileKind::Ldif;
constexpr char16_t kMailerName[] = u"LDIFファイル (Thunderbird など)";
#else
constexpr MailFileKind kKind = MailFileKind::VCard;
constexpr char16_t kMailerName[] = u"vCardファイル (スマートフォン・メールソフト)";
#endif

// The exported functions return 0 for success and this for failure. "None" is often not a failure:
// several counts and lookups return 0 and put -1 or 0 in the output instead.
constexpr int kFailed = 1;

// A folder that cannot be found gives an empty path rather than an error, so a session is still
// created without it. The shell's buffer has to be freed whether or not the call succeeded; it
// starts as null, which CoTaskMemFree accepts.
std::filesystem::path KnownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::filesystem::path folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &path)) && path)
        folder = path;
    ::CoTaskMemFree(path);
    return folder;
}

// The context handle is the session's own address, so callers must hand back exactly what
// AD_Initialize gave them, and not after AD_Terminate.
CMailFileBook* Session(MailBookHandle context) { return reinterpret_cast<CMailFileBook*>(context); }

// Account and book handles are the file's position + 1, address handles the
// contact's position + 1 in the open file.
int Position(MailBookHandle handle) { return handle >= 1 && handle <= 0x7FFFFFFF ? static_cast<int>(handle - 1) : -1; }

// Counterpart of the new[] in Text. The pointer to it travels with each text, so the memory is
// released by the module that allocated it.
void WINAPI FreeText(const char* text) { delete[] text; }

// The text and ends that AD_GetRecords lends point into the table held in owner, so this one
// delete ends the life of all three.
void WINAPI FreeRecords(MailBookRecords* records)
{
    if (records)
        delete static_cast<CMailRecordTable*>(records->owner);
}

// Hands the caller a heap copy with its terminator, because the converted string dies with this
// call. The output is filled in only once the copy exists, so a failure leaves it untouched.
int Text(MailBookText* out, std::u16string_view text)
{
    if (!out)
        return kFailed;
    const std::string bytes = qn::misc::Utf16ToCp932(text);
    char* copy = new (std::nothrow) char[bytes.size() + 1];
    if (!copy)
        return kFailed;
    std::memcpy(copy, bytes.c_str(), bytes.size() + 1);
    out->free = &FreeText;
    out->text = copy;
    return 0;
}

int Put(std::int32_t* out, std::int32_t value)
{
    if (!out)
        return kFailed;
    *out = value;
    return 0;
}

// Adding 1 keeps handle 0 free to mean "no object": position 0 becomes handle 1, and Position
// turns it back. A negative position is refused, never turned into a handle.
int PutHandle(MailBookHandle* out, int position)
{
    if (!out || position < 0)
        return kFailed;
    *out = static_cast<MailBookHandle>(position) + 1;
    return 0;
}

// The open file when the handle names it.
CMailFileBook* OpenBook(MailBookHandle context, MailBookHandle book)
{
    CMailFileBook* session = Session(context);
    // The test for >= 0 matters: a bad handle has position -1, which could otherwise equal a
    // negative OpenFile. A handle to a file opened earlier stops matching once a different file is
    // open.
    return session && session->OpenFile() >= 0 && Position(book) == session->OpenFile() ? session : nullptr;
}

}  // namespace

extern "C" {

// Creates the session that the other calls work on; AD_Terminate must delete it. On a failed
// allocation the context is still written, as null.
__declspec(dllexport) int WINAPI AD_Initialize(MailBookHandle* context)
{
    if (!context)
        return kFailed;
    auto* session = new (std::nothrow)
        CMailFileBook(kKind, {KnownFolder(FOLDERID_Contacts), KnownFolder(FOLDERID_Documents)});
    *context = reinterpret_cast<MailBookHandle>(session);
    return session ? 0 : kFailed;
}

__declspec(dllexport) int WINAPI AD_Terminate(MailBookHandle context)
{
    delete Session(context);
    return 0;
}

// The "program" is there when it has a file to offer.
__declspec(dllexport) int WINAPI AD_IsExistMailer(MailBookHandle context, std::int32_t* out)
{
    return Session(context) ? Put(out, Session(context)->FileCount() > 0) : kFailed;
}

// Files have no passwords of their own.
__declspec(dllexport) int WINAPI AD_GetMailerOption(MailBookHandle, std::int32_t option, std::int32_t* out)
{
    return option == 1 ? Put(out, 0) : kFailed;
}

__declspec(dllexport) int WINAPI AD_GetMailerName(MailBookHandle, MailBookText* out) { return Text(out, kMailerName); }

// Accounts and books share one numbering, so a single lookup names both, and the file need not be
// open. Address handles use the same range of numbers and cannot be told apart here.
__declspec(dllexport) int WINAPI AD_GetName(MailBookHandle context, MailBookHandle object, MailBookText* out)
{
    CMailFileBook* session = Session(context);
    const int file = Position(object);
    if (!session || file < 0 || file >= session->FileCount())
        return kFailed;
    return Text(out, session->FileName(file));
}

// With no users to list, the accounts are reached through user 0, the only one the account calls
// accept.
__declspec(dllexport) int WINAPI AD_GetUserCount(MailBookHandle, std::int32_t* out) { return Put(out, -1); }

__declspec(dllexport) int WINAPI AD_GetUser(MailBookHandle, std::int32_t, MailBookHandle*) { return kFailed; }

__declspec(dllexport) int WINAPI AD_IsExistPassword(MailBookHandle, MailBookHandle, std::int32_t* out) { return Put(out, 0); }

// The answer is a positive count or -1, never 0; a missing session, another user and an empty file
// list all give -1.
__declspec(dllexport) int WINAPI AD_GetAccountCount(MailBookHandle context, MailBookHandle user, std::int32_t* out)
{
    if (!Session(context) || user != 0)
        return Put(out, -1);
    return Put(out, Session(context)->FileCount() > 0 ? Session(context)->FileCount() : -1);
}

__declspec(dllexport) int WINAPI AD_GetAccount(MailBookHandle context, MailBookHandle user, std::int32_t index,
                                               MailBookHandle* out)
{
    if (!Session(context) || user != 0 || index < 0 || index >= Session(context)->FileCount())
        return kFailed;
    return PutHandle(out, index);
}

__declspec(dllexport) int WINAPI AD_OpenAddressBook(MailBookHandle context, MailBookHandle user,
                                                    MailBookHandle account, MailBookHandle* out)
{
    CMailFileBook* session = Session(context);
    // The account handle is not range-checked here: a bad one reaches Open as -1.
    if (!session || user != 0 || !session->Open(Position(account)))
        return kFailed;
    return PutHandle(out, session->OpenFile());
}

__declspec(dllexport) int WINAPI AD_CloseAddressBook(MailBookHandle context, MailBookHandle, MailBookHandle,
                                                     MailBookHandle book)
{
    // A handle that is not the open book's is ignored and still reports success, so a late close
    // of an earlier book leaves the current one open.
    if (CMailFileBook* session = OpenBook(context, book))
        session->Close();
    return 0;
}

__declspec(dllexport) int WINAPI AD_GetChildGroupCount(MailBookHandle, MailBookHandle, std::int32_t* out)
{
    return Put(out, 0);
}

__declspec(dllexport) int WINAPI AD_GetChildGroup(MailBookHandle, MailBookHandle, std::int32_t, MailBookHandle*)
{
    return kFailed;
}

// An unknown name is a successful call with -1 in the output. A null name, or one with a character
// above 0x7E, gets the same answer without a lookup; that check also makes the narrowing to char
// lossless.
__declspec(dllexport) int WINAPI AD_GetFieldIndex(MailBookHandle, MailBookHandle, const wchar_t* name,
                                                  std::int32_t* out)
{
    if (!name)
        return Put(out, -1);
    std::string ascii;
    for (const wchar_t* c = name; *c; ++c) {
        if (*c > 0x7E)
            return Put(out, -1);
        ascii += static_cast<char>(*c);
    }
    return Put(out, CMailFileBook::FieldIndex(ascii));
}

__declspec(dllexport) int WINAPI AD_GetAddressCount(MailBookHandle context, MailBookHandle book, std::int32_t* out)
{
    CMailFileBook* session = OpenBook(context, book);
    // A book that is not open counts as empty here, whereas AD_GetNoteCount fails for it.
    return Put(out, session ? session->ContactCount() : 0);
}

// The handle holds only the contact's position, not its file, so after another file is opened the
// same number means a contact there.
__declspec(dllexport) int WINAPI AD_GetAddress(MailBookHandle context, MailBookHandle book, std::int32_t index,
                                               MailBookHandle* out)
{
    CMailFileBook* session = OpenBook(context, book);
    if (!session || index < 0 || index >= session->ContactCount())
        return kFailed;
    return PutHandle(out, index);
}

// The id is the handle's own number, and 0 for a handle out of range (-1 + 1). It is unique only
// within one file.
__declspec(dllexport) int WINAPI AD_GetId(MailBookHandle, MailBookHandle address, std::int32_t* out)
{
    return Put(out, static_cast<std::int32_t>(Position(address) + 1));
}

__declspec(dllexport) int WINAPI AD_GetNoteCount(MailBookHandle context, MailBookHandle book, std::int32_t* out)
{
    CMailFileBook* session = OpenBook(context, book);
    return session ? Put(out, static_cast<std::int32_t>(session->Notes().size())) : kFailed;
}

__declspec(dllexport) int WINAPI AD_GetNote(MailBookHandle context, MailBookHandle book, std::int32_t index,
                                            MailBookNote* out)
{
    CMailFileBook* session = OpenBook(context, book);
    if (!session || !out || index < 0 || static_cast<std::size_t>(index) >= session->Notes().size())
        return kFailed;
    const qn::importers::ReadNote& note = session->Notes()[static_cast<std::size_t>(index)];
    // Line numbers too large for the 32-bit output are held at its maximum instead of wrapping to
    // a negative value.
    out->line = note.line > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(note.line);
    out->problem = static_cast<std::int32_t>(note.problem);
    return 0;
}

// The open file's contacts at once, lent until the program frees them.
__declspec(dllexport) int WINAPI AD_GetRecords(MailBookHandle context, MailBookHandle group,
                                               const MailBookRecordsRequest* request, MailBookRecords* out)
{
    CMailFileBook* session = OpenBook(context, group);
    // The version is checked before the other request fields are read, so a request of another
    // version is turned away.
    if (!session || !request || !out || request->version != 1)
        return kFailed;
    auto* table = new (std::nothrow) CMailRecordTable;
    if (!table)
        return kFailed;
    // An exception must not cross the C interface, and the table has no other owner yet, so it is
    // deleted here before failing.
    try {
        session->AppendRecords(request->module,
                               {request->blankWanted != 0, request->style, request->keepsLineBreaks}, *table);
    } catch (...) {
        delete table;
        return kFailed;
    }
    // The pointers are taken only after the table is filled, since adding records could move its
    // storage. From here the caller owns the table through owner and gives it back by calling
    // free.
    out->free = &FreeRecords;
    out->count = static_cast<std::int32_t>(table->size());
    out->text = table->WholeText().data();
    out->ends = table->Ends().data();
    out->owner = table;
    return 0;
}

__declspec(dllexport) int WINAPI AD_GetValue(MailBookHandle context, MailBookHandle address, std::int32_t field,
                                             MailBookText* out)
{
    CMailFileBook* session = Session(context);
    const int contact = Position(address);
    // No book handle is passed, so the contact is looked up in whichever file is open now, and the
    // range check is against that file's count.
    if (!session || contact < 0 || contact >= session->ContactCount())
        return kFailed;
    return Text(out, session->Value(contact, field));
}

}  // extern "C"

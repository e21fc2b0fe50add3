// Book files of both kinds (native and exchange), file state and backups.
#include "addressbook/api/AdlApiSupport.h"
#include "addressbook/core/BookStorage.h"

using namespace qn::adl;
using namespace qn::adl::api;

namespace {

// The pointer to member picks which text of the file state is returned, so one body serves the
// four text getters at the end of the file. Without an engine, out is not written.
int StateText(CSprString& out, std::u16string BookFileState::*field)
{
    return Guard(-1, [&](Book& b) {
        out = CSprString(std::u16string_view(b.fileState().*field));
        return 0;
    });
}

// Without an engine the answer is 0, the same as for a flag that is off; the last error tells the
// two apart.
int StateFlag(bool BookFileState::*field)
{
    return Guard(0, [&](Book& b) { return b.fileState().*field ? 1 : 0; });
}

// Common path of the four write calls. The plain writes pass the caller's password with
// keepPassword false; the overwriting ones have no password parameter and pass null with
// keepPassword true. A call that names no document class writes the native kind.
int WriteBook(const AdlChar* path, const AdlChar* password, bool keepPassword, int compulsory, const AdlChar* title,
              const AdlChar* keyword, std::u16string_view documentClass = kBookClass)
{
    return Guard(-1, [&](Book& b) {
        return BookStorage::Save(b, TextOf(path), TextOf(password), keepPassword, compulsory != 0, TextOf(title),
                                 TextOf(keyword), documentClass);
    });
}

}  // namespace

extern "C" {

int ADL_API ADL_ReadJyusyo(const AdlChar* path, const AdlChar* password, int readOnly, int mode, int previous)
{
    return Guard(-1, [&](Book& b) {
        return BookStorage::Open(b, TextOf(path), TextOf(password), readOnly != 0, mode, previous != 0);
    });
}

int ADL_API ADL_AddJyusyo(const AdlChar* path, const AdlChar* password)
{
    return Guard(-1, [&](Book& b) { return BookStorage::Append(b, TextOf(path), TextOf(password)); });
}

// Differs from ADL_ReadJyusyo in the document class and in having no previous parameter, for which
// it passes false.
int ADL_API ADL_ReadJyusyoJAX(const AdlChar* path, const AdlChar* password, int readOnly, int mode)
{
    return Guard(-1, [&](Book& b) {
        return BookStorage::Open(b, TextOf(path), TextOf(password), readOnly != 0, mode, false, kExchangeClass);
    });
}

int ADL_API ADL_AddJyusyoJAX(const AdlChar* path, const AdlChar* password)
{
    return Guard(-1, [&](Book& b) { return BookStorage::Append(b, TextOf(path), TextOf(password), kExchangeClass); });
}

int ADL_API ADL_WriteJyusyoJAX(const AdlChar* path, const AdlChar* password, int compulsory, const AdlChar* title,
                               const AdlChar* keyword)
{
    return WriteBook(path, password, false, compulsory, title, keyword, kExchangeClass);
}

// keepPassword must be true here: the caller cannot supply a password, and the null in its place
// is not meant as a new, empty one.
int ADL_API ADL_OverWriteJyusyoJAX(const AdlChar* path, int compulsory, const AdlChar* title, const AdlChar* keyword)
{
    return WriteBook(path, nullptr, true, compulsory, title, keyword, kExchangeClass);
}

int ADL_API ADL_IsJAXFileNow(void)
{
    // Judged by the convert type in the file state, not by the extension of the path.
    return Guard(0, [](Book& b) { return b.fileState().convertType == kExchangeClass ? 1 : 0; });
}

int ADL_API ADL_ReadJyusyoBackUp(const AdlChar* path, const AdlChar* password)
{
    return Guard(-1, [&](Book& b) { return BookStorage::OpenBackup(b, TextOf(path), TextOf(password)); });
}

int ADL_API ADL_WriteJyusyo(const AdlChar* path, const AdlChar* password, int compulsory, const AdlChar* title,
                            const AdlChar* keyword)
{
    return WriteBook(path, password, false, compulsory, title, keyword);
}

int ADL_API ADL_OverWriteJyusyo(const AdlChar* path, int compulsory, const AdlChar* title, const AdlChar* keyword)
{
    return WriteBook(path, nullptr, true, compulsory, title, keyword);
}

int ADL_API ADL_WriteJyusyoBackUp(void)
{
    return Guard(-1, [](Book& b) { return BookStorage::WriteBackup(b); });
}

// The name is worked out from the path of the current book. The call answers 0 whether or not such
// a file exists; ADL_GetBackedUp is the one to ask about the backup itself.
int ADL_API ADL_GetBackUpFileName(CSprString& out)
{
    return Guard(-1, [&](Book& b) {
        out = CSprString(std::u16string_view(BookStorage::BackupPath(b.fileState().path)));
        return 0;
    });
}

int ADL_API ADL_GetBackedUp(void)
{
    return Guard(0, [](Book& b) { return BookStorage::BackedUp(b) ? 1 : 0; });
}

int ADL_API ADL_GetCanAutoBackUp(void)
{
    // The conditional operator binds last, so 1 needs all three: an open book, an empty undo stack
    // and display switched on. A single step left to undo gives 0.
    return Guard(0, [](Book& b) { return b.hasBook() && b.undoDepth() == 0 && State().display ? 1 : 0; });
}

int ADL_API ADL_GetLapseOfTimeAfterOperation(void)
{
    // The failure answer 0 reads the same as a change made this very second.
    return Guard(0, [](Book& b) { return b.secondsSinceChange(); });
}

int ADL_API ADL_GetFileFullName(CSprString& out) { return StateText(out, &BookFileState::path); }
int ADL_API ADL_GetFileTitle(CSprString& out) { return StateText(out, &BookFileState::title); }
int ADL_API ADL_GetFileKeyword(CSprString& out) { return StateText(out, &BookFileState::keyword); }
int ADL_API ADL_GetFileConvertType(CSprString& out) { return StateText(out, &BookFileState::convertType); }

// Tells whether a password is set without handing it out. The test is for empty, hence the
// reversed 0 and 1.
int ADL_API ADL_GetFileHasPassword(void)
{
    return Guard(0, [](Book& b) { return b.fileState().password.empty() ? 0 : 1; });
}

int ADL_API ADL_GetFileEditable(void) { return StateFlag(&BookFileState::editable); }
int ADL_API ADL_GetFileIsCompulsory(void) { return StateFlag(&BookFileState::compulsory); }
int ADL_API ADL_GetFileReferenceSave(void) { return StateFlag(&BookFileState::referenceSave); }
int ADL_API ADL_GetFileReadOnly(void) { return StateFlag(&BookFileState::readOnly); }

}  // extern "C"

/*
 * Opens, saves, appends and backs up a book's file and keeps the BookFileState inside the Book in
 * step with it. Open and OpenBackup rewrite that state only after the load has succeeded;
 * WriteBackup takes title, keyword and password from it, and Save the password on request. The
 * lock in the state is held between calls, and Save lets go of it while it replaces that same
 * file. Each of these steps stores the book's change serial, which BackedUp compares later. The
 * backup folder is shared by all books in the process.
 */
#include "addressbook/core/BookStorage.h"

#include <system_error>

#include "addressbook/core/Book.h"
#include "addressbook/core/BookFile.h"
#include "addressbook/core/BookLock.h"
#include "addressbook/core/CsvReader.h"

namespace qn::adl {

namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, whatever the order in which other globals are set
// up. An empty path means that no folder was set.
fs::path& Folder()
{
    static fs::path folder;
    return folder;
}

// Works on the text of the path and the current folder, so the file need not exist: with C:\data
// as current folder, a\..\b becomes C:\data\b. A path that cannot be made absolute comes back as
// it was given.
std::u16string Absolute(const std::u16string& path)
{
    std::error_code ec;
    const fs::path p = fs::absolute(fs::path(path), ec);
    return ec ? path : p.lexically_normal().u16string();
}

bool SameFile(const std::u16string& a, const std::u16string& b) { return !a.empty() && Absolute(a) == Absolute(b); }

uint32_t LockCode(BookLock::Result r)
{
    switch (r) {
    case BookLock::Result::InUse: return kErrFileInUse;
    case BookLock::Result::ReadOnlyFile: return kErrReadOnlyFile;
    case BookLock::Result::NoWriteAccess: return kErrCannotWrite;
    default: return kErrGeneral;
    }
}

// The suffix has to be in lower case, since only the letters of s are folded, and of those only A
// to Z: list.ABK ends with .abk.
bool EndsWith(const std::u16string& s, std::u16string_view suffix)
{
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char16_t c = s[s.size() - suffix.size() + i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

}  // namespace

void BookStorage::SetBackupFolder(fs::path folder) { Folder() = std::move(folder); }

fs::path BookStorage::BackupFolder()
{
    if (!Folder().empty()) return Folder();
    std::error_code ec;
    return fs::temp_directory_path(ec) / "AdrBackup";
}

int BookStorage::Open(Book& book, const std::u16string& path, const std::u16string& password, bool readOnly,
                      int mode, bool previous, std::u16string_view documentClass)
{
    if (path.empty()) return book.fail(kErrGeneral);
    BookFileInfo info;
    // Probing first refuses a file of the wrong kind before the lock is taken and before the load
    // touches the book.
    if (uint32_t code = BookFile::Probe(path, info)) return book.fail(code);
    if (!previous && info.documentClass != documentClass) return book.fail(kErrFormat);
    const bool strict = mode == 2;
    if (info.compulsory && strict && !readOnly) return book.fail(kErrReferenceOnly);
    std::shared_ptr<BookLock> lock;
    if (!readOnly) {
        BookLock::Result r;
        // The lock is taken before the load and sits in a local pointer, so a failure return below
        // drops it again.
        lock = BookLock::Acquire(path, r);
        if (!lock && strict) return book.fail(LockCode(r));
    }
    if (uint32_t code = BookFile::Load(path, password, book, info)) return book.fail(code);

    BookFileState& fs = book.fileState_;
    fs = {};
    fs.path = Absolute(path);
    fs.title = info.title;
    fs.keyword = info.keyword;
    fs.convertType = previous ? u"AddressV3.0" : info.documentClass;
    fs.password = info.hasPassword ? password : std::u16string();
    fs.compulsory = info.compulsory;
    fs.readOnly = readOnly;
    fs.editable = lock != nullptr;
    fs.referenceSave = info.compulsory;
    fs.lock = std::move(lock);
    fs.backedUpSerial = book.changeSerial();
    // The order decides the result: a compulsory file gives 2 even if previous is set, and a
    // converted one gives 3 even if it could not be locked.
    if (fs.referenceSave) return 2;
    if (previous) return 3;
    return fs.editable ? 0 : 1;
}

int BookStorage::Append(Book& book, const std::u16string& path, const std::u16string& password,
                        std::u16string_view documentClass)
{
    if (!book.hasBook()) return book.fail(kErrNoBook);
    // Loading into a scratch book means that a failed load leaves the target without half of the
    // other file's records.
    Book other(book.today_, kMaxRecords);
    BookFileInfo info;
    if (uint32_t code = BookFile::Probe(path, info)) return book.fail(code);
    if (info.documentClass != documentClass) return book.fail(kErrFormat);
    if (uint32_t code = BookFile::Load(path, password, other, info)) return book.fail(code);
    return BookFile::Append(book, other);
}

int BookStorage::Save(Book& book, const std::u16string& path, const std::u16string& password, bool keepPassword,
                      bool compulsory, const std::u16string& title, const std::u16string& keyword,
                      std::u16string_view documentClass)
{
    if (!book.hasBook()) return book.fail(kErrNoBook);
    if (path.empty()) return book.fail(kErrGeneral);
    // The variable hides the namespace alias in plain expressions, but before :: only namespaces
    // and types are looked up, so fs::exists below still means std::filesystem.
    BookFileState& fs = book.fileState_;
    const bool own = SameFile(path, fs.path);
    if (own && !fs.editable) return book.fail(fs.readOnly ? kErrReadOnlyFile : kErrCannotWrite);

    BookSaveOptions options;
    options.documentClass = documentClass;
    options.title = title;
    options.keyword = keyword;
    options.password = keepPassword ? fs.password : password;
    options.compulsory = compulsory;

    std::error_code ec;
    if (book.option(5) && fs::exists(fs::path(path), ec)) {
        // The copy is a convenience: a failure to make it does not stop the save.
        std::string old;
        if (ReadWholeFile(path, old))
            qn::vda::WriteFileAtomically(fs::path(path + kCopySuffix),
                                         std::span(reinterpret_cast<const std::uint8_t*>(old.data()), old.size()));
    }
    // Win32 cannot rename over a file we hold open: let go for the save.
    if (own) fs.lock.reset();
    const uint32_t code = BookFile::Save(book, path, options);
    BookLock::Result r;
    // Taken anew whether or not the save worked. After a failure on the book's own file it goes
    // back into the state; after a success it replaces the old lock, so saving under a new name
    // moves the lock to the new file.
    std::shared_ptr<BookLock> lock = BookLock::Acquire(path, r);
    if (code) {
        if (own) fs.lock = std::move(lock);
        return book.fail(code);
    }
    fs.path = Absolute(path);
    fs.title = title;
    fs.keyword = keyword;
    fs.password = options.password;
    fs.compulsory = compulsory;
    fs.referenceSave = false;
    fs.readOnly = false;
    fs.editable = lock != nullptr;
    fs.lock = std::move(lock);
    fs.convertType = options.documentClass;
    book.markSaved();
    fs.backedUpSerial = book.changeSerial();
    return 0;
}

// friends.dat gives friends.dat.abk, while friends.dat.abk comes back unchanged, so OpenBackup can
// pass either name.
std::u16string BookStorage::BackupPath(const std::u16string& bookPath)
{
    if (bookPath.empty()) return (BackupFolder() / fs::path(std::u16string(kUnnamedBackupName))).u16string();
    if (EndsWith(bookPath, kBackupSuffix)) return bookPath;
    return bookPath + kBackupSuffix;
}

int BookStorage::WriteBackup(Book& book)
{
    if (!book.hasBook()) return book.fail(kErrNoBook);
    const BookFileState& fs = book.fileState_;
    const std::u16string target = BackupPath(fs.path);
    std::error_code ec;
    // Only the unnamed book's backup goes to the backup folder, which may not exist yet. The error
    // is not looked at, as the save below reports a target it cannot write.
    if (fs.path.empty()) fs::create_directories(fs::path(target).parent_path(), ec);
    BookSaveOptions options;
    // The backup of an exchange-kind book restores as one.
    if (fs.convertType == kExchangeClass) options.documentClass = kExchangeClass;
    options.title = fs.title;
    options.keyword = fs.keyword;
    options.password = fs.password;
    options.compulsory = fs.compulsory;
    if (uint32_t code = BookFile::Save(book, target, options)) return book.fail(code);
    // The modified flag stays set, because the book's own file still lacks the changes; moving the
    // serial on is enough for BackedUp.
    book.fileState_.backedUpSerial = book.changeSerial();
    return 0;
}

int BookStorage::OpenBackup(Book& book, const std::u16string& path, const std::u16string& password)
{
    const std::u16string backup = BackupPath(path);
    std::u16string original = path;
    if (EndsWith(original, kBackupSuffix)) original.resize(original.size() - std::u16string_view(kBackupSuffix).size());
    // The unnamed book's backup restores an unnamed book, not one named after it.
    std::error_code ec;
    // The disk is asked whether both names lead to one file, which also catches other spellings of
    // the path. On an error the answer is false and the name is kept.
    if (!path.empty() && fs::equivalent(fs::path(backup), fs::path(BackupPath(u"")), ec)) original.clear();
    BookFileInfo info;
    if (uint32_t code = BookFile::Load(backup, password, book, info)) return book.fail(code);
    BookFileState& fs = book.fileState_;
    fs = {};
    fs.title = info.title;
    fs.keyword = info.keyword;
    fs.convertType = info.documentClass;
    fs.password = info.hasPassword ? password : std::u16string();
    fs.compulsory = info.compulsory;
    if (!original.empty()) {
        fs.path = Absolute(original);
        BookLock::Result r;
        fs.lock = BookLock::Acquire(original, r);
        // A book whose own file is gone stays editable without a lock, so that Save accepts its
        // path and can create the file again.
        fs.editable = fs.lock != nullptr || r == BookLock::Result::NotFound;
    }
    // What was restored is not in the book's own file yet.
    book.modified_ = true;
    // The book now counts as modified, yet BackedUp is true until the next change, since the
    // backup just read holds the same contents.
    fs.backedUpSerial = book.changeSerial();
    return 0;
}

bool BookStorage::BackedUp(const Book& book)
{
    return !book.modified() || book.changeSerial() == book.fileState_.backedUpSerial;
}

}  // namespace qn::adl

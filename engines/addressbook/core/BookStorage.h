#pragma once
// The open book and its files: opening with the read modes and the lock,
// saving, appending another book, and the automatic backups. Keeps the
// book's file state up to date; every failure leaves its code in the book.
#include <filesystem>
#include <string>
#include <string_view>

#include "addressbook/core/BookFile.h"

namespace qn::adl {

class Book;

class BookStorage {
public:
    // mode 2 fails when the book cannot be locked for writing; modes 1 and 3
    // open it not editable then. previous: the file is of the former kind.
    // 0 editable, 1 not editable, 2 reference copy, 3 converted; -1 failure
    // (the book is left as it was). A file of another kind than documentClass
    // is refused (unless previous).
    static int Open(Book& book, const std::u16string& path, const std::u16string& password, bool readOnly,
                    int mode, bool previous, std::u16string_view documentClass = kBookClass);
    static int Append(Book& book, const std::u16string& path, const std::u16string& password,
                      std::u16string_view documentClass = kBookClass);
    // keepPassword: the file gets the password the book was opened or saved with.
    static int Save(Book& book, const std::u16string& path, const std::u16string& password, bool keepPassword,
                    bool compulsory, const std::u16string& title, const std::u16string& keyword,
                    std::u16string_view documentClass = kBookClass);

    // The backup beside a named book ("<path>.abk"), or in the backup folder.
    static std::u16string BackupPath(const std::u16string& bookPath);
    static int WriteBackup(Book& book);
    // path names the book (or its ".abk" file; empty: the unnamed book's).
    static int OpenBackup(Book& book, const std::u16string& path, const std::u16string& password);
    static bool BackedUp(const Book& book);

    // Where the backup of an unnamed book goes.
    static void SetBackupFolder(std::filesystem::path folder);
    static std::filesystem::path BackupFolder();
};

inline constexpr char16_t kBackupSuffix[] = u".abk";
inline constexpr char16_t kCopySuffix[] = u".bak";
inline constexpr char16_t kUnnamedBackupName[] = u"新規住所録.abk";

}  // namespace qn::adl

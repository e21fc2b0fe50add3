#pragma once
// Files dropped on the main window: reading the shell's file-list record,
// deciding what kind of document a file is, and opening a list of them in
// order. No windows.h here: the record arrives as bytes.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

enum class DroppedFileKind { None, Card, AddressBook };

// The names of a shell drop-files record (offset of the names at byte 0,
// wide flag at byte 16), in order. Names that run past the end of the bytes
// are dropped, so a short or damaged record gives fewer names, never a read
// beyond it. ANSI names are code page 932.
std::vector<std::u16string> ParseDropFileList(std::span<const std::uint8_t> record);

// The kind by the file's document class: a card when the card open kind
// ("PostCardV3.0Load") accepts the class, an address book when the address
// open kind ("AddressV4.0Load") does. Files without a document class (plain
// text, pictures, unreadable files) are None.
DroppedFileKind ClassifyDroppedFile(const std::filesystem::path& path);

// True when at least one of the files is a card or an address book.
bool IsAcceptableDrop(std::span<const std::u16string> paths);

// Where the files of a drop go. Results below 0 stop the drop.
class CDroppedFileTargets {
public:
    virtual ~CDroppedFileTargets() = default;
    virtual int OpenCardFile(const std::u16string& path, bool last) = 0;
    virtual int OpenAddressBookFile(const std::u16string& path, bool last) = 0;
    // Whether the card just opened can be used in the current mode; false stops.
    virtual bool CheckOpenedCard() = 0;
};

// Opens one dropped file by its kind; -1 when it is of no kind we open.
int OpenDroppedFile(CDroppedFileTargets& targets, const std::u16string& path, bool last);

// Opens the files in order and stops at the first that fails; outside the
// address-book mode (2) also when the opened card cannot be used. True when
// every file was opened.
bool OpenDroppedFileList(CDroppedFileTargets& targets, std::span<const std::u16string> paths, int mode);

#pragma once
// What kind of address-book file a file is, from its document class: the
// program's own format, an earlier version, another product's book, a
// word-processor document, a text file or another accepted class. The open
// routines decide from the kind how the file is read.
#include <filesystem>
#include <string>
#include <string_view>

enum AddressFileKind : int {
    kAddrFileNotAccepted = -1,  // not an address book (or a text file with a book's extension)
    kAddrFileMismatch = -2,     // its document says it is not what it claims
    kAddrFileVersion2 = 1,
    kAddrFileVersion3 = 2,
    kAddrFileStandardV1 = 3,
    kAddrFileSimpleV1 = 4,
    kAddrFileCustomizedV1 = 5,
    kAddrFileOtherProduct = 6,
    kAddrFileWordProcessor = 7,
    kAddrFileTextBook = 9,   // a text address book with its senders (JAD), by its extension
    kAddrFileText = 10,
    kAddrFileQnAddress = 11,
    kAddrFileNative = 12,
    kAddrFileExchange = 13,
    kAddrFileXml = 14,
};

// The kind of a file of document class cls at path.
int GetAddressBookFileKind(std::u16string_view cls, const std::filesystem::path& path);
// The same for a file on disk: its class from its container, or for plain
// files from its extension and first bytes; kAddrFileNotAccepted when unreadable.
int DetectAddressFileKind(const std::filesystem::path& path);
// True when the file's container asks for a password before its content.
bool IsAddressFileProtected(const std::filesystem::path& path);
// Whether path is named with the text address book's extension (jad, in any
// case): such a file is written and read with the senders.
bool IsTextBookPath(const std::filesystem::path& path);
// Whether the other-format export writes a ContactXML file there (.xml in any case).
bool IsContactXmlPath(const std::filesystem::path& path);
// The name of a kind for the message that the program does not read it.
std::wstring AddressFileKindName(int kind);

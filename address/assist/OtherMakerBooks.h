#pragma once
// What reads other makers' address-book files for the automatic conversion:
// whether a product's files can be read, whether a file found is one, and
// its conversion into a book of ours. No reader of another maker's files
// exists in this program (their formats are not described anywhere we can
// read), so the program's own answers no to all; tests give one that reads.
#include <string>

class IOtherMakerBooks {
public:
    virtual ~IOtherMakerBooks() = default;
    virtual bool Reads(int product) const = 0;
    virtual bool Convertible(const std::wstring& path) = 0;
    virtual bool Convert(const std::wstring& source, const std::wstring& target) = 0;
};

IOtherMakerBooks& NoOtherMakerBooks();

#pragma once
// The address book a start of the program opens: the one last opened or
// saved, kept in the user's settings. A start with no book kept begins with
// the new empty book.
#include <string>

#include "app/commands/AddressBookUi.h"

class CUserSettings;

enum class StartBookResult {
    NoneKept,   // the new empty book stays
    Opened,
    NotOpened,  // the book could not be opened (said so); the new book stays
    Missing,    // the kept book is gone (said so, and forgotten): the caller offers the book switch
};

// Opens the kept book through the open command's own road (password, file
// kind and the messages of a failed open).
StartBookResult OpenStartAddressBook(IAddressBookUi& ui, CUserSettings& settings);

// Keeps path as the book the next start opens. A name that code page 932
// cannot carry is kept in its short form.
void KeepStartAddressBook(CUserSettings& settings, const std::wstring& path);
// The book kept, as a full path; empty when none is kept.
std::wstring KeptStartAddressBook(const CUserSettings& settings);

#pragma once
// What the address-book file routines need from the user and the frame:
// questions and messages by code, the file dialogs and the follow-up after
// a book was replaced or saved. The main frame gives the real one; tests
// give a script.
#include <windows.h>

#include <string>

#include "addressbook/Adl.h"

// A wide text as the engine's calls take it.
inline const AdlChar* Engine(const std::wstring& text) { return reinterpret_cast<const AdlChar*>(text.c_str()); }

// The save-as dialog's fields; path in: the name offered.
struct AddrSaveChoice {
    std::wstring path;
    std::wstring title;
    std::wstring keyword;
    std::wstring password;
    bool compulsory = false;
    // The password field was left as offered: the stored password stays.
    bool keepPassword = false;
};

struct AddrOpenChoice {
    std::wstring path;
    std::wstring password;
    bool readOnly = false;
};

class IAddressBookUi {
public:
    virtual ~IAddressBookUi() = default;
    // The answer of the message's buttons (5 yes, 6 no, 4 cancel).
    virtual int Ask(DWORD code, const std::wstring& place01 = {}) = 0;
    virtual void Show(DWORD code, const std::wstring& place01 = {}) = 0;
    // 1 OK, 2 cancelled, -1 the dialog failed.
    virtual int ChooseSaveFile(AddrSaveChoice& choice) = 0;
    virtual int ChooseOpenFile(bool append, AddrOpenChoice& choice) = 0;
    virtual int ChooseImportFile(std::wstring& path) = 0;
    // codePage out: 932 or 65001.
    virtual int ChooseExportFile(std::wstring& path, int& codePage) = 0;
    // The book has unsaved changes (condition 0x0F800036 clear).
    virtual bool BookChanged() = 0;
    virtual void BringToFront() {}
    // Another book is open, or the open one changed its file.
    virtual void BookReplaced() {}
    // The book was written to path under its own name, or the file at path
    // was opened as the book (recent list, title).
    virtual void BookSaved(const std::wstring&) {}
};

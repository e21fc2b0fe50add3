#pragma once
// CPrinterManagerLink: one reference to the process's printer-selection
// object (made on first use, kept until ReleasePrinterManager), and its
// members by name. A link whose object could not be made holds nothing and
// every call answers false.
#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

class CPrinterManagerLink {
public:
    CPrinterManagerLink();
    ~CPrinterManagerLink();
    CPrinterManagerLink(const CPrinterManagerLink&) = delete;
    CPrinterManagerLink& operator=(const CPrinterManagerLink&) = delete;

    bool IsEmpty() const { return object_ == nullptr; }

    bool GetNameList(std::vector<std::wstring>& names) const;
    bool GetCurrentName(std::wstring& name) const;
    // Selects another printer for every program that shares it.
    bool SetCurrentName(const std::wstring& name) const;
    bool GetCurrentDriver(std::wstring& driver) const;
    bool GetCurrentPort(std::wstring& port) const;
    // The driver's answer as it stands (callers clamp it).
    bool GetCurrentMaxCopies(int& copies) const;
    bool OpenPropertyDialog() const;
    bool ChangePrinter() const;
    bool ChangeDevmode(const std::wstring& device) const;

private:
    bool GetText(const char16_t* member, std::wstring& text) const;
    bool Call(const char16_t* member, int n, const std::wstring* argument) const;

    IDispatch* object_ = nullptr;
};

// Whether the process's object was made.
bool HasPrinterManager();
// Lets the process's object go (the application's exit).
void ReleasePrinterManager();

#pragma once
// CAddressPartCommands: copy, cut and paste of one address (postal code and
// the two address lines) between the address tabs of records, and the swap
// of a record's home and work addresses. The copied address stays for the
// run of the program.
#include <windows.h>

class IBookCommandUi;

class CAddressPartCommands {
public:
    explicit CAddressPartCommands(IBookCommandUi& ui) : m_ui(ui) {}
    bool Run(UINT id);

    // Empties the copied address.
    static void ClearClipboard();

private:
    void Copy();
    void Cut();
    void Paste();
    void SwapHomeAndWork();
    void FollowClipboard();

    IBookCommandUi& m_ui;
};

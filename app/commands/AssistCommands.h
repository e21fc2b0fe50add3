#pragma once
// The address list's lookups for the address under the cursor (the commands
// are offered on address cells only): the postal-code
// search (郵便番号検索) and the phone-number lookup (電話番号検索), each
// writing what the user confirmed into the record as one undo step.
#include <windows.h>

class IBookCommandUi;

class CAssistCommands {
public:
    explicit CAssistCommands(IBookCommandUi& ui) : m_ui(ui) {}
    bool Run(UINT id);

private:
    bool FocusedAddressTab(int& record, int& tab) const;
    void SearchPostalCode();
    void LookupPhone();

    IBookCommandUi& m_ui;
};

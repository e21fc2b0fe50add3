#pragma once
// The address book's lookups for the address under the focus (the entry
// card's, or the list's cell; the list offers them on address cells): the postal-code
// search (郵便番号検索) and the phone-number lookup (電話番号検索), each
// writing what the user confirmed into the record as one undo step.
#include <windows.h>

class IBookCommandUi;

class CAssistCommands {
public:
    explicit CAssistCommands(IBookCommandUi& ui) : m_ui(ui) {}
    bool Run(UINT id);

private:
    void SearchPostalCode();
    void LookupPhone();

    IBookCommandUi& m_ui;
};

#pragma once
// CCellMarkCommands: the commands that set a mark in the list's current cell
// (printed, print, the person the address starts with, document settings,
// send/receive), choose a record's addressee address and clear the printed
// or document marks of every record shown.
#include <windows.h>

class IBookCommandUi;

class CCellMarkCommands {
public:
    explicit CCellMarkCommands(IBookCommandUi& ui) : m_ui(ui) {}
    bool Run(UINT id);

    // The mark value position a cell mark command writes, 0 for other ids.
    static int MarkPosition(UINT id);
    // The send/receive value position, 0 for other ids.
    static int SendRecvPosition(UINT id);
    // Whether the command's marks are those of an item of the role and kind
    // (printed, print, head person, document, send/receive).
    static bool MarksItem(UINT id, int role, int kind);

    // When any record is printed with a document of its own (front or back),
    // asks whether to clear them over the book (afterChange: the question
    // says the book changed since the cards were put aside) and clears both
    // on yes, as one undo step. False when the engine failed (shown already).
    bool ConfirmClearDocMarks(bool afterChange);
    static constexpr DWORD kAskClearDocsAfterChange = 0x0F801197;
    static constexpr DWORD kAskClearDocs = 0x0F801198;

private:
    void SetCellMarkValue(int position);
    void SetCellSendRecvValue(int position);
    void SetAddresseeTab(int tab);
    // Marks first and second (0: none) go back to their unset value on every
    // record shown, after asking.
    void ClearDataMarks(int first, int second);
    // Sets marks first and second (0: none) of the records in range to
    // position; false when the engine failed (shown already).
    bool WriteClearedMarks(int first, int second, int range, int position);
    // Writes mark value position of the current cell's item; false when the
    // engine failed (shown already).
    bool WriteCellMark(int position);

    IBookCommandUi& m_ui;
};

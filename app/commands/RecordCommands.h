#pragma once
// CRecordCommands: the address book's record and cell commands of the 編集
// menu and the list's context menus: repeat search, undo, record cut, copy,
// paste, delete and insert, cell delete, copy, cut and paste, the record
// selection, cursor jumps and page scrolls. Each change is one undo step of
// the engine; the engine keeps cut and copied records itself.
#include <windows.h>

class IBookCommandUi;

class CRecordCommands {
public:
    explicit CRecordCommands(IBookCommandUi& ui) : m_ui(ui) {}
    // Runs the command of that id; false for an id that is not one of these.
    bool Run(UINT id);

    // Whether a text search was made in this run (the repeat searches need one).
    static void SetSearchMade(bool made);
    static bool IsSearchMade();

    // Items whose cells may be cut or emptied (not the addressee tab, the
    // person the address starts with, nor item 176).
    static bool IsRecordCopyItem(int item);

    // The list's current cell: its item and record.
    struct Cell {
        int item = 0;
        int record = 0;
    };

private:
    // Reads the current cell; false (and says why) when it cannot be read or
    // its item may not be cut or emptied (refusal: the message then).
    bool ReadChangeableCell(Cell& cell, DWORD refusal);
    void RepeatSearch(int direction);
    enum Replaying { kUndo, kRedo, kUndoOrRedo };
    void Replay(Replaying what);
    void CutRecords();
    void CopyRecords();
    void PasteRecords();
    // ask: the question first; currentOnly: the current record even when
    // records are selected.
    void DeleteRecords(bool ask, bool currentOnly);
    void InsertRecord();
    void DeleteCell(bool ask);
    void CopyCell();
    void CutCell();
    void PasteCell();
    void SelectCurrent();
    // Cell state before and after a change: 0 on the new-record line, -4 on
    // a record. After: -1 when the cell cannot be read, else 1.
    void BeforeCellChange(int state);
    int AfterCellChange(int state);

    IBookCommandUi& m_ui;
};

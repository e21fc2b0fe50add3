#pragma once
// The record range of the bulk tools: all displayed records, a numbered run
// of them, or the selected records. Each dialog names its own controls; the
// rules (counts, what a selection forces, which fields are live, a run that
// ends before it starts) are the same everywhere.
#include <windows.h>

struct RecordRangeIds {
    int all, run, selected;        // the three options
    int from, to;                  // the run's number fields
    int fromLabel, toLabel;        // "件目から", "件目まで"
    int shownCount, selectedCount;  // "(%d/%d件)", "(%d件)"
};

class CRecordRangeBox {
public:
    static constexpr DWORD kBadRun = 0x0F8010CD;
    enum Option { kAll = 0, kRun = 1, kSelected = 2 };

    explicit CRecordRangeBox(const RecordRangeIds& ids) : m_ids(ids) {}

    // Counts and limits from the engine; the stored option, unless records
    // are selected (then the selection), or it names a selection that is
    // gone (then all displayed). Without a selection its count is hidden
    // when hideEmptySelection, else only greyed.
    void Init(HWND dialog, int storedOption, bool hideEmptySelection);
    void Check(int option);
    // True when id was one of the options (its click is handled).
    bool OnClicked(int id);
    int Option() const;
    // The engine's range code: 2 displayed, 3 run, 4 selected.
    int Code() const { return Option() + 2; }
    int From() const;
    int To() const;
    void SetRun(int from, int to);
    // A run that ends before it starts (to below from) is refused with the
    // message, its to field focused; false then.
    bool CheckRun(bool onlyForRunOption) const;
    int Shown() const { return m_shown; }

private:
    int Number(int id) const;
    RecordRangeIds m_ids;
    HWND m_dialog = nullptr;
    int m_shown = 0;
};

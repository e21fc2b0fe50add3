#pragma once
// CQuickFilterCommands: the list's ready-made filters (addressee tab, this
// and last year's send/receive records, printed marks, birthdays within a
// month, the cursor cell's value) and the removal of the user filter. With
// a filter active the user chooses whether the new condition narrows it.
#include <windows.h>

#include "address/dialogs/FilterCondition.h"

class IBookCommandUi;

using FilterDate = FilterDay;

// The last day of the birthday filter: the same day of the next month, or
// that month's last day; false for a date the filter cannot take.
bool BirthdayFilterEnd(const FilterDate& today, FilterDate& end);

class CQuickFilterCommands {
public:
    using Clock = FilterDate (*)();
    explicit CQuickFilterCommands(IBookCommandUi& ui, Clock today = &LocalToday) : m_ui(ui), m_today(today) {}
    bool Run(UINT id);

    static FilterDate LocalToday();

private:
    // 1 or 2 (narrow the filter), 0 when the user cancelled.
    int AskCombineMode();
    // Runs a filter call between the common steps; addresseeOrder: the
    // undo mode starts before the card-follow flag is cleared.
    template <typename Filter>
    void RunFilter(bool addresseeOrder, Filter filter);
    void MarkFilter(int item, int position);
    void SendRecvFilter(int item, int side, bool lastYear);
    void BirthdayFilter();
    void CursorFilter(int sense);
    void ClearFilter();

    IBookCommandUi& m_ui;
    Clock m_today;
};

#pragma once
// The file dialog's search rows: the date range with its two dates, the text
// a name must hold and whether subfolders are searched. They sit below the
// name and type boxes and show only while the search panel is on.
#include <windows.h>

#include <string>
#include <vector>

#include "filer/core/SearchSpec.h"

namespace filer {

class CFileSearchPanel {
public:
    enum : int {
        kIdDateLabel = 2071, kIdDateRange = 2072, kIdFromYear = 2073, kIdFromMonth = 2074, kIdFromDay = 2075,
        kIdToYear = 2076, kIdToMonth = 2077, kIdToDay = 2078, kIdTextLabel = 2086, kIdText = 2087,
        kIdSubfolders = 2089, kIdClear = 2090, kIdBodyText = 2088,
    };
    // Every control of the rows, for showing, hiding and laying out.
    static const std::vector<int>& ControlIds();

    void Attach(HWND dialog) { m_dialog = dialog; }
    bool Shown() const { return m_shown; }
    // The first showing fills the date choices and resets the conditions.
    void Show(bool show);
    // Dates to today and no date choice, subfolders off, no text.
    void Reset();
    // The combo's choice applied to the date fields.
    void ApplyDateRange();
    // A year or month field changed: the day field keeps within that month.
    void ClampDay(int dayId);
    // The conditions of the rows; nothing while the rows are hidden.
    SearchSpec Conditions() const;
    // The searched text goes first in the text box's list, which keeps the
    // same number of texts as the name box.
    void RememberText();
    // The text box's list, newest first: kept between runs.
    std::vector<std::u16string> Texts() const;
    // Fills the list, stopping at the first empty text.
    void SetTexts(const std::vector<std::u16string>& texts);
    // A control of the rows changed; true when it was one of them.
    bool OnCommand(int id, int code);

private:
    qn::misc::CalendarDate ReadDate(int yearId) const;
    void WriteDate(int yearId, const qn::misc::CalendarDate& date);
    int Number(int id) const;
    HWND Item(int id) const { return GetDlgItem(m_dialog, id); }

    HWND m_dialog = nullptr;
    bool m_shown = false;
    bool m_filled = false;
    bool m_writing = false;  // the panel itself is filling the date fields
};

}  // namespace filer

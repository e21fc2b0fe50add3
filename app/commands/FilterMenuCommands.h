#pragma once
// CFilterMenuCommands: the 絞り込み menu's filter by conditions, the group
// filter window, clearing the group filter and narrowing the list to the
// selected records.
#include <windows.h>

class IBookCommandUi;

class CFilterMenuCommands {
public:
    explicit CFilterMenuCommands(IBookCommandUi& ui) : m_ui(ui) {}
    bool Run(UINT id);

private:
    void FilterByCondition();
    void ClearGroupFilter();
    void FilterToSelection();

    IBookCommandUi& m_ui;
};

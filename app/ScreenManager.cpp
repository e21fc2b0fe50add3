/*
 * Keeps a table of pane pointers by id and the ids shown in up to three columns, and passes events
 * to the panes on screen. SetPane fills the table and SetColumns then places panes by id, with -1
 * for an empty column. Columns hold ids, not pointers, so each use looks the pane up again through
 * GetPane.
 */
#include "app/ScreenManager.h"

bool CScreenManager::SetPane(int id, CScreenPane* pane) {
    if (id < 0 || id >= kPaneCount)
        return false;
    m_panes[static_cast<size_t>(id)] = pane;
    return true;
}

CScreenPane* CScreenManager::GetPane(int id) const {
    return id >= 0 && id < kPaneCount ? m_panes[static_cast<size_t>(id)] : nullptr;
}

int CScreenManager::FindPane(const CScreenPane* pane) const {
    if (!pane)
        return -1;
    for (int id = 0; id < kPaneCount; ++id) {
        if (m_panes[static_cast<size_t>(id)] == pane)
            return id;
    }
    return -1;
}

void CScreenManager::DestroyPane(int id) {
    if (!GetPane(id))
        return;
    m_panes[static_cast<size_t>(id)] = nullptr;
    // A column must never name a pane that is gone.
    for (int& column : m_columns) {
        if (column == id)
            column = -1;
    }
}

void CScreenManager::SetColumns(int column0, int column1, int column2) {
    const int wanted[kColumnCount] = {column0, column1, column2};
    bool ended = false;
    for (size_t i = 0; i < kColumnCount; ++i) {
        // Once one id is out of range, the rest are dropped too: (4, -1, 7) is stored as 4, -1,
        // -1.
        int id = ended || wanted[i] < 0 || wanted[i] >= kPaneCount ? -1 : wanted[i];
        if (id < 0)
            ended = true;
        // Showing the same pane again must not overwrite the remembered one with the current pane.
        if (m_columns[i] != id)
            m_previous[i] = m_columns[i];
        m_columns[i] = id;
    }
}

int CScreenManager::GetColumnCount() const {
    int count = 0;
    while (count < kColumnCount && m_columns[static_cast<size_t>(count)] >= 0)
        ++count;
    return count;
}

int CScreenManager::GetColumnPane(int column) const {
    return column >= 0 && column < kColumnCount ? m_columns[static_cast<size_t>(column)] : -1;
}

int CScreenManager::GetPreviousColumnPane(int column) const {
    return column >= 0 && column < kColumnCount ? m_previous[static_cast<size_t>(column)] : -1;
}

bool CScreenManager::IsPaneShown(int id) const {
    if (!GetPane(id))
        return false;
    for (int column : m_columns) {
        if (column == id)
            return true;
    }
    return false;
}

int CScreenManager::NotifyAll(const CScreenPane* sender, int event, std::intptr_t data) {
    // Copy first: a pane may change the columns while it is told.
    const std::array<int, kColumnCount> shown = m_columns;
    int told = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        // Looked up only at its turn, so a pane destroyed during an earlier callback comes back
        // null and is skipped, like an empty column.
        CScreenPane* pane = GetPane(shown[i]);
        if (!pane || pane == sender)
            continue;
        bool seen = false;
        // A pane in two columns is told once: {2, 2, 5} makes two calls.
        for (size_t j = 0; j < i; ++j)
            seen = seen || shown[j] == shown[i];
        if (seen)
            continue;
        pane->OnScreenChange(event, data);
        ++told;
    }
    return told;
}

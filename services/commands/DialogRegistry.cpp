/*
 * Tracks open dialogs in a list of records and closes them by id. A modal dialog belongs to its
 * caller and is listed only while it runs; a modeless one is owned by its record until it closes.
 * Closing moves the owned object to a retired list, which the next Add empties, so a dialog can
 * close itself from its own handler.
 */
#include "services/commands/DialogRegistry.h"

#include <algorithm>

#include "framework/FwDialog.h"
#include "uilib/dialog/QxDialog.h"

CDialogRegistry& CDialogRegistry::Instance() {
    static CDialogRegistry registry;
    return registry;
}

INT_PTR CDialogRegistry::Run(UINT id, CFwDialog* dialog, HWND parent) {
    if (dialog) {
        Add(id, dialog, true);
        if (m_hold)
            m_hold(true);
        const INT_PTR result = dialog->DoModal();
        if (m_hold)
            m_hold(false);
        Close(id);
        return result;
    }
    std::unique_ptr<CFwDialog> made = m_factory ? m_factory(id) : nullptr;
    // The plain pointer is kept because ownership moves into the record on the next call.
    CFwDialog* tool = made.get();
    // A dialog that cannot be made is still recorded, as one that failed to open.
    Add(id, tool, false, std::move(made));
    if (!tool)
        return FALSE;
    CFwWnd* owner = parent ? CFwWnd::FromHandle(parent) : nullptr;
    BOOL created = FALSE;
    if (auto* library = dynamic_cast<CQxDialog*>(tool))
        created = library->Create(id, owner);
    else
        created = tool->Create(id, owner);
    if (created)
        ::ShowWindow(tool->m_hWnd, SW_SHOW);
    return created;
}

void CDialogRegistry::Add(UINT id, CFwDialog* dialog, bool modal, std::unique_ptr<CFwDialog> owned) {
    // Retired dialogs are deleted here, for modal additions too, so no code may still be running
    // on one of them.
    m_retired.clear();
    auto record = std::make_unique<Record>();
    record->id = id;
    record->modal = modal;
    record->dialog = dialog;
    record->owned = std::move(owned);
    // Records are held by pointer, so a Record* stays valid while the list grows or shifts.
    m_records.push_back(std::move(record));
}

int CDialogRegistry::Close(UINT id) {
    auto found = std::find_if(m_records.begin(), m_records.end(), [id](const auto& r) { return r->id == id; });
    if (found != m_records.end() && !(*found)->closing)
        CloseRecord(found->get());
    return 1;
}

// A modal record is merely taken off the list; its window is left to DoModal. For a modeless one
// the window is destroyed first and the record removed afterwards.
void CDialogRegistry::CloseRecord(Record* record) {
    if (!record->modal) {
        // The window's own destruction may come back here: the flag makes that harmless.
        record->closing = true;
        if (record->dialog && record->dialog->m_hWnd && ::IsWindow(record->dialog->m_hWnd))
            record->dialog->DestroyWindow();
    }
    // The destruction may have changed the list: find the record again.
    auto found = std::find_if(m_records.begin(), m_records.end(), [record](const auto& r) { return r.get() == record; });
    if (found != m_records.end()) {
        // Moved out before the erase, which would otherwise delete the dialog at once.
        if ((*found)->owned)
            m_retired.push_back(std::move((*found)->owned));
        m_records.erase(found);
    }
}

void CDialogRegistry::Forget(const CFwDialog* dialog) {
    if (!dialog)
        return;
    // An owned record stays, since erasing it would delete the dialog object; a later Close of the
    // id removes it.
    std::erase_if(m_records, [dialog](const auto& r) {
        // A record that is closing is being removed by its own Close.
        return r->dialog == dialog && !r->closing && !r->owned;
    });
}

HWND CDialogRegistry::Find(UINT id) const {
    for (const auto& record : m_records)
        if (record->id == id && !record->closing && record->dialog)
            return record->dialog->m_hWnd;
    return nullptr;
}

void CDialogRegistry::DestroyAll() {
    for (;;) {
        // The search starts afresh each round because destroying one window may remove other
        // records.
        auto open = std::find_if(m_records.begin(), m_records.end(), [](const auto& r) { return !r->closing; });
        if (open == m_records.end())
            break;
        CloseRecord(open->get());
    }
    m_records.clear();
    m_retired.clear();
}

bool CloseListDialogs() {
    CDialogRegistry& registry = CDialogRegistry::Instance();
    constexpr UINT kListDialogs[] = {1040, 2505, 2506, 2511};
    for (UINT id : kListDialogs)
        registry.Close(id);
    // Close returns 1 whatever happens, so the outcome is checked with Find. Close also takes only
    // the first record of an id, and a second open one makes this false.
    for (UINT id : kListDialogs)
        if (registry.Find(id))
            return false;
    return true;
}

bool ShowToolWindow(UINT id, HWND frame, const std::function<std::unique_ptr<CQxDialog>()>& make) {
    CDialogRegistry& registry = CDialogRegistry::Instance();
    if (HWND open = registry.Find(id)) {
        ::SetWindowPos(open, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        ::SetActiveWindow(open);
        return false;
    }
    // A record left by a window that failed to open goes first.
    registry.Close(id);
    std::unique_ptr<CQxDialog> dialog = make();
    // Still valid after a failed Create or a close during it, because Close retires the object
    // instead of deleting it.
    CQxDialog* window = dialog.get();
    registry.Add(id, window, false, std::move(dialog));
    if (!window->Create(id, frame ? CFwWnd::FromHandle(frame) : nullptr)) {
        registry.Close(id);
        return false;
    }
    // A window that closed itself while it opened is gone already.
    if (registry.Find(id) == window->m_hWnd && window->m_hWnd)
        ::ShowWindow(window->m_hWnd, SW_SHOW);
    // Also true for a window that opened and closed itself at once.
    return true;
}

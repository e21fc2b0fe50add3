#pragma once
// CSenderList: the senders as the sender screen lists them, one of them in
// use. The one in use is always the process's current sender: every change
// of the selection either loads the new sender or leaves the old one.
#include <string>
#include <string_view>
#include <vector>

#include "address/assist/SenderStore.h"
#include "services/senders/core/SenderFields.h"
#include "runtime/core/SprData.h"

class CSenderList {
public:
    explicit CSenderList(CSenderStore& store) : m_store(store) {}

    // The stored senders (at most kMaxSenders + 1 listed), the one named by
    // the settings in use (the first when none is named or it is unknown).
    // An empty store gets a fresh "差出人1".
    void Reload();
    // Reload with that sender in use when it can be read.
    void Reload(std::u16string_view current);

    const std::vector<std::u16string>& Names() const { return m_names; }
    int Index() const { return m_index; }
    std::u16string CurrentName() const;
    bool CanAdd() const { return static_cast<int>(m_names.size()) < kMaxSenders; }

    // The sender in use saved, the other one loaded and made current; false
    // (nothing changed) when either fails.
    bool Switch(int index);
    // A new sender, fresh or a copy of the one in use, made current.
    bool Add(std::u16string_view name, bool copyCurrent);
    // The sender in use renamed; its record moves to the new name.
    bool Rename(std::u16string_view name);
    // The sender in use deleted; the one at its place (or the last) comes
    // into use; deleting the last sender leaves a fresh "差出人1".
    bool Remove();

    // The sender in use saved under its name and named current in the settings.
    bool SaveCurrent();

private:
    int Find(std::u16string_view name) const;
    bool UseStored(int index);

    CSenderStore& m_store;
    std::vector<std::u16string> m_names;
    int m_index = 0;
};

// The name a store that holds no sender gets its first one under.
std::u16string FirstSenderName();

#include "address/assist/SenderList.h"

#include <algorithm>

#include "services/senders/core/SenderFields.h"
#include "services/settings/CurrentSenderLayout.h"
#include "misc/core/Cp932.h"
#include "misc/core/Text.h"
#include "runtime/core/SprArray.h"

std::u16string FirstSenderName() { return qn::misc::Cp932ToUtf16(FirstSenderLayoutName()); }

int CSenderList::Find(std::u16string_view name) const {
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (qn::misc::CompareText(m_names[i], name, qn::misc::kCompareIgnoreCase) == 0)
            return static_cast<int>(i);
    return -1;
}

std::u16string CSenderList::CurrentName() const {
    return m_index >= 0 && m_index < static_cast<int>(m_names.size()) ? m_names[static_cast<std::size_t>(m_index)]
                                                                     : std::u16string();
}

void CSenderList::Reload() { Reload(m_store.CurrentName()); }

void CSenderList::Reload(std::u16string_view current) {
    m_names = m_store.Names();
    // One more than can be made is listed, so a surplus shows and can be deleted.
    if (m_names.size() > static_cast<std::size_t>(kMaxSenders) + 1)
        m_names.resize(static_cast<std::size_t>(kMaxSenders) + 1);
    m_index = 0;
    if (m_names.empty()) {
        CSprData fresh;
        ResetSenderRecord(fresh);
        const std::u16string first = FirstSenderName();
        if (m_store.Save(first, fresh)) {
            m_names.push_back(first);
            m_store.MakeCurrent(first);
        }
        return;
    }
    const int wanted = Find(current);
    if (!UseStored(wanted < 0 ? 0 : wanted) && wanted > 0)
        UseStored(0);
}

bool CSenderList::UseStored(int index) {
    if (index < 0 || index >= static_cast<int>(m_names.size()))
        return false;
    if (!m_store.MakeCurrent(m_names[static_cast<std::size_t>(index)]))
        return false;
    m_index = index;
    return true;
}

bool CSenderList::SaveCurrent() {
    const std::u16string name = CurrentName();
    if (name.empty() || !m_store.Save(name, CurrentSenderLayout()))
        return false;
    return m_store.MakeCurrent(name);
}

bool CSenderList::Switch(int index) {
    if (index == m_index)
        return true;
    if (index < 0 || index >= static_cast<int>(m_names.size()))
        return false;
    CSprData next;
    if (!m_store.Save(CurrentName(), CurrentSenderLayout()) || !m_store.Load(m_names[static_cast<std::size_t>(index)], next))
        return false;
    return UseStored(index);
}

bool CSenderList::Add(std::u16string_view name, bool copyCurrent) {
    if (!CanAdd() || Find(name) >= 0 || !m_store.Save(CurrentName(), CurrentSenderLayout()))
        return false;
    CSprData record;
    if (copyCurrent)
        qn::spr::CopyInto(&record, &CurrentSenderLayout());
    else
        ResetSenderRecord(record);
    if (!m_store.Save(name, record))
        return false;
    m_names.emplace_back(name);
    return UseStored(static_cast<int>(m_names.size()) - 1);
}

bool CSenderList::Rename(std::u16string_view name) {
    const std::u16string old = CurrentName();
    const int other = Find(name);
    if (old.empty() || (other >= 0 && other != m_index))
        return false;
    // Stored under the new name before the old one goes, so a failure loses nothing.
    if (!m_store.Save(name, CurrentSenderLayout()))
        return false;
    // A change of letter case only: the same settings key, nothing to delete.
    if (qn::misc::CompareText(old, name, qn::misc::kCompareIgnoreCase) != 0)
        m_store.Remove(old);
    m_names[static_cast<std::size_t>(m_index)] = std::u16string(name);
    return m_store.MakeCurrent(name);
}

bool CSenderList::Remove() {
    const std::u16string old = CurrentName();
    if (old.empty() || !m_store.Remove(old))
        return false;
    m_names.erase(m_names.begin() + m_index);
    if (m_names.empty()) {
        m_index = 0;
        CSprData fresh;
        ResetSenderRecord(fresh);
        const std::u16string first = FirstSenderName();
        if (!m_store.Save(first, fresh))
            return false;
        m_names.push_back(first);
        return m_store.MakeCurrent(first);
    }
    m_index = std::min(m_index, static_cast<int>(m_names.size()) - 1);
    return UseStored(m_index);
}

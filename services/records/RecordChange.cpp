/*
 * Keeps the registered views and passes record changes to them in the order they registered. The
 * announcing functions all go through TellAll, which decides who is told. The pointers are not
 * owned, so a listener has to remove itself before it is destroyed.
 */
#include "services/records/RecordChange.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<IRecordChangeListener*>& Listeners()
{
    // Built on first use, so a listener that registers during static initialisation finds a ready
    // list.
    static std::vector<IRecordChangeListener*> listeners;
    return listeners;
}

// A listener may register or leave while it is told; tell a copy.
template <class Call>
void TellAll(const IRecordChangeListener* sender, Call call)
{
    const std::vector<IRecordChangeListener*> listeners = Listeners();
    for (IRecordChangeListener* listener : listeners) {
        const auto& now = Listeners();
        // Checked against the live list before each call: if one listener removes another, the
        // removed one is still in the copy but is skipped. One added meanwhile waits for the next
        // announcement.
        if (listener != sender && std::find(now.begin(), now.end(), listener) != now.end())
            call(*listener);
    }
}

}  // namespace

void AddRecordChangeListener(IRecordChangeListener* listener)
{
    auto& listeners = Listeners();
    // A null or already registered listener is ignored, so none is told twice.
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void RemoveRecordChangeListener(IRecordChangeListener* listener)
{
    auto& listeners = Listeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void AnnounceRecordChange(const IRecordChangeListener* sender, int code, const RecordChange& change)
{
    TellAll(sender, [&](IRecordChangeListener& l) { l.OnRecordChange(code, change); });
}

void RefreshAllViews()
{
    TellAll(nullptr, [](IRecordChangeListener& l) { l.OnRefreshAll(); });
}

void AnnounceCreatingRecord(bool begin)
{
    TellAll(nullptr, [&](IRecordChangeListener& l) { l.OnCreatingRecord(begin); });
}

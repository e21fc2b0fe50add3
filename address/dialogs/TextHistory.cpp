/*
 * Builds the new history in a separate vector before copying it back, so text may itself refer to
 * one of the slots.
 */
#include "address/dialogs/TextHistory.h"

#include <algorithm>
#include <vector>

void PushTextHistory(std::span<std::wstring> texts, const std::wstring& text)
{
    std::vector<std::wstring> kept{text};
    for (const std::wstring& old : texts)
        if (!old.empty() && old != text && kept.size() < texts.size())
            kept.push_back(old);
    kept.resize(texts.size());
    std::copy(kept.begin(), kept.end(), texts.begin());
}

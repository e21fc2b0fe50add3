#pragma once
// What a folder walk needs from the window that shows its progress: the
// folder it is in, and whether the user stopped it.
#include <string>

class IFileSearchProgress {
public:
    virtual ~IFileSearchProgress() = default;
    // Lets waiting messages through; true once the user stopped the search.
    virtual bool PumpMessages() = 0;
    virtual void ShowFolder(const std::wstring& path) = 0;
};

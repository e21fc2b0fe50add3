#pragma once
// CUnfinishedWork: the automatic backups written while the program runs, by
// kind, kept in the user's settings as they are written, and the work whose
// latest changes none of them holds. A normal end clears the lists, so what
// is still listed at the next start is work a crash or a killed process left
// behind, or lost.
#include <string>
#include <vector>

class CProfileStore;

enum class UnfinishedKind { FrontCard, BackCard, AddressBook };

// A backup and the file it was taken of (empty for a card never saved; a
// book's backup names its book itself).
struct UnfinishedEntry {
    std::wstring backup;
    std::wstring origin;
    bool operator==(const UnfinishedEntry&) const = default;
};

class CUnfinishedWork {
public:
    explicit CUnfinishedWork(CProfileStore& store) : m_store(store) {}

    // Lists the backup file once, however often it is rewritten; the origin
    // written last stays.
    void Add(UnfinishedKind kind, const std::wstring& backupPath, const std::wstring& origin = {});
    // The listed backups that are still there (a save or a closed card
    // removes its backup), in the order they were first written.
    std::vector<UnfinishedEntry> List(UnfinishedKind kind) const;
    bool Any() const;
    // Forgets the lists; the files stay.
    void Clear();
    // Deletes every listed backup, then forgets the lists.
    void RemoveAll();
    // Takes one backup off its list (taken up again, or deleted).
    void Forget(UnfinishedKind kind, const std::wstring& backupPath);

    // The work whose latest changes no backup holds, a line naming each
    // ("住所録「年賀状.qnr」"), replaced as it changes; a normal end clears it
    // with the lists.
    void SetNotBackedUp(const std::vector<std::wstring>& lines);
    std::vector<std::wstring> NotBackedUp() const;

private:
    std::vector<std::wstring> ReadTexts(const char* value) const;
    void WriteTexts(const char* value, const std::vector<std::wstring>& texts);
    std::vector<UnfinishedEntry> Stored(UnfinishedKind kind) const;
    void Store(UnfinishedKind kind, const std::vector<UnfinishedEntry>& entries);

    CProfileStore& m_store;
};

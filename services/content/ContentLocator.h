#pragma once
// CContentLocator: where the material sets of the design panels live. For
// each of ten categories it knows the current set, resolves a set's folders
// and dictionary from the machine settings (with the user's own copies for
// CD sets), finds a set's CD in whatever drive it was inserted, and builds
// item file paths. Set names are code page 932, as the settings store has them.
#include <windows.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "services/settings/ProfileStore.h"

constexpr int kContentCategoryCount = 10;
constexpr char kContentRootKey[] = "Common\\PtaSamples";
constexpr char kCdSuffix[] = ":CD";

// What resolving a set yields.
struct ContentSetRecord {
    std::string dicName;
    std::string folder;
    std::string folderMini;
    bool cdrom = false;
    std::string cardKind;
    std::string label;
    std::string name;
    std::string guideMenu;
};

// An item of a set's parts list: its file names and flags.
struct ContentItem {
    static constexpr unsigned kFullNameAbsolute = 0x40;
    static constexpr unsigned kThumbNameAbsolute = 0x80;
    std::string fullName;
    std::string thumbName;
    unsigned flags = 0;
};

// The parts list the locator keeps open, one class per category (1-10).
// No parts-list engine is part of the program yet; without one the locator
// runs with none and answers no item.
class IContentPartsList {
public:
    virtual ~IContentPartsList() = default;
    // The number of the class just added (1 for the first).
    virtual int AddClass() = 0;
    virtual void ClearEditFlag() = 0;
    virtual bool OpenSet(int classNumber, const std::string& dictionaryPath) = 0;
    virtual void CloseSet(int classNumber) = 0;
    virtual bool GetItem(int classNumber, const std::string& key, ContentItem& out) = 0;
};

struct ContentItemRequest {
    int category = 0;
    std::string setName;
    std::string itemKey;
    ContentItem item;   // out
    std::string path;   // out
    bool fullSize = true;
    bool ask = false;
};

class CContentLocator {
public:
    explicit CContentLocator(IContentPartsList* parts = nullptr);
    virtual ~CContentLocator();
    CContentLocator(const CContentLocator&) = delete;
    CContentLocator& operator=(const CContentLocator&) = delete;

    static const char* GetCategoryKey(int category);
    static bool HasCardKind(int category);
    static std::string AppendCdSuffix(const std::string& name);
    static std::string StripCdSuffix(const std::string& name);
    // "ポルタカード" in code page 932: the set every installation has.
    static const std::string& DefaultSetName();

    bool HasPartsList() const { return m_parts != nullptr; }

    // Sets.
    bool SelectCurrentSet(int category, std::string& name, bool withSuffix);
    bool SetCurrentSet(int category, std::string& name, bool withSuffix);
    int ListSets(int category, std::vector<std::string>& names, bool withSuffix) const;
    bool ResolveSet(int category, const std::string& name, ContentSetRecord& record) const;
    bool ResolveTextSet(const std::string& name, ContentSetRecord& record) const;
    bool SetExists(int category, const std::string& name) const;
    bool IsListedSet(int category, const std::string& name) const;
    bool IsCardKindMatching(int category, const std::string& name) const;
    bool IsRemovableSet(int category, const std::string& name) const;
    bool IsCurrentEditionSet(int category, const std::string& name) const;
    bool SetTextDictionary(const std::string& name, const std::string& path);

    // Media.
    bool IsSetCdInserted(int category, const std::string& name, std::string* label);
    bool FindSetCd(int category, const std::string& name);
    bool RelocateCdSet(int category, const std::string& name, char drive);
    bool ConfirmCategoryMedia(int category, const std::string& name);
    void InvalidateCategory(int category, const std::string& name);
    void MarkCategoryValid(int category);
    bool IsCategoryValid(int category) const;
    bool IsCategoryOpen(int category) const;

    // The parts list.
    bool OpenCategory(int category);
    void CloseCategory(int category);  // -1: all
    bool GetItemPath(ContentItemRequest& request);
    // The path of an item's file (the data file, or with fullSize false its
    // thumbnail) in a resolved set's folders; an absolute name stands as it
    // is. False for a relative name that would lead out of the folder.
    static bool ItemFilePath(const ContentSetRecord& record, const std::string& file, bool fullSize, bool absolute,
                             std::string& path);

    // The window whose state decides IsQuiet (the main frame), asked at each
    // message; without one the locator stays quiet.
    void SetMessageOwner(std::function<HWND()> owner) { m_messageOwner = std::move(owner); }

protected:
    // System seams (tests replace them).
    virtual UINT DriveType(char drive) const;
    virtual bool ReadVolumeLabel(char drive, std::string& label) const;
    virtual DWORD LogicalDrives() const;
    virtual bool FileExists(const std::string& path) const;
    // "%04d/%02d/%02d %02d:%02d:%02d" of the local time.
    virtual std::string TimeStamp() const;
    // No messages while the message owner is absent or disabled.
    virtual bool IsQuiet() const;
    virtual void Notice(DWORD code, const std::string& place);
    virtual int AskForMedia(const std::string& displayName);

private:
    std::string ReadUserString(const std::string& key, const char* name) const;
    std::string ReadMachineString(const std::string& key, const char* name) const;
    bool ReadCdPaths(const std::string& key, ContentSetRecord& record) const;

    IContentPartsList* m_parts = nullptr;
    std::function<HWND()> m_messageOwner;
    CProfileReader m_machine;
    CProfileStore m_user;
    bool m_open[kContentCategoryCount] = {};
    bool m_valid[kContentCategoryCount] = {};
    std::string m_openSet[kContentCategoryCount];
};

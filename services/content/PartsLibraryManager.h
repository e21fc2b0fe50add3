#pragma once
// CPartsLibraryManager: the program's one parts list (the parts engine's
// handle, ten classes) and the libraries of each kind as the content
// locator finds them: how many there are, which one is current, opening one
// into its kind's slot, and the reads the sample panels make. The locator
// is handed this object as its parts list. Names are code page 932, as the
// settings store has them.
#include <string>
#include <vector>

#include "services/content/ContentLocator.h"
#include "parts/Pcxp.h"

class CPartsLibraryManager : public IContentPartsList {
public:
    static constexpr int kSentenceKind = 3;

    CPartsLibraryManager();
    ~CPartsLibraryManager() override;
    CPartsLibraryManager(const CPartsLibraryManager&) = delete;
    CPartsLibraryManager& operator=(const CPartsLibraryManager&) = delete;

    // The locator that lists the libraries (made with this object as its
    // parts list).
    void SetLocator(CContentLocator* locator) { m_locator = locator; }
    PCXP_HANDLE Handle() const { return m_list; }

    int GetLibraryCount(int kind) const;
    // The current library of the kind (the first available one when the
    // stored one is gone); with mark, ":CD" on a library on a CD.
    bool GetCurrentLibrary(int kind, std::string& name, bool mark);
    bool SetCurrentLibrary(int kind, std::string name);
    void GetDisplayName(int kind, std::string& name) const;
    int ListLibraries(int kind, std::vector<std::string>& names, bool mark) const;
    void RequestRecheck(int kind);
    // Opens the named library into the kind's slot, the engine's edit flag
    // kept as it was; the library becomes the kind's current one.
    bool OpenPartsSlot(int kind, const std::string& name);
    bool IsSlotLoaded(int kind) const;
    // The installed library of the kind with that name: its data and
    // thumbnail folders; false when there is none.
    bool FindLibrary(int kind, const std::string& name, ContentSetRecord& set) const;

    void SetAttribute(std::uint32_t value);
    int GetCount(int level, const std::int32_t* path) const;
    bool GetItemData(int depth, const std::int32_t* path, PCXP_ITEMDATA& record) const;
    static void FreeItemData(PCXP_ITEMDATA& record);
    // The file of the item at path (depth entries) of the kind's open
    // library: its data file, or without dataFile its thumbnail, in the
    // library's folders (library: its name, ":CD" allowed). False when the
    // item cannot be read, its name would lead out of the folder or the file
    // is not there.
    bool GetItemFilePath(int kind, const std::string& library, const std::int32_t* path, int depth, bool dataFile,
                         std::wstring& file) const;

    // IContentPartsList.
    int AddClass() override;
    void ClearEditFlag() override;
    bool OpenSet(int classNumber, const std::string& dictionaryPath) override;
    void CloseSet(int classNumber) override;
    // Items are found by path through GetItemData; a key lookup has no
    // caller yet and finds nothing.
    bool GetItem(int classNumber, const std::string& key, ContentItem& out) override;

private:
    PCXP_HANDLE m_list = 0;
    CContentLocator* m_locator = nullptr;
    bool m_loaded[kContentCategoryCount] = {};
};

// The program's manager, set by the application at start (null in tests
// that make none).
CPartsLibraryManager* ProgramPartsLibraries();
void SetProgramPartsLibraries(CPartsLibraryManager* manager);

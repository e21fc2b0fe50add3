#pragma once
// Key table: the main frame's keyboard layer. Key definition (type 31750)
// lists the key maps, the assignable keys and the key names; key assignments
// (type 31751, shipped in the program or in a customisation file) say which
// command each key runs. Key codes: modifiers in the high byte (1 Shift,
// 2 Ctrl, 4 Alt), virtual-key code in the low byte.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "uilib/commands/QxGuideHost.h"
#include "uilib/commands/QxResourceContainer.h"

class CQxCmdInfo;
class CQxKeyTable;

struct QxKeyAssignment {
    std::uint16_t key = 0;
    std::uint16_t kind = 0;
    std::uint16_t value = 0;
    std::uint16_t label = 0;
};

// One set of assignments, loaded from the program or a customisation file.
class CQxKeyAssignments {
public:
    explicit CQxKeyAssignments(CQxKeyTable& owner) : m_owner(owner) {}
    ~CQxKeyAssignments();
    CQxKeyAssignments(const CQxKeyAssignments&) = delete;
    CQxKeyAssignments& operator=(const CQxKeyAssignments&) = delete;

    // 0, or -11 (no resource / not a module), -1 file missing, -2 bad path,
    // -12 newer format or profile, -13 size mismatch, -21 memory, -99 no data.
    int Load(const char* file, WORD name);
    int LoadData(const void* data, std::size_t size);
    // Stores the assignments as type 31751 (with the program's version
    // resource) in file: a new resource-only file when flags bit 0 is set,
    // else an existing one whose assignment resource must be valid.
    int Save(const char* file, WORD name, int flags);
    // Reloads the program's defaults and writes them into a new file.
    int SaveDefaults(const char* file, WORD name);
    bool IsReady() const { return m_bReady; }
    bool IsConsistent() const { return m_bConsistent; }
    HMODULE DetachModule();

    // Map run lookups for the key table.
    const QxKeyAssignment* Find(int mapIndex, std::uint16_t key) const;
    int RunCount(int mapIndex) const;
    const QxKeyAssignment* RunAt(int mapIndex, int i) const;
    std::wstring Label(const QxKeyAssignment& a) const;
    // Editing: replaces or adds (kind 0 removes) the key's assignment in a map.
    bool Assign(int mapIndex, std::uint16_t key, std::uint16_t kind, std::uint16_t value);

private:
    friend class CQxKeyTable;
    int Parse(const std::uint8_t* data, std::size_t size);
    std::vector<std::uint8_t> Build() const;
    int Write(const char* file, WORD name, const std::vector<std::uint8_t>& data, int flags);

    CQxKeyTable& m_owner;
    // Per definition map: the map's run of assignments, sorted by key.
    std::vector<std::vector<QxKeyAssignment>> m_runs;
    std::vector<std::uint16_t> m_labels;  // label pool, offset 0 the empty string
    std::uint16_t m_entry0[2] = {7, 0};
    HMODULE m_hModule = nullptr;
    bool m_bReady = false;
    bool m_bConsistent = true;
};

class CQxKeyTable {
public:
    static constexpr WORD kDefinitionType = 31750;
    static constexpr WORD kAssignmentType = 31751;
    static constexpr std::size_t kPrefixSize = 74;
    static constexpr int kNotLoaded = -10;

    CQxKeyTable();
    virtual ~CQxKeyTable();
    CQxKeyTable(const CQxKeyTable&) = delete;
    CQxKeyTable& operator=(const CQxKeyTable&) = delete;

    void SetCmdInfo(CQxCmdInfo* info) { m_pInfo = info; }
    CQxCmdInfo* GetCmdInfo() const { return m_pInfo; }
    // 0 or -1.
    int LoadDefinition(const char* library, WORD name, WORD language, int mapKind, int mapId, int guideCount);
    int LoadDefinitionData(const void* data, std::size_t size, int mapKind, int mapId, int guideCount);
    void SetProfile(const wchar_t* name, std::uint16_t version, std::uint16_t second);
    int LoadAssignments(const char* file, WORD name);
    int LoadAssignmentData(const void* data, std::size_t size);
    CQxKeyAssignments* GetAssignments() const { return m_pStore; }
    // The id of the version resource that saving copies (0: none set).
    void SetVersionResource(WORD id) { m_versionResource = id; }
    WORD GetVersionResource() const { return m_versionResource; }

    int SelectMapKind(int kind, int mode);
    int SelectMap(int mapId, int mode);
    int SetGuideCount(int count, int mode);
    int GetMapKind() const { return m_bLoaded ? m_mapKind : kNotLoaded; }
    int GetMapId() const { return m_bLoaded ? m_mapId : kNotLoaded; }
    int FindMap(int id) const;
    int GetMapCount() const;

    // 0, -11 other signature or profile, -12 newer version.
    int CheckCompatibility(const std::uint8_t* prefix, int flags) const;
    const std::uint8_t* GetPrefix() const { return m_prefix; }

    // WM_KEYDOWN / WM_SYSKEYDOWN: true when the key ran (the frame drops it).
    bool TranslateKey(const MSG& message);
    int RunKey(HWND window, int virtualKey, int modifiers);
    int RunAssignment(HWND window, const QxKeyAssignment& assignment);
    int ExecuteCommand(HWND window, UINT id);
    static int NormaliseKey(int key);
    virtual int GetModifierState() const;
    // The assignment of a key in the current map, following parent maps.
    const QxKeyAssignment* FindAssignment(std::uint16_t key) const;

    // Key names of a command joined by two spaces; returns their number.
    int GetKeyNames(UINT id, std::wstring& out, int style, int limit) const;
    std::wstring GetKeyText(std::uint16_t key, int style) const;

    // The window commands are sent to (the main frame).
    void SetMainWindow(HWND window) { m_hMainWindow = window; }
    // Function-key guide: the host shows the labels of F1 onward for the four
    // modifier rows; without a host these do nothing.
    void SetGuideHost(IQxGuideHost* host);
    IQxGuideHost* GetGuideHost() const { return m_pGuideHost; }
    // The labels of the current map (after every change of map or keys).
    void UpdateGuideLabels();
    // Greys the cells whose commands are unavailable (after every
    // command-status refresh).
    void UpdateGuideState();
    int GetGuideKeyCount() const;

private:
    friend class CQxKeyAssignments;
    const wchar_t* DefinitionString(unsigned n) const;
    const wchar_t* NamedString(int n) const;
    int ParentIndex(int mapIndex) const;
    void RebuildIndex();

    std::uint8_t m_prefix[kPrefixSize] = {};
    CQxCmdInfo* m_pInfo = nullptr;
    bool m_bLoaded = false;
    CQxResourceContainer m_definition;
    HMODULE m_hDefinitionLibrary = nullptr;
    int m_guideCount = 0;
    IQxGuideHost* m_pGuideHost = nullptr;
    // Per command (table order): its key codes, function keys first.
    std::vector<std::vector<std::uint16_t>> m_index;
    int m_mapKind = kNotLoaded;
    int m_mapId = kNotLoaded;
    CQxKeyAssignments* m_pStore = nullptr;
    std::string m_sourceFile;
    WORD m_sourceName = 0;
    WORD m_versionResource = 0;
    HWND m_hMainWindow = nullptr;
};

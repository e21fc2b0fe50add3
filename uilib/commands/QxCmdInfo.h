#pragma once
// Command information: the main frame's command table (resource type 31746)
// with every command's code, texts and condition mask, and the texts that
// menus, tooltips and the status bar show.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "uilib/commands/QxCmdStatus.h"
#include "uilib/commands/QxResourceContainer.h"

class CQxKeyTable;

class CQxCmdInfo {
public:
    static constexpr WORD kResourceType = 31746;
    // Text flags: ask the status's override and append keys; no name fallback;
    // append the access key and "...".
    enum TextFlags { kWithOverrideAndKeys = 1, kNoNameFallback = 2, kWithMnemonic = 4 };

    CQxCmdInfo() = default;
    virtual ~CQxCmdInfo();
    CQxCmdInfo(const CQxCmdInfo&) = delete;
    CQxCmdInfo& operator=(const CQxCmdInfo&) = delete;

    // library: a resource-only file, or null for the chain's module holding
    // the table. 0; -11 no usable table, -1 file missing, -2 bad path.
    int LoadTable(const char* library, WORD name, WORD language);
    int LoadDefaultTable(WORD name) { return LoadTable(nullptr, name, 1041); }
    // From memory that outlives the object (tests, tools).
    int LoadTableData(const void* data, std::size_t size);
    bool IsLoaded() const { return m_bLoaded; }
    void Close();

    int GetCommandCount() const;
    int IndexOfCommand(UINT id) const;
    UINT GetIdAt(int index) const;
    int FindIndexByName(const wchar_t* name) const;
    int FindByAnsiName(const char* name) const;
    static int FindByCode(const char* code);
    static std::string CodeOf(UINT id);
    std::string GetCode(UINT id) const;
    std::uint32_t HashName(const wchar_t* name) const;
    std::uint32_t GetStoredHash(int index) const;  // entry 12's hash of the command at index, or ~0

    std::wstring GetName(UINT id) const;
    std::wstring GetPrompt(UINT id, int flags) const;
    std::wstring GetLabel(UINT id, int flags) const;
    std::wstring GetToolTip(UINT id, int flags, int keyLimit = -1) const;
    std::wstring GetMenuText(UINT id, int flags, int keyLimit = -1) const;
    std::wstring GetShortText(UINT id, int flags) const;
    std::uint32_t GetHelpContext(UINT id) const;
    int GetMnemonic(UINT id) const;
    int TestFlag(UINT id, int n) const;
    UINT GetWord(UINT id) const;
    const std::uint32_t* GetMaskRecord(int index, QxMaskRecord& out) const;
    const wchar_t* GetVariantText(unsigned number) const;  // null when absent

    // Table parameters.
    std::uint32_t GetLibraryGroup() const;
    std::uint32_t GetProgramGroup() const;
    int GetWordCount() const;
    bool GetWordDescriptor(int j, std::uint32_t& key, std::uint32_t& kind) const;

    // Categories of a set (keys 1-5): names with at least one installed command.
    int ListCategories(unsigned setKey, std::vector<std::wstring>& out) const;
    int ListCategoryCommands(unsigned setKey, const wchar_t* category, std::vector<std::wstring>& out) const;
    int IsInstalledAt(int index) const;

    void SetKeyTable(CQxKeyTable* keyTable);
    CQxKeyTable* GetKeyTable() const { return m_pKeyTable; }
    bool AttachStatus(CQxCmdStatus* status);
    bool DetachStatus();
    CQxCmdStatus* GetCmdStatus() const { return m_pStatus; }

private:
    const wchar_t* String(unsigned n) const;
    std::uint16_t Column(int entry, int index) const;
    std::wstring KeyNames(UINT id, int style, int limit) const;
    // The status's override, the column, then the name (unless flags say not).
    std::wstring ColumnText(UINT id, int flags, int column, std::wstring (CQxCmdStatus::*override)(UINT)) const;

    CQxKeyTable* m_pKeyTable = nullptr;
    CQxResourceContainer m_table;
    std::vector<std::uint32_t> m_masks;
    bool m_bLoaded = false;
    HMODULE m_hLibrary = nullptr;
    CQxCmdStatus* m_pStatus = nullptr;
};

#pragma once
// Command status: which commands are available, decided by conditions.
// A condition id holds its group in the high half and a 1-based bit number
// in the low half; a command is available when none of the conditions of its
// mask (from the command table) is set.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class CQxCmdInfo;
class CQxKeyTable;

// The owner of a context answers the status's questions (1 paste states,
// 10 document title, 11 view object, 12 verb name, and the program's own
// codes): 0 handled, -1 not.
class IQxStatusCallback {
public:
    virtual long Invoke(int code, const void* in, void* out) = 0;

protected:
    ~IQxStatusCallback() = default;
};

// A command's mask: the dynamic conditions it needs computed first and its
// W mask words.
struct QxMaskRecord {
    std::uint32_t dynamicBits = 0;
    const std::uint32_t* words = nullptr;
};

// Find-or-create request for a status context.
struct QxContextRequest {
    const std::uint32_t* presetWords = nullptr;
    int presetCount = 0;
    int handle = 0;              // in/out
    std::uint32_t owner = 0;     // group
    int kind = 1;                // 1 main, 2 document, 3 view
    const void* windowKey = nullptr;
    std::uint32_t viewKey = 0;
    std::uint32_t documentKey = 0;
    IQxStatusCallback* callback = nullptr;
};

class CQxCmdStatus {
public:
    static constexpr int kChanged = 15;
    enum Slot { kSlotA, kSlotMenuBar, kSlotMenuItems, kSlotKeyGuide };

    CQxCmdStatus() = default;
    virtual ~CQxCmdStatus();
    CQxCmdStatus(const CQxCmdStatus&) = delete;
    CQxCmdStatus& operator=(const CQxCmdStatus&) = delete;

    // Called by CQxCmdInfo::AttachStatus: takes the groups and status words
    // of the loaded table, creates the main context and reads the installed
    // features. False (and unchanged) on failure.
    bool Attach(CQxCmdInfo* info, CQxKeyTable* keyTable);
    void Detach();
    bool IsAttached() const { return m_pInfo != nullptr && m_nMainContext != 0; }
    CQxCmdInfo* GetCmdInfo() const { return m_pInfo; }
    void SetKeyTable(CQxKeyTable* keyTable) { m_pKeyTable = keyTable; }
    // The window whose menu bar the refresh keeps up to date (none: no menu pass).
    void SetMainWindow(HWND window) { m_hMainWindow = window; }
    // Where the installed-feature key is read: user store and key path below it.
    void SetSetupKey(const char* store, const char* keyPath);

    // Conditions, starting from the main context. Results: 15 when the combined
    // state changed, else 0.
    int SetCondition(std::uint32_t id);
    int ClearCondition(std::uint32_t id);
    int SetConditions(std::uint32_t id1, std::uint32_t id2 = 0, std::uint32_t id3 = 0, std::uint32_t id4 = 0,
                      std::uint32_t id5 = 0, std::uint32_t id6 = 0, std::uint32_t id7 = 0, std::uint32_t id8 = 0);
    int ClearConditions(std::uint32_t id1, std::uint32_t id2 = 0, std::uint32_t id3 = 0, std::uint32_t id4 = 0,
                        std::uint32_t id5 = 0, std::uint32_t id6 = 0, std::uint32_t id7 = 0, std::uint32_t id8 = 0);
    // Sets every id of the first zero-terminated list and clears every id of
    // the second, with one refresh.
    int ChangeConditions(int handle, const std::uint32_t* set, const std::uint32_t* clear);
    int IsConditionSet(std::uint32_t id) const;
    // Batch: while set, changes refresh nothing; returns the previous value.
    bool SetBatch(bool batch);

    // Contexts.
    int FindOrCreateContext(QxContextRequest& request);  // handle or 0; activates it
    void DestroyContext(int handle);
    int SetConditionIn(int handle, std::uint32_t id, bool refresh);
    int ClearConditionIn(int handle, std::uint32_t id, bool refresh);
    int TestConditionIn(int handle, std::uint32_t id) const;
    void ActivateContext(int handle, bool on);
    int GetMainContext() const { return m_nMainContext; }
    int GetActiveViewContext() const { return m_nActiveView; }
    int GetLiveContextCount() const { return m_nLive; }
    void* SetSuppression(Slot slot, void* owner);

    // 2 outside 0x8000-0x9FFF, 4 unknown, else 1 available / 0 not.
    virtual int QueryCommand(UINT id);
    int EvaluateMask(const QxMaskRecord& mask);
    // 1 when none of the setup-excluded conditions is in the mask.
    int IsInstalledCommand(const std::uint32_t* maskWords) const;
    void OnViewEvent(int type, int flag, const void* window);
    int RefreshCommandUI(int changed);
    virtual void UpdateMenu(HMENU popup);
    void ReadSetupValue(const char* name, const char* fallback, std::uint32_t condition);
    std::wstring GetVariantText(unsigned number) const;
    int GetRefreshCount() const { return m_nRefreshes; }

    // Hooks of the program.
    virtual int GetViewState();
    virtual void ReadSetupState() {}
    // Decides the condition id (and others it can decide at once); sets in
    // reported the bits of the dynamic list it decided.
    virtual void QueryDynamicCondition(std::uint32_t id, std::uint32_t& reported);
    virtual void RecomputeConditions() {}
    virtual const std::uint32_t* GetSetupConditionList();
    virtual std::uint32_t GetStateId(int) { return 0; }
    virtual const std::uint32_t* GetDynamicConditionList();
    virtual void AfterRefresh() {}
    virtual bool UpdateWindowSubmenu(HMENU submenu);
    // The frame's window submenu within its menu bar (none in the base).
    virtual HMENU GetWindowSubmenu(HMENU) { return nullptr; }
    virtual std::wstring GetMenuTextOverride(UINT) { return {}; }
    virtual std::wstring GetPromptOverride(UINT) { return {}; }
    virtual std::wstring GetLabelOverride(UINT) { return {}; }
    virtual std::wstring GetShortTextOverride(UINT) { return {}; }
    virtual std::wstring GetToolTipOverride(UINT) { return {}; }
    // The command whose keys a menu item or tip of this one shows: one that
    // stands for another (undo or redo, as things are) shows that one's.
    virtual UINT GetKeyCommand(UINT id) { return id; }

protected:
    // The dynamic-list bit of a condition, 0 when it is not in the list.
    std::uint32_t DynamicBit(std::uint32_t id) const;
    // The combined state of a condition (what the menus see).
    bool IsCombinedSet(std::uint32_t id) const;
    IQxStatusCallback* ActiveViewCallback() const;
    HWND GetMainWindow() const { return m_hMainWindow; }

private:
    struct Context {
        std::vector<std::uint32_t> words;
        int handle = 0;
        std::uint32_t owner = 0;
        int kind = 0;
        const void* windowKey = nullptr;
        std::uint32_t viewKey = 0;
        std::uint32_t documentKey = 0;
        IQxStatusCallback* callback = nullptr;
        int parent = 0;
        bool active = false;
        int refCount = 0;
        int viewFlag = 0;
    };
    Context* Get(int handle);
    const Context* Get(int handle) const;
    int Descriptor(std::uint32_t id) const;
    Context* Route(int handle, std::uint32_t id, int& word) const;
    int ChangeBit(int handle, std::uint32_t id, bool set, bool refresh);
    int CreateRecord(const QxContextRequest& request);
    void RebuildCombined();
    void SetInUpdate(bool on);
    void ComputeDynamic(std::uint32_t requested);
    void UpdateMenuBar();
    int UpdateMenuItem(HMENU menu, int position, bool computeOnly);
    bool AnyItemEnabled(HMENU popup);
    bool GetMenuItemText(HMENU menu, int position, std::wstring& text);
    void ApplyViewState(Context& context, int value);

    CQxCmdInfo* m_pInfo = nullptr;
    CQxKeyTable* m_pKeyTable = nullptr;
    HWND m_hMainWindow = nullptr;
    std::vector<std::uint32_t> m_combined;
    std::vector<std::uint32_t> m_descriptorKeys;
    std::vector<std::uint32_t> m_descriptorKinds;
    std::vector<Context> m_contexts;
    int m_nLive = 0;
    bool m_bInUpdate = false;
    std::uint32_t m_queried = 0;
    std::uint32_t m_libraryGroup = 0;
    int m_nMainContext = 0;
    int m_nActiveView = 0;
    void* m_slots[4] = {};
    std::vector<std::uint32_t> m_setupExcluded;
    std::vector<std::uint32_t> m_dynamic;
    bool m_bBatch = false;
    int m_nRefreshes = 0;
    std::string m_setupStore = "Common";
    std::string m_setupKeyPath = "SETUP\\FileGroupSelection";
    std::uint32_t m_setupKey = 0;
};

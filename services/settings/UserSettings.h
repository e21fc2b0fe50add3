#pragma once
// CUserSettings: the user's own settings below the product root
// ("PORTACD\1.0"), each with its built-in default. Nothing is cached: every
// getter reads the store again.
#include <windows.h>

#include <cstdint>
#include <string>

#include "services/settings/ProfileStore.h"
#include "runtime/core/SprData.h"
#include "framework/String.h"

// Bits of "VozodoOption" and the groups the option pages write together.
enum : int {
    kCardOptionGroupA = 0x01 | 0x02 | 0x08,
    kCardOptionGroupB = 0x04 | 0x10 | 0x20 | 0x40,
    kCardOptionDefault = 134,
};

// Operation sounds of "USER\System\Sound", in their stored order.
enum class OperationSound {
    Start, End, CommandBar, DeleteFrame, IconFocus, IconClick, ChangeMode, ChangeVozodo, InsertFrame,
    ChangeSample1, ChangeSample2, ChangeSample3, ChangeSampleMode, SelectSample, ChangeLayout, YousiZenmen,
    ZoomUp, ZoomDown,
};

// The value that holds a stored block under its key, and how the layout
// stores open their files.
inline constexpr char kBlockValueName[] = "Value";
// Window places, modes and bar sides.
inline constexpr char kStateKey[] = "USER\\System\\State";
inline constexpr std::uint32_t kLayoutStoreFlags = 0x11;

// "<product>\\<version>" from the string resources 24576 and 24577.
std::string ProductRootName();

// One engine value in its serialised form as a binary value. Reading gives
// false (and an empty out value) for a missing block or one that is not
// exactly one value.
bool ReadEngineValue(const CProfileStore& store, const char* key, const char* name, CSprData& out);
bool ReadEngineValue(const CProfileReader& reader, const char* key, const char* name, CSprData& out);
bool WriteEngineValue(CProfileStore& store, const char* key, const char* name, const CSprData& value);

// While set (during start-up), "AutoList" defaults to 0 instead of 1.
void SetAutoListStartDefault(bool startingUp);

class CUserSettings {
public:
    CUserSettings();
    virtual ~CUserSettings() = default;

    // Opens the store (flag word 1) and the reader on "<product>\<version>".
    virtual bool Open(const char* product, const char* version);
    void GetRootKeyName(CString& out) const { out = m_root.c_str(); }
    CProfileStore& Store() { return m_store; }
    const CProfileReader& Reader() const { return m_reader; }

    // USER\System\State
    bool SetMode(int mode);
    bool GetToolBar(int* shown, int* wide) const;
    bool SetToolBar(int shown, int wide);
    bool GetToolBox(int* shown, int* pos) const;
    bool SetToolBox(int shown, int pos);
    bool SetSubTool(int omote, int ura);
    bool GetPaperLock(int* omote, int* ura) const;
    bool SetPaperLock(int omote, int ura);
    bool GetIndexBar(int* shown, int* type) const;
    bool SetIndexBar(int shown, int type);
    bool GetStatusBar(int* out) const;
    bool SetStatusBar(int value);
    bool GetSound(int* out) const;
    bool SetSound(int value);
    bool GetSoundFromFile(int* out) const;
    bool GetCard(int* out) const;
    bool SetCard(int value);
    bool GetLeft(int* out) const;
    bool GetTop(int* out) const;
    bool GetWidth(int* out) const;
    bool GetHeight(int* out) const;
    bool GetChkDigicamFDDrive(int* out) const;
    bool GetAddressIcon(int* out) const;
    bool SetAddressIcon(int value);
    // The side of the card view made last (0 front, 1 back).
    bool SetOmoteUra(int side);

    // Named layouts: one sub-key per name holding the binary "Value".
    int GetViewLayout(const char* name, void* buffer, std::uint32_t size) const;
    bool SetViewLayout(const char* name, const void* data, std::uint32_t length);
    bool DeleteViewLayout(const char* name);
    bool GetViewLayoutName(int index, CString& name) const;
    int GetViewLayoutCount() const;
    int GetListPrintLayout(const char* name, void* buffer, std::uint32_t size) const;
    bool SetListPrintLayout(const char* name, const void* data, std::uint32_t length);
    bool DeleteListPrintLayout(const char* name);
    bool GetListPrintLayoutName(int index, CString& name) const;
    int GetListPrintSimple(const char* name, void* buffer, std::uint32_t size) const;
    bool SetListPrintSimple(const char* name, const void* data, std::uint32_t length);
    bool DeleteListPrintSimple(const char* name);
    bool GetListPrintSimpleName(int index, CString& name) const;

    // USER\System\SENDERVIEWMANAGE: sender layouts are engine values kept
    // in their serialised form. A getter empties its out value first and
    // gives 0 when nothing was read or the stored block is not exactly one value.
    bool SetSenderViewLayout(const char* name, const CSprData& layout);
    bool GetSenderViewLayout(const char* name, CSprData& layout) const;
    bool SetSenderViewDefault(const CSprData& value);
    // The number of items of the list read; 0 when nothing was read.
    int GetSenderViewDefault(CSprData& value) const;
    bool SetSenderViewDefault2(const CSprData& value);
    int GetSenderViewDefault2(CSprData& value) const;
    bool DeleteSenderViewLayout(const char* name);
    bool GetSenderViewLayoutName(int index, CString& name) const;
    bool GetCurrentSenderViewName(CString& name) const;
    bool SetCurrentSenderViewName(const char* name);
    // 0 the first time ever (and sets the flag), 1 afterwards.
    int TestAndSetSenderViewCheck();

    // USER\System\Option
    int GetDefaultKeishou(std::wstring& out) const;
    bool SetDefaultKeishou(const std::wstring& text);
    int GetDefaultAtesaki() const;
    bool SetDefaultAtesaki(int value);
    int GetAutoList() const;
    bool SetAutoList(int value);
    int GetAutoFurigana() const;
    bool SetAutoFurigana(int value);
    // 0 stays, 1 up, 2 down, 3 left, 4 right.
    int GetAutoCursor() const;
    bool SetAutoCursor(int value);
    int GetCardPopupOption() const;
    bool SetCardPopupOption(int value);
    int GetCardPopupWithList() const;
    bool SetCardPopupWithList(int value);
    int GetAutoSave() const;
    bool SetAutoSave(int value);
    int GetAddressHelper(int kind) const;
    bool SetAddressHelper(int kind, int value);
    int GetSeimeiHelper(int kind) const;
    bool SetSeimeiHelper(int kind, int value);

    // USER\System\Backup
    int GetVozodoBackUp() const;
    bool SetVozodoBackUp(int value);
    int GetAdrBackUp() const;
    bool SetAdrBackUp(int value);
    int GetVozodoAutoBackUp() const;
    bool SetVozodoAutoBackUp(int value);
    int GetAdrAutoBackUp() const;
    bool SetAdrAutoBackUp(int value);
    int GetBackupConfirm() const;
    bool SetBackupConfirm(int value);
    int GetBackupInterval() const;
    bool SetBackupInterval(int value);
    int GetBackupIdle() const;
    bool SetBackupIdle(int value);

    // USER\System\QnrFile: 1 when a path was read; the flags are always filled.
    int GetQnrFile(CString& path, int* flag0, int* flag1) const;
    // shared: also "Common\QNRFILE" "PtaPta" for this user and the machine.
    bool SetQnrFile(const char* path, int flag0, int flag1, int shared);

    // USER\System\VozodoOption
    int GetVozodoOption() const;
    int GetVozodoOptionBit(int bit) const { return GetVozodoOption() & bit; }
    // Changes only the bits of mask.
    bool SetVozodoOption(int mask, int bits);
    int GetLimitMargin() const;
    bool SetLimitMargin(int value);
    int GetUraSampleView() const;
    bool SetUraSampleView(int value);
    bool GetIllustFiles(CString& out) const;

    int GetSoundFile(OperationSound sound, CString& out) const;

    // USER\System\Info "Version": the settings year.
    bool GetVersion(int* out) const;
    bool SetVersion(int year);

private:
    int ReadInt(const char* section, const char* name, int def) const;
    bool WriteInt(const char* section, const char* name, int value);
    bool ReadPair(const char* section, const char* first, const char* second, int* a, int* b, int defA,
                  int defB) const;
    bool WritePair(const char* section, const char* first, const char* second, int a, int b);
    bool ReadString(const char* section, const char* name, CString& out) const;
    int GetLayout(const char* section, const char* name, void* buffer, std::uint32_t size) const;
    bool SetLayout(const char* section, const char* name, const void* data, std::uint32_t length);
    bool DeleteLayout(const char* section, const char* name);
    bool GetLayoutName(const char* section, int index, CString& name) const;

    std::string m_root;
    CProfileStore m_store;
    CProfileReader m_reader;
};

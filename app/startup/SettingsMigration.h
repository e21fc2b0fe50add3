#pragma once
// CSettingsMigration: takes over the settings and files of earlier versions
// the first time this version runs. Nothing of the user's is removed before
// its copy has been read back and found equal.
#include <windows.h>

#include <string>

#include "framework/String.h"

class CUserSettings;
class CContentLocator;

constexpr int kSettingsYear = 2016;

class CSettingsMigration {
public:
    // makerRoot: the maker's key below HKEY_CURRENT_USER (tests use their own).
    explicit CSettingsMigration(CUserSettings& settings, std::wstring makerRoot = L"Software\\Corvanta");
    virtual ~CSettingsMigration() = default;

    // The silent phase before the main window exists: when the settings year
    // is 0 or below 2016, the first-run take-over, the choice lists and the
    // text dictionary, then the year 2016. True when this is the first run.
    bool RunEarlyPhase();
    // After the main window is shown, on the first run only.
    void RunLatePhase();

    void TakeOverEarlierSettings(bool early);
    // false when the copy could not be made or does not read back equal.
    bool CopySettingsFromEarlier(int source, bool keepFileRecord);
    bool CopySettingsFromEarlierS(int source, bool keepFileRecord);
    void CopyChoiceLists();
    bool InstallTextDictionary(std::wstring& path, int year);
    bool DeleteUninstalledVersionKeys();

    bool EarlierVersionExists(int source) const;
    bool EarlierProductSExists(int source) const;
    bool GetEarlierQnrFile(int source, CString& path) const;
    bool HasEarlierCardViews(int source) const;

    // The dictionary installed for the user becomes the example-sentence
    // dictionary of the set "ポルタカード" (through this locator when given).
    void SetContentLocator(CContentLocator* locator) { m_locator = locator; }
    void RecordTextDictionary(const std::wstring& path);
    // At every start: the shipped sentence set is registered for the
    // machine when nothing registers it, and the user has a copy of its
    // dictionary, recorded as the set's, unless the user's record names one.
    void EnsureTextDictionary();
    // At every start: the shipped sample libraries (the paper samples of
    // postcards, reply postcards and envelopes; the card designs,
    // illustrations and backgrounds of the message side) are registered for
    // the machine as the set "ポルタカード" of their kind when no
    // registration names an existing library.
    void EnsureSampleLibraries();

    bool FirstRun() const { return m_firstRun; }
    bool CopyFailed() const { return m_copyFailed; }

protected:
    // A working folder by key: mode 3 this product's, mode 2 an earlier one's.
    virtual bool GetFolder(const char* key, int mode, std::wstring& path);
    virtual std::wstring ProgramInstallFolder();
    virtual void ShowNotice(DWORD code, const char* place);
    // A question by code with PLACE01; the button pressed (5 yes, 6 no).
    virtual int AskQuestion(DWORD code, const char* place);

private:
    bool CopyFromStore(const wchar_t* storeName, const char* const* keep, std::size_t keepCount,
                       bool keepFileRecord);
    int NewestEarlierVersion() const;
    // The card views of an earlier tree become sender layouts.
    void TakeOverEarlierSenderViews(int source);
    // The newest word processor's sender records, when the user agrees.
    void TakeOverWordProcessorSenders();

    CUserSettings& m_settings;
    std::wstring m_root;
    bool m_firstRun = false;
    bool m_copyFailed = false;
    CContentLocator* m_locator = nullptr;
};

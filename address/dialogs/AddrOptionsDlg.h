#pragma once
// CAddrOptionsDlg: "オプション", the program's options on three pages (card
// editing, address book, backups). Each page reads the settings when first
// shown; OK writes the pages that were shown, passes them on to the windows
// and the engine, and keeps the engine's honorifics holding the default one.
#include <memory>
#include <string>
#include <vector>

#include "uilib/dialog/QxTabbedDialog.h"

class CAddressBookOptionsPage;
class CBackupOptionsPage;
class CCardOptionsPage;
class CUserSettings;
class IOptionsEffects;

class CAddrOptionsDlg : public CQxTabbedDialog {
public:
    static constexpr UINT kTemplateId = 2513;
    enum : int { kCardPage = 0, kAddressBookPage = 1, kBackupPage = 2 };

    // addressBookMode: the 住所録操作 page comes first.
    CAddrOptionsDlg(CFwWnd* parent, CUserSettings& settings, IOptionsEffects& effects, bool addressBookMode);
    ~CAddrOptionsDlg() override;

    int GetInitialPage() override { return m_addressBookMode ? kAddressBookPage : kCardPage; }
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Loads the address-book page's controls (its initialisation calls this).
    void FillAddressBookPage(CAddressBookOptionsPage& page);
    // What OK writes, without closing.
    void SaveShownPages();

private:
    CUserSettings& m_settings;
    IOptionsEffects& m_effects;
    bool m_addressBookMode;
    CCardOptionsPage* m_card;
    CAddressBookOptionsPage* m_addressBook;
    CBackupOptionsPage* m_backup;
    // The engine's honorifics as the dialog shows them.
    std::vector<std::u16string> m_honorifics;
};

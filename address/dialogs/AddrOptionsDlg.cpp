/*
 * Runs the options dialog: three pages edit the settings, and OK saves those that were initialised
 * and reports each to IOptionsEffects. The honorifics are read from the book on opening and given
 * to the address-book page when it asks for them. On saving, the settings are written first, then
 * the engine's options are refreshed, and last the default honorific is added to the book's list
 * if needed.
 */
#include "address/dialogs/AddrOptionsDlg.h"

#include "address/EngineValues.h"
#include "address/card/core/RecordOperations.h"
#include "address/dialogs/AddressBookOptionsPage.h"
#include "address/dialogs/BackupOptionsPage.h"
#include "address/dialogs/CardOptionsPage.h"
#include "address/dialogs/HonorificChoices.h"
#include "address/dialogs/OptionsEffects.h"
#include "addressbook/Adl.h"
#include "services/settings/UserSettings.h"
#include "runtime/core/SprArray.h"

namespace {

// The book's list of honorifics.
constexpr int kHonorifics = 1;

std::vector<std::u16string> ReadHonorifics()
{
    std::vector<std::u16string> list;
    // A failed read gives an empty list, even if some entries had already been filled in.
    return ReadBookList(kHonorifics, list) ? list : std::vector<std::u16string>();
}

void WriteHonorifics(const std::vector<std::u16string>& entries) { WriteBookList(kHonorifics, entries); }

// Shows the wait cursor and keeps the engine's display still meanwhile.
class CQuietEngine {
public:
    // Lives for one scope: the destructor turns the display on again and puts the old cursor back
    // on every way out.
    CQuietEngine() : m_cursor(::SetCursor(::LoadCursorA(nullptr, IDC_WAIT))) { ADL_SetDispMode(0); }
    ~CQuietEngine()
    {
        ADL_SetDispMode(1);
        ::SetCursor(m_cursor);
    }
    CQuietEngine(const CQuietEngine&) = delete;
    CQuietEngine& operator=(const CQuietEngine&) = delete;

private:
    HCURSOR m_cursor;
};

}  // namespace

CAddrOptionsDlg::CAddrOptionsDlg(CFwWnd* parent, CUserSettings& settings, IOptionsEffects& effects,
                                 bool addressBookMode)
    : CQxTabbedDialog(kTemplateId, parent),
      m_settings(settings),
      m_effects(effects),
      m_addressBookMode(addressBookMode),
      m_card(new CCardOptionsPage(settings)),
      m_addressBook(new CAddressBookOptionsPage(settings)),
      m_backup(new CBackupOptionsPage(settings))
{
    // The order of these calls has to match kCardPage, kAddressBookPage and kBackupPage, as
    // GetInitialPage answers with those numbers.
    AddPage(m_card);
    AddPage(m_addressBook);
    AddPage(m_backup);
}

CAddrOptionsDlg::~CAddrOptionsDlg() = default;

BOOL CAddrOptionsDlg::OnInitDialog()
{
    // Read before the base runs, because a page initialised during that call may already ask
    // FillAddressBookPage for the list.
    m_honorifics = ReadHonorifics();
    return CQxTabbedDialog::OnInitDialog();
}

void CAddrOptionsDlg::FillAddressBookPage(CAddressBookOptionsPage& page)
{
    std::wstring stored;
    // With no default stored yet, 様 is stored at once, so it remains even if the dialog is
    // cancelled.
    if (!m_settings.GetDefaultKeishou(stored)) {
        stored = L"様";
        m_settings.SetDefaultKeishou(stored);
    }
    const int selected = PlaceDefaultHonorific(m_honorifics, std::u16string(stored.begin(), stored.end()));
    page.Fill(m_honorifics, selected);
}

void CAddrOptionsDlg::SaveShownPages()
{
    CQuietEngine quiet;
    // A page never opened has no controls to read, so its settings are left alone.
    if (m_card->IsInitialized())
        m_effects.CardOptionsChanged(m_card->Save());
    std::u16string honorific;
    const bool addressBook = m_addressBook->IsInitialized();
    if (addressBook) {
        honorific = m_addressBook->Save();
        m_effects.EntryHelpersChanged();
    }
    if (m_backup->IsInitialized()) {
        m_backup->Save();
        m_effects.BackupSettingsChanged();
    }
    if (addressBook || m_backup->IsInitialized())
        m_effects.RefreshEngineOptions();
    if (addressBook) {
        // The list is read afresh from the book and written back only when AddDefaultHonorific
        // answers true.
        std::vector<std::u16string> list = ReadHonorifics();
        if (AddDefaultHonorific(list, honorific))
            WriteHonorifics(list);
    }
}

void CAddrOptionsDlg::OnOK()
{
    SaveShownPages();
    CQxTabbedDialog::OnOK();
}

/*
 * Passes option calls on to one CUserSettings, so callers need not hold the settings object. Every
 * forwarder builds a temporary SettingsRef, which picks the registered object or opens its own and
 * lives until the forwarded call has returned. Values and defaults are handled in CUserSettings;
 * nothing is cached here.
 */
#include "services/settings/SettingsForwarders.h"

#include <optional>

#include "services/settings/UserSettings.h"

namespace {

// Borrowed, not owned: the object must outlive its registration, since every forwarder uses it as
// long as this is non-null.
CUserSettings* g_forwardedSettings = nullptr;

// The application's settings, or settings of the call's own on the same keys.
class SettingsRef {
public:
    SettingsRef() {
        m_settings = g_forwardedSettings;
        if (!m_settings) {
            const std::string root = ProductRootName();
            // Splits at the first backslash, and Open joins the parts with one again, so this
            // object works under the same root that ProductRootName gives: "A\1.0" becomes "A" and
            // "1.0".
            const std::size_t slash = root.find('\\');
            m_own.emplace();
            m_own->Open(root.substr(0, slash).c_str(), slash == std::string::npos ? "" : root.c_str() + slash + 1);
            m_settings = &*m_own;
        }
    }
    CUserSettings* operator->() const { return m_settings; }

private:
    // Filled only when nothing is registered. m_settings then points into this object, so a
    // SettingsRef must not be copied or moved.
    std::optional<CUserSettings> m_own;
    CUserSettings* m_settings = nullptr;
};

}  // namespace

void SetForwardedSettings(CUserSettings* settings) { g_forwardedSettings = settings; }

bool SetDefaultKeishou(const std::wstring& text) {
    SettingsRef()->SetDefaultKeishou(text);
    return true;
}
bool SetDefaultAtesaki(int value) { return SettingsRef()->SetDefaultAtesaki(value); }
bool SetAutoList(int value) { return SettingsRef()->SetAutoList(value); }
bool SetAutoFurigana(int value) { return SettingsRef()->SetAutoFurigana(value); }
bool SetAutoCursor(int value) { return SettingsRef()->SetAutoCursor(value); }
bool SetAutoSave(int value) { return SettingsRef()->SetAutoSave(value); }
// Kind 1 selects the plain value name in CUserSettings, anything else the one ending in _S.
bool SetAddressHelper(int kind, int value) { return SettingsRef()->SetAddressHelper(kind, value); }
int GetAddressHelper(int kind) { return SettingsRef()->GetAddressHelper(kind); }
int GetSeimeiHelper(int kind) { return SettingsRef()->GetSeimeiHelper(kind); }
bool SetSeimeiHelper(int kind, int value) { return SettingsRef()->SetSeimeiHelper(kind, value); }
int GetVozodoBackUp() { return SettingsRef()->GetVozodoBackUp(); }
bool SetVozodoBackUp(int value) { return SettingsRef()->SetVozodoBackUp(value); }
int GetAdrBackUp() { return SettingsRef()->GetAdrBackUp(); }
bool SetAdrBackUp(int value) { return SettingsRef()->SetAdrBackUp(value); }
int GetVozodoAutoBackUp() { return SettingsRef()->GetVozodoAutoBackUp(); }
bool SetVozodoAutoBackUp(int value) { return SettingsRef()->SetVozodoAutoBackUp(value); }
int GetAdrAutoBackUp() { return SettingsRef()->GetAdrAutoBackUp(); }
bool SetAdrAutoBackUp(int value) { return SettingsRef()->SetAdrAutoBackUp(value); }
int GetBackupConfirm() { return SettingsRef()->GetBackupConfirm(); }
bool SetBackupConfirm(int value) { return SettingsRef()->SetBackupConfirm(value); }
int GetBackupInterval() { return SettingsRef()->GetBackupInterval(); }
bool SetBackupInterval(int value) { return SettingsRef()->SetBackupInterval(value); }
int GetBackupIdle() { return SettingsRef()->GetBackupIdle(); }
bool SetBackupIdle(int value) { return SettingsRef()->SetBackupIdle(value); }

/*
 * Builds the path dialog profiles share; the id goes to the base class.
 */
#include "services/settings/DialogProfile.h"

#include "services/settings/UserSettings.h"

CDialogProfile::CDialogProfile(WORD id) : CQxValueExchange(id) {
    m_rootPath = ("\\" + ProductRootName() + "\\User\\Dialog\\").c_str();
}

/*
 * Builds the root path with backslashes at both ends: "X" gives "\X\User\Dialog\".
 */
#include "app/settings/DialogProfile.h"

#include "app/settings/UserSettings.h"

CDialogProfile::CDialogProfile(WORD id) : CQxValueExchange(id) {
    m_rootPath = ("\\" + ProductRootName() + "\\User\\Dialog\\").c_str();
}

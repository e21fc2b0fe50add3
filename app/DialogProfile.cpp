/*
 * Roots the stored dialog values under the product's User\Dialog path.
 */
#include "app/DialogProfile.h"

#include "app/UserSettings.h"

CDialogProfile::CDialogProfile(WORD id) : CQxValueExchange(id) {
    m_rootPath = ("\\" + ProductRootName() + "\\User\\Dialog\\").c_str();
}

/*
 * Finds the text screen by a dynamic cast, which turns a null or unrelated pane into null.
 */
#include "services/panes/TextScreen.h"

#include "services/panes/ScreenManager.h"

ITextScreen* FindTextScreen(const CScreenManager& panes) {
    return dynamic_cast<ITextScreen*>(panes.GetSettingScreenPane(CScreenManager::kTextScreenPane));
}

#include "card/SelectionScreens.h"

#include "services/panes/ScreenManager.h"
#include "commands/CommandIds.h"

namespace {

// The selected text frame that carries the current selection frame, -1 for none.
int CurrentTextArea(PCXDOC document) {
    const int frameId = PCX_GetFIDOfCurrentSelectFrame(document);
    for (int i = 0, count = PCX_GetAreaCount(document); i < count; ++i) {
        const PcxAreaRecord* area = PCX_GetAreaData(document, i);
        if (area && PCX_IsSelected(document, i) && area->frameId == frameId)
            return area->areaType == 6 ? i : -1;
    }
    return -1;
}

}  // namespace

ISelectionScreen* FindSelectionScreen(const CScreenManager& panes, int id) {
    return dynamic_cast<ISelectionScreen*>(panes.GetSettingScreenPane(id));
}

int TellSelectionScreens(const CScreenManager& panes, PCXDOC document, UINT currentScreen) {
    if (!document)
        return -1;
    int handed = -1;
    if (currentScreen == ID_文章設定を表示) {
        if (ISelectionScreen* text = FindSelectionScreen(panes, CScreenManager::kTextScreenPane)) {
            handed = CurrentTextArea(document);
            text->LoadTextArea(document, handed, false);
        }
    }
    for (const int id : {CScreenManager::kPictureScreenPane, CScreenManager::kTextScreenPane})
        if (ISelectionScreen* screen = FindSelectionScreen(panes, id))
            screen->RefreshFromDocument(document);
    return handed;
}

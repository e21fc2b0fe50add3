#include "app/frame/FrameConditionSource.h"

#include "app/frame/MainFrame.h"

#include "address/card/FloatingCardWnd.h"
#include "app/commands/FocusedAddressTab.h"

#include "card/ole/FixedObjectClasses.h"
#include "commands/CommandIds.h"
#include "services/commands/CardConditions.h"
#include "services/commands/CompanionPrograms.h"
#include "services/commands/MailProgram.h"

int CFrameConditionSource::GetCardCondition(std::uint32_t id) {
    ICardConditions* card = GetCardConditions();
    return card ? card->GetSheetCondition(id) : -1;
}

bool CFrameConditionSource::SenderCheckAllows() {
    ICardConditions* card = GetCardConditions();
    return card && card->SenderCheckAllows();
}

int CFrameConditionSource::GetAreaCount() {
    ICardConditions* card = GetCardConditions();
    return card ? card->GetAreaCount() : -1;
}

bool CFrameConditionSource::BackgroundCheckAllows() {
    ICardConditions* card = GetCardConditions();
    return card && card->BackgroundCheckAllows();
}

bool CFrameConditionSource::IsAddressFieldFocused() {
    HWND focus = ::GetFocus();
    CMainFrame* frame = GetMainFrame();
    if (!focus || !frame)
        return false;
    for (const int pane : {CScreenManager::kListPane, CScreenManager::kAddressCardPane}) {
        const CFwWnd* window = frame->GetScreenManager().GetPaneWnd(pane);
        if (window && frame->GetScreenManager().IsPaneShown(pane) &&
            (focus == window->m_hWnd || ::IsChild(window->m_hWnd, focus)))
            return true;
    }
    // The card floating over the list is the same card in its own window.
    return GetFocusedCard() != nullptr;
}

bool CFrameConditionSource::IsAddressTabFocused() { return FocusedFieldHasAddressTab(); }

std::wstring CFrameConditionSource::GetPhotoRetouchCommand() { return GetAssociatedRetouchCommand(); }

std::wstring CFrameConditionSource::GetFontEffectClass() {
    const FixedObjectClass* fontEffect = FixedObjectClassOf(ID_フォントエフェクト);
    return fontEffect ? InstalledClassName(fontEffect->progId) : std::wstring();
}

bool CFrameConditionSource::IsMailProgramSufficient() { return DetectMailPrograms() != 0; }

#include "card/FrameSettingsCommand.h"

#include "card/FrameEditing.h"
#include "commands/CommandIds.h"
#include "services/commands/CommandHost.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr std::uint32_t kObjectNotEditable = 0x01011452;

}  // namespace

FrameSettingsAction FrameSettingsFor(const PcxAreaRecord* selected, bool inCharacterFormat, bool objectEditable) {
    if (!selected)
        return {0, 0, true};
    switch (selected->areaType) {
    case 0:
    case 1:
    case 2: return {ID_宛先設定を表示Wrap};
    case 3:
    case 4: return {ID_差出人設定を表示};
    case 5: return {ID_イラスト設定を表示};
    case 6: return {inCharacterFormat ? static_cast<unsigned>(ID_文字書式設定開始) : ID_文章設定を表示};
    case 7:
    case 8:
        if (IsStampArea(*selected) || IsCustomerBarcodeArea(*selected))
            return {ID_フォント_書式};
        if (objectEditable)
            return {ID_オブジェクトの編集};
        return {0, kObjectNotEditable};
    case 9: return {ID_フォント_書式};
    case 10: return {ID_ひと言入力を表示};
    default: return {0, 0, true};
    }
}

void OpenFrameSettings(PCXDOC document, int index) {
    const PcxAreaRecord* area = document && index >= 0 ? PCX_GetAreaData(document, index) : nullptr;
    ICommandHost* host = GetCommandHost();
    // The object's own editor runs only while both of its states allow it.
    const CW2CmdStatus* status = host ? &host->GetCmdStatus() : nullptr;
    const bool editable = status && !status->IsConditionSet(0x01010014) && !status->IsConditionSet(0x01010016);
    const bool characterFormat = area && PCX_GetCharacterFormatFrame(document, index) != 0;
    const FrameSettingsAction action = FrameSettingsFor(area, characterFormat, editable);
    if (action.message != 0)
        ShowErrorCode(action.message);
    else if (action.command == 0 || !host)
        ::MessageBeep(MB_OK);
    else
        host->PostCommand(action.command);
}

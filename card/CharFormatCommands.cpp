#include "card/CharFormatCommands.h"

#include "card/CardDocument.h"
#include "layout/PcxCharFormatAttr.h"
#include "card/UndoGroupScope.h"
#include "runtime/win/EngineCalls.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr std::uint32_t kNoTextObject = 0x01010001;

// Commands chosen from the palette's controls; the keyboard goes back to the card after them.
bool ReturnsFocus(int command) {
    return (command >= CCharFormatCommands::kFont && command <= CCharFormatCommands::kRotation) ||
           command == CCharFormatCommands::kClearDecoration;
}

class BusyFlag {
public:
    explicit BusyFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyFlag() { m_flag = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& m_flag;
};

// The frame's text object told whether characters are being edited.
bool PutCharacterEdit(IDispatch* object, bool on) {
    CSprData value;
    value.SetBool(on);
    return SprPutProperty(object, u"CharacterEdit", 1, &value);
}

}  // namespace

std::uint32_t CCharFormatCommands::Send(PCXDOC document, int command, PcxFormatValue value) {
    if (m_busy)
        return 0;
    const BusyFlag busy(m_busy);
    // The engine answers its code here, 0 for success.
    if (const auto code = static_cast<std::uint32_t>(PCX_SetCharacterFormatCommand(document, command, value))) {
        ShowErrorCode(code);
        return code;
    }
    AfterCommand(command);
    return 0;
}

std::uint32_t CCharFormatCommands::SendGrouped(PCXDOC document, int command, int value) {
    const CUndoGroupScope group(document);
    PcxFormatValue sent{};
    sent.i = value;
    return Send(document, command, sent);
}

std::uint32_t CCharFormatCommands::SendFaceGrouped(PCXDOC document, const std::wstring& face) {
    const CUndoGroupScope group(document);
    PcxFormatValue sent{};
    sent.face = face.c_str();
    return Send(document, kFont, sent);
}

std::uint32_t CCharFormatCommands::SendSizeGrouped(PCXDOC document, double points) {
    const CUndoGroupScope group(document);
    PcxFormatValue sent{};
    sent.d = points * 25.4 / 72.0;
    return Send(document, kSize, sent);
}

std::uint32_t CCharFormatCommands::SendRotationGrouped(PCXDOC document, int degrees) {
    return SendGrouped(document, kRotation, (degrees % 360 + 360) % 360);
}

std::uint32_t CCharFormatCommands::Cancel(PCXDOC document, int command) {
    if (m_busy)
        return 0;
    const CUndoGroupScope group(document);
    const BusyFlag busy(m_busy);
    if (const auto code = static_cast<std::uint32_t>(PCX_CancelCharacterFormatCommand(document, command))) {
        ShowErrorCode(code);
        return code;
    }
    AfterCommand(command);
    return 0;
}

std::uint32_t CCharFormatCommands::Toggle(PCXDOC document, int command) {
    PcxCharFormatAttr current{};
    if (!PCX_GetCharacterFormatAttribute(document, &current)) {
        const std::uint32_t code = PCX_GetLastError(document);
        ShowErrorCode(code);
        return code;
    }
    const int now = command == kBold ? current.bold : current.italic;
    return SendGrouped(document, command, now ? 0 : 1);
}

void CCharFormatCommands::AfterCommand(int command) {
    if (!ReturnsFocus(command))
        return;
    if (!m_keepFocus && m_focusTarget)
        ::SetFocus(m_focusTarget);
    if (m_refresh)
        m_refresh();
}

std::uint32_t BeginCharacterFormat(PCXDOC document, int area) {
    if (!PCX_GetCharacterFormatFrame(document, area)) {
        PCX_SetCharacterFormatFrame(document, area, 1);
        CCardDocument::LayoutArea(document, area);
        std::uint32_t code = kNoTextObject;
        if (IDispatch* object = PCX_GetIDispatch(document, area)) {
            CSprData result;
            if (PutCharacterEdit(object, true) && SprCallMethod(object, u"ClearAttribute", result, 0, nullptr))
                code = static_cast<std::uint32_t>(result.ToInt32());
            object->Release();
        }
        if (code) {
            PCX_SetCharacterFormatFrame(document, area, 0);
            return code;
        }
    }
    PCX_SetCharacterFormatMode(document, 1);
    if (!PCX_GetCharacterFormatMode(document))
        PCX_SetCharacterFormatMode(document, 0);
    return 0;
}

std::uint32_t EndCharacterFormatOnFrame(PCXDOC document, int area) {
    PCX_SetCharacterFormatFrame(document, area, 0);
    if (!CCardDocument::LayoutArea(document, area))
        ShowErrorCode(PCX_GetLastError(document));
    if (IDispatch* object = PCX_GetIDispatch(document, area)) {
        PutCharacterEdit(object, false);
        object->Release();
    }
    return 0;
}

std::uint32_t EndCharacterFormatMode(PCXDOC document) {
    PCX_SetCharacterFormatMode(document, 0);
    return 0;
}

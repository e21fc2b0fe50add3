#pragma once
// CCharFormatCommands: the numbered character-format commands that the
// card window and its format palette send to the frame being edited, and
// the start and end of per-character formatting on a text frame.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "layout/Pcx.h"

class CCharFormatCommands {
public:
    // Commands of the engine (the palette's controls).
    enum Command {
        kFont = 1, kBold = 2, kItalic = 3, kSize = 4, kColor = 6, kShadow = 7, kShadowColor = 8,
        kScaleAcross = 9, kScaleAlong = 10, kUnderline = 11, kFillPattern = 12, kFillColor = 13,
        kRotation = 14, kBasePosition = 15, kAlignment = 16, kClearDecoration = 17,
        kClearParagraph = 26,
    };

    // The focus target gets the keyboard back after a command that the user
    // chose from a palette or menu (commands 1-14 and 17).
    explicit CCharFormatCommands(HWND focusTarget = nullptr) : m_focusTarget(focusTarget) {}
    void SetFocusTarget(HWND target) { m_focusTarget = target; }

    // 0, or the engine's code (already shown). Nothing is sent while a
    // command is on its way (a palette notice caused by the command itself).
    std::uint32_t Send(PCXDOC document, int command, PcxFormatValue value);
    std::uint32_t SendGrouped(PCXDOC document, int command, int value);
    // A face name (command 1).
    std::uint32_t SendFaceGrouped(PCXDOC document, const std::wstring& face);
    // The size in points, sent in millimetres.
    std::uint32_t SendSizeGrouped(PCXDOC document, double points);
    // Degrees; a negative angle is sent as its turn to the left.
    std::uint32_t SendRotationGrouped(PCXDOC document, int degrees);
    // Back to the frame's own standard, in one undo step.
    std::uint32_t Cancel(PCXDOC document, int command);
    // Bold (command 2) or italic (3) turned over for the selection.
    std::uint32_t ToggleBold(PCXDOC document) { return Toggle(document, kBold); }
    std::uint32_t ToggleItalic(PCXDOC document) { return Toggle(document, kItalic); }

    bool IsBusy() const { return m_busy; }
    void SetKeepFocus(bool keep) { m_keepFocus = keep; }
    // The palette that shows the format: refreshed after commands 1-14 and 17.
    void SetRefresh(std::function<void()> refresh) { m_refresh = std::move(refresh); }

private:
    std::uint32_t Toggle(PCXDOC document, int command);
    void AfterCommand(int command);

    HWND m_focusTarget;
    bool m_busy = false;
    bool m_keepFocus = false;
    std::function<void()> m_refresh;
};

// Starts per-character formatting on a text frame; 0, 0x01010001 when the
// frame has no text object, or the engine's code.
std::uint32_t BeginCharacterFormat(PCXDOC document, int area);
// Leaves it on the frame (its character formats are dropped).
std::uint32_t EndCharacterFormatOnFrame(PCXDOC document, int area);
std::uint32_t EndCharacterFormatMode(PCXDOC document);

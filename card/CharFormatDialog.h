#pragma once
// CCharFormatDialog (3051 "文字書式設定"): the modeless palette of the text
// being edited character by character. It shows the format at the caret
// (font, size, bold, italic, colours, shadow, underline, fill, rotation,
// ratios) and sends each change at once as one character-format command;
// it also offers the paragraph commands (alignment, base position, line and
// character spacing, 縦中横, clearing). Closing it leaves the mode on.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "card/DraftDialog.h"
#include "controls/color/ColorSelectEvents.h"
#include "layout/Pcx.h"
#include "layout/PcxCharFormatAttr.h"

class CCharFormatCommands;

// The format the palette shows, taken from the engine's attribute record.
struct CharFormatShown {
    bool bold = false, italic = false, shadow = false;
    double size = 0;  // millimetres
    int ratioA = 100, ratioB = 100;
    int underline = 0, fill = 0, rotation = 0;
    std::uint32_t color = 0, shadowColor = 0, fillColor = 0;
    std::wstring face;
    bool faceStandard = true, sizeStandard = true;
};

class CCharFormatDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 3051;
    static constexpr WORD kProfileId = 99;
    enum Control : int {
        kFont = 11159, kBold = 11146, kItalic = 11147, kSize = 11149, kSizeUp = 11150, kSizeDown = 11151,
        kSpacingWider = 11155, kSpacingNarrower = 11156, kColor = 11160, kShadow = 11184, kShadowColor = 11161,
        kUnderline = 11162, kFill = 11163, kFillColor = 11164, kRotation = 11166, kVerticalRatio = 11167,
        kHorizontalRatio = 11168, kClearDecoration = 11182, kAlignLeft = 11152, kAlignCentre = 11153,
        kAlignRight = 11154, kAlignJustify = 11174, kBaseBottom = 11171, kBaseMiddle = 11172, kBaseTop = 11173,
        kLineWider = 11157, kLineNarrower = 11158, kTateChuYoko = 11169, kTateChuYokoOff = 11170,
        kClearParagraph = 11175,
    };
    // While this status is set the size, spacing and 縦中横 steps only beep.
    static constexpr std::uint32_t kStepsBlocked = 0x0101000B;

    // direction: the edited frame's (2 horizontal, else vertical); document
    // gives the card being edited at each command; stepsBlocked answers
    // whether kStepsBlocked is set (null: never).
    CCharFormatDialog(CCharFormatCommands& commands, int direction, std::function<PCXDOC()> document,
                      std::function<bool()> stepsBlocked = nullptr);
    ~CCharFormatDialog() override;

    // Creates the palette on owner at its kept place (beside the owner's
    // right edge the first time) and shows it; the window.
    HWND Open(HWND owner);
    // Closes the window, keeping its place; the object stays.
    void Close();
    bool IsOpen() const { return GetHwnd() != nullptr; }
    // Reads the format at the caret now and shows it 30 ms later.
    void RequestRefresh();
    const CharFormatShown& Shown() const { return m_shown; }

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;
    void OnTimer(UINT_PTR timer) override;
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FillLists();
    void FillSizeList();
    void ShowRecord();
    void SetComboText(int id, const std::wstring& text);
    std::wstring ControlText(int id) const;
    // Sends the value the control holds now (Enter, focus lost, list choice).
    void ApplyControl(int id, bool fromList);
    void ApplySpin(int id, const std::wstring& text);
    // A colour chosen in a select: -1 (標準) goes back to the frame's colour.
    void TakeColour(int id, long colour);
    void KeepPlace();
    PCXDOC Document() const { return m_document ? m_document() : nullptr; }

    CCharFormatCommands& m_commands;
    int m_direction;
    std::function<PCXDOC()> m_document;
    std::function<bool()> m_stepsBlocked;
    CharFormatShown m_shown;
    bool m_updating = false;  // the palette writes its controls: no notice counts
    bool m_changed = false;   // a field was edited and not sent yet
    int m_changedId = 0;
    CColorSelectEvents m_colours;
};

// The engine's record as the palette shows it.
CharFormatShown ShownFromAttributes(const PcxCharFormatAttr& attributes);

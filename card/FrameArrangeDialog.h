#pragma once
// CFrameArrangeDialog ("枠の配置", 3047): the tool window beside the card that
// lines the selected frames up, gives them the size of a reference and moves
// them up and down the stack. Alignment and sizes are measured against the
// paper, the printable area or the frame selected last; each press is one
// undo step of the active card. The window follows the card's selection.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "services/settings/DialogProfile.h"
#include "layout/Pcx.h"
#include "card/ModelessDialogKeys.h"

// Profile 87: the reference chosen last and the window's place.
class CFrameArrangeProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 87;
    CFrameArrangeProfile();
    std::int32_t reference = 0;  // the radio's index
    std::int32_t top = -1, bottom = -1, left = -1, right = -1;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

// What the window offers for the active card's selection.
struct FrameArrangeState {
    bool anySelected = false;
    // The current frame is no address-and-name stamp and no barcode.
    bool sizeMatching = false;
    // More than one frame is selected: the one selected last can be the reference.
    bool lastFrameReference = false;
};
FrameArrangeState FrameArrangeStateOf(PCXDOC document);

class CFrameArrangeDialog {
public:
    static constexpr UINT kTemplateId = 3047;
    enum : int {
        kLeft = 11149, kCentre = 9515, kRight = 11152, kTop = 11150, kMiddle = 9516, kBottom = 11151,
        kWidth = 9517, kHeight = 9518, kBoth = 9519,
        kUpOne = 11155, kDownOne = 11156, kToTop = 11158, kToBottom = 11154, kAboveBackground = 9520,
        kBelowBackground = 9521,
        kPaperReference = 11146, kPrintableReference = 11147, kFrameReference = 11148,
    };
    static constexpr std::uint32_t kNoReference = 0x0F800001;
    // The active card's engine document; a z-order press runs the menu's
    // command of the same move.
    using DocumentSource = std::function<PCXDOC()>;
    using CommandRunner = std::function<void(UINT command)>;

    CFrameArrangeDialog(DocumentSource document, CommandRunner command);
    ~CFrameArrangeDialog();
    CFrameArrangeDialog(const CFrameArrangeDialog&) = delete;
    CFrameArrangeDialog& operator=(const CFrameArrangeDialog&) = delete;

    // The window, modeless, owned by owner.
    HWND Create(HWND owner);
    HWND Window() const { return m_window; }
    bool IsOpen() const { return m_window && ::IsWindow(m_window); }
    void Close();
    // The card's frame selection changed: the buttons that apply.
    void OnSelectionChanged();
    // The reference code the engine's operations take for a radio: the paper
    // 1, the printable area 0, the frame selected last 2; -1 for none.
    static int ReferenceOfRadio(int index);
    // The menu command of a z-order button, 0 for another id.
    static UINT ZOrderCommand(int button);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit();
    void OnButton(int id);
    void OnDestroy();
    int CheckedRadio() const;

    DocumentSource m_document;
    CommandRunner m_command;
    CFrameArrangeProfile m_profile;
    HWND m_window = nullptr;
    std::unique_ptr<CModelessDialogKeys> m_keys;
};

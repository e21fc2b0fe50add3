#pragma once
// CScreenDisplayDialog (2008 "画面表示設定"): zoom, frame lines, grid, the
// paper's centre line, scroll bars and rulers of the active card. The
// controls show the card's own values; OK keeps the choice in the dialog's
// profile (14; the grid in the grid dialog's 18) for new cards, and hands it
// back for the command to write into the card.
#include <cstdint>

#include "card/CardZoom.h"
#include "card/DraftDialog.h"
#include "layout/Pcx.h"

class CScreenDisplayDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 2008;
    static constexpr int kZoomMode = 9085, kPercent = 9060, kPercentLabel = 9056;
    static constexpr int kHorizontalScrollBar = 9062, kVerticalScrollBar = 9063, kHorizontalRuler = 9065,
                         kVerticalRuler = 9066, kFrameLines = 9068, kGrid = 9070, kCentreLine = 9072;
    static constexpr INT_PTR kPendingError = 3;
    static constexpr std::uint32_t kNoZoomChosen = 0x0F8010AE;

    explicit CScreenDisplayDialog(PCXDOC document) : CDraftDialog(kTemplateId), m_document(document) {}

    // After OK.
    const ScreenDisplayChoice& Choice() const { return m_choice; }
    // After result 3: the code to show.
    std::uint32_t PendingError() const { return m_pendingError; }

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;

private:
    void EnablePercent();
    void OnOk();

    PCXDOC m_document;
    ScreenDisplayChoice m_choice;
    std::uint32_t m_pendingError = 0;
};

// The zoom-mode list's entry for a card's zoom record, and back.
int ZoomModeIndex(std::int32_t zoomByPercent, std::int32_t fitMode);
// Sets the choice's zoom from the list's entry (and the percentage typed,
// kept within 10-400); false for no entry.
bool ZoomFromModeIndex(int index, int percent, ScreenDisplayChoice& choice);

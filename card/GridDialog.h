#pragma once
// CGridDialog (2014 "グリッド設定"): the grid of the active card: shown or
// not, cross or dot, interval, colour, origin, and whether frames move along
// it. The controls show the card's own values; OK keeps the choice in the
// dialog's profile (18) for new cards and hands it back for the command.
#include <cstdint>
#include <string>

#include "card/CardZoom.h"
#include "card/DraftDialog.h"
#include "layout/Pcx.h"

class CGridDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 2014;
    static constexpr int kShown = 9067, kSnap = 9169, kInterval = 9080, kColour = 9084, kCross = 9376, kDot = 9378;
    static constexpr int kOrigins[3] = {9077, 9079, 9082};
    // Everything but the check box that shows the grid.
    static constexpr int kGridControls[] = {9069, 9075, 9077, 9079, 9082, 9161, 9162, 9163,
                                            9080, 9084, 9169, 9376, 9378};
    static constexpr INT_PTR kPendingError = 3;

    explicit CGridDialog(PCXDOC document) : CDraftDialog(kTemplateId), m_document(document) {}

    // After OK.
    const GridChoice& Choice() const { return m_choice; }
    std::uint32_t PendingError() const { return m_pendingError; }
    // The colour the colour button shows (the button's own chooser sets it).
    std::int32_t Colour() const { return m_colour; }
    void SetColour(std::int32_t colour);

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

private:
    void EnableGridControls();
    void ChooseColour();
    void OnOk();

    PCXDOC m_document;
    GridChoice m_choice;
    std::int32_t m_colour = 0x00FF0000;
    std::uint32_t m_pendingError = 0;
};

// The interval field's text (millimetres, one decimal) for engine units, and
// back: tenths of a millimetre from 0.1 to 100.0; false for anything else.
std::wstring FormatGridInterval(std::int32_t interval);
bool ParseGridInterval(const std::wstring& text, std::int32_t& interval);

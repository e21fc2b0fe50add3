#pragma once
// CCardSideSwitch: which side of the card (0 front, 1 back) the card
// window's addressee view shows, and the switch that follows the screen
// mode. The view's card document is reached through ICardSideDocument;
// until the view has one, the switch only keeps the side.
#include <windows.h>

#include <string>

// What the switch needs of the card document of the addressee view.
class ICardSideDocument {
public:
    virtual ~ICardSideDocument() = default;
    // The side of the active sheet: 0 front, 1 back.
    virtual int GetCurrentSide() const = 0;
    // Makes the active sheet of that side current, keeping the document's
    // edit and backup flags; false when the side has no sheet.
    virtual bool SwitchToSide(int side) = 0;
    // Opens a new sheet of that side with its defaults; false on failure.
    virtual bool OpenNewSheet(int side) = 0;
};

// Opening a card file into the card document (dropped files, the command line).
class ICardFileHost {
public:
    virtual ~ICardFileHost() = default;
    // False when nothing was opened (the reason has been shown); the frame
    // then shows the side of the card opened.
    virtual bool OpenCardFileByPath(const std::wstring& path) = 0;
    // Whether a dropped card file may be opened now (false: the reason has
    // been shown).
    virtual bool AcceptsDroppedCard() = 0;
    // Whether a card has changes that were not saved.
    virtual bool HasModifiedCards() const = 0;
    // Shows and asks about each modified card in turn; false when the user
    // cancelled or a save failed (the cards are as they were shown before).
    virtual bool SaveModifiedCards() = 0;
    // The active card's name as the caption shows it and whether it has
    // unsaved changes; false when no card is open.
    virtual bool GetActiveCardTitle(std::wstring& title, bool& edited) const = 0;
};

// The card window's strip of bars under the card: the frame has it laid out
// again when the mode changes, since its last bar is wider on the back and a
// size change made while the other mode showed was laid out for that mode.
class ICardStripHost {
public:
    virtual ~ICardStripHost() = default;
    virtual void LayOutCardStrip() = 0;
};

class CCardSideSwitch {
public:
    static constexpr DWORD kNoSheetMessage = 0x01010001;

    // Switches to the side; returns the message code to show when the side
    // has no sheet and none could be opened (the old sheet stays), else 0.
    DWORD Switch(ICardSideDocument* document, int side);
    // The side shown, -1 before the first switch.
    int GetSide() const { return m_side; }
    bool IsSetUp() const { return m_setUp; }

private:
    int m_side = -1;
    bool m_setUp = false;
};

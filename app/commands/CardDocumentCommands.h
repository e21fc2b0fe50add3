#pragma once
// CCardDocumentCommands: the card modes' file commands that work on the
// card window's document as a whole: close, reading a card into the sheet
// shown, image output, sending the card as a picture by mail or to a
// send-to destination, the recent card files of the File menu and the exit
// that keeps the cards as an unfinished card.
#include <windows.h>

#include "framework/FwCmdTarget.h"
#include "layout/Pcx.h"

class CCardDocumentCommands : public CFwCmdTarget {
protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnClose();
    void OnReadCard();
    void OnHistoryDetails();
    void OnExitKeepingUnfinished();
    void OnOutputImage();
    void OnSendImageMail();
    void OnSendToTarget();
    void OnRecentFile(UINT id);
    void OnAddresseeSettings();
};

class CCardDocument;
// The card document while a card mode is on screen; null otherwise.
CCardDocument* CardsOnScreen();

// The screen that sets up the addressee frames of the card: the sender
// screen (32795) on a reply card's half that carries the sender, else the
// addressee screen (32794).
UINT AddresseeSettingsScreenFor(PCXDOC document);

// The frame type a setting screen opens with selected: pictures (5) and
// text (6) when the card options ask for it, one-line messages (10)
// always; -1 for none.
int FrameTypeOfScreen(UINT screen, int cardOptions);

// Joins the commands to the main window's command route; once at start-up.
void InstallCardDocumentCommands();

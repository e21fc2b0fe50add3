#pragma once
// CMailToAddresseesDialog (3012 "宛先を指定してメール送信"): the mail
// addresses of the displayed records, ticked for the selected ones; OK starts
// the mail program with a message to the ticked addressees and, in the card
// modes, the card shown attached as a picture.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "app/commands/MailAddressees.h"
#include "card/DraftDialog.h"

class CCardDocument;

class CMailToAddresseesDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 3012;
    static constexpr int kList = 11110, kRefill = 11115, kFileGroup = 11106, kNoFile = 11107, kCardFile = 11109;
    static constexpr int kFormatLabel = 11123, kFormat = 11122, kImageSize = 11108;
    static constexpr int kNameHeader = 11124, kLabelHeader = 11125, kAddressHeader = 11126;
    static constexpr DWORD kMailNotStarted = 0x0F800947;
    static constexpr DWORD kUnsafeAddressee = 0x0F80F335;
    // A name or address with a character the mail template cannot hold.
    static constexpr DWORD kOutsideTemplate = 0x0F80F336;

    // card: the card that goes with the message (null in the address-book
    // mode: the message goes without one).
    explicit CMailToAddresseesDialog(const CCardDocument* card) : CDraftDialog(kTemplateId), m_card(card) {}

    // Refills the list from the book.
    void FillAddressees();
    const std::vector<MailAddressee>& Rows() const { return m_rows; }

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;
    void OnSize(int width, int height) override;

private:
    void OnOK();
    void EnableFileChoice(bool attach);
    void StoreWindowRect();
    void PlaceHeaders();
    void FitLastColumn();
    // Writes the card's picture for the message; false (and said) when it could not.
    bool WriteCardPicture(std::wstring& path);

    const CCardDocument* m_card;
    std::vector<MailAddressee> m_rows;
    int m_ratio = 100;
    bool m_headersPlaced = false;
    // The layout the window was made with: the controls keep their distance
    // to the right and bottom edges as it is sized.
    struct Anchored {
        int id;
        RECT rect;
    };
    std::vector<Anchored> m_layout;
    SIZE m_client{};
};

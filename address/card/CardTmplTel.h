#pragma once
// CCardTmplTel: the contact page: phone, mobile, one of the numbers (FAX,
// Pベル, PHS) and one of the two mail addresses as two small lists choose,
// and the web address, all of the address tab the card shows. The kinds
// chosen stay for the next record and the next card.
#include "address/card/CardTmplJusyoBase.h"

class CCardTmplTel : public CCardTmplJusyoBase {
public:
    static constexpr int kTemplateId = 1032;
    static constexpr int kNumberKindList = 17085;
    static constexpr int kMailKindList = 17086;
    static constexpr int kMailButton = 16685;
    static constexpr int kWebButton = 16686;
    static constexpr DWORD kMsgMailFailed = 0x0F800947;
    static constexpr DWORD kMsgWebFailed = 0x0F80116F;

    CCardTmplTel();

    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Puts the field of a list on the role of the kind chosen; read shows
    // the new item's text.
    void TakeKind(int list, int index, bool read);
    void ShowButtons();
    // The mail button where a mail program takes the address in the mail
    // field, the web button where the page has an address.
    void ShowLinkButtons();
    // The item the mail field edits (the mail kind chosen, the card's tab).
    int MailItem();
    // The mail field's or the web address's item opened; a failure or a
    // text that cannot be opened as a link is told.
    void OpenLink(int button);
};

#pragma once
// CKeptUnderlay: a card's underlay, and the paper that goes with it, kept
// while another card's content is read into the sheet, then put on the card
// read, whose frames follow the kept paper.
#include <string>

#include "layout/Pcx.h"

class CKeptUnderlay {
public:
    CKeptUnderlay() = default;
    ~CKeptUnderlay();
    CKeptUnderlay(const CKeptUnderlay&) = delete;
    CKeptUnderlay& operator=(const CKeptUnderlay&) = delete;

    // False (nothing kept) when the card has no underlay or it cannot be
    // written out.
    bool Take(PCXDOC document);
    // The underlay, paper, margins and underlay-paper word back on the card;
    // its frames are scaled from its own paper to the kept one. False when
    // the underlay is refused (the card is then left without it).
    bool PutBack(PCXDOC document);

private:
    std::wstring m_file;  // the underlay's copy in the work folder
    PcxPaperSettings m_paper{};
    PcxRect m_margins{};
    std::int32_t m_underlayPaper = 0;
};

#pragma once
// CZipFramePosDlg: "郵便番号枠の位置補正", where the addressee's and the
// sender's postal-code digits are printed on the card's paper. OK checks each
// changed side against the card face and keeps the results for the command,
// which writes them as the paper's correction and moves the card's frames.
#include <windows.h>

#include <cstdint>
#include <functional>

#include "card/format/FormatDialog.h"
#include "card/format/PostalBoxPositionPage.h"

class CZipFramePosDlg : public CFormatDialog, private IBoxPositionOwner {
public:
    static constexpr UINT kTemplateId = 2003;
    static constexpr int kTab = 9180, kPaperName = 9178;
    static constexpr std::uint32_t kDoesNotFit = 0x0F801096, kNoPostalBoxes = 0x0F801098,
                                   kSidewaysEnvelope = 0x0F8011E3;

    explicit CZipFramePosDlg(PCXDOC document);
    ~CZipFramePosDlg() override { Close(); }

    CBoxPositionPage& Page(int side);
    int ShownPage() const { return m_shown; }
    // After OK: whether the side's boxes were changed, and to what.
    bool Changed(int side) const { return m_changed[side]; }
    const BoxPositions& Positions(int side) const { return m_result[side]; }

private:
    bool OnInit() override;
    void OnTab(int index) override;
    void OnPreview(bool) override {}
    void OnOk() override;
    void OnCancel() override { Finish(IDCANCEL); }
    // IBoxPositionOwner
    RECT CardFace() const override { return m_face; }
    const BoxPositions& StartPositions(int side) const override { return m_start[side]; }
    bool DefaultPositions(int side, BoxPositions& out) override;

    PCXDOC m_document;
    const PcxDocumentData* m_data = nullptr;
    RECT m_face{};
    bool m_envelope = false;
    BoxPositions m_start[2];
    BoxPositions m_result[2];
    bool m_changed[2] = {false, false};
    CAddresseePositionPage m_addressee;
    CSenderPositionPage m_sender;
    int m_shown = -1;
};

// Command 32871: runs the dialog on the card and writes what it changed:
// the paper's correction, and the side's postal-code frame placed anew on
// its boxes, as one undo step. report shows an error code.
void RunZipFrameCorrection(PCXDOC document, HWND owner, const std::function<void(std::uint32_t)>& report);

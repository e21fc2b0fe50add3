#pragma once
// CPaperInfoDialog (4016 "用紙情報"): what paper the active card is on: its
// name, size, margins and underlay, and for label sheets one label's size
// and the count. The small buttons open the paper dialogs and show the
// paper again afterwards; the dialog itself changes nothing.
#include <array>
#include <cstdint>
#include <string>

#include "card/DraftDialog.h"
#include "layout/Pcx.h"

// The texts the dialog shows; empty where nothing is known.
struct PaperInfoTexts {
    std::wstring name, size, underlay, labelSize, labelCount;
    std::array<std::wstring, 4> margins;  // top, bottom, left, right
    bool labelSheet = false;
};

// "148.0": 0.01 mm with the last digit dropped.
std::wstring PaperLengthNumber(std::int32_t hundredths);
// The margins as shown, each kept between the engine's minimum and the
// paper less the opposite margin and 5 mm, rounded to 0.1 mm.
std::array<std::wstring, 4> PaperMarginTexts(const PcxDocumentData& data, const PcxRect& minimum);
PaperInfoTexts ReadPaperInfo(PCXDOC document);

class CPaperInfoDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 4016;
    static constexpr int kName = 13215, kSize = 13216, kCountLabel = 13241, kCount = 13226, kPieceLabel = 13240,
                         kPiece = 13224, kUnderlay = 13221;
    static constexpr int kMargins[4] = {13217, 13218, 13219, 13220};  // top, bottom, left, right
    static constexpr int kPaperChoice = 13239, kPaperSize = 13188, kPaperMargins = 13189, kPaperUnderlay = 13191;

    explicit CPaperInfoDialog(PCXDOC document) : CDraftDialog(kTemplateId), m_document(document) {}

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;

private:
    void Fill();

    PCXDOC m_document;
};

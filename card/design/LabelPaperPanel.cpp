#include "card/design/LabelPaperPanel.h"

#include "card/design/PaperSettingCode.h"
#include "card/design/PaperSummaryPanel.h"

namespace {
constexpr char16_t kLabelCategory[] = u"タック";
}  // namespace

void CLabelPaperPanel::CreateControls() {
    AddLine({AddStatic(L"メーカー名(&K)")});
    AddLine({AddList(kMakerList)}, {}, 60);
    AddLine({AddStatic(L"品名(&L)")});
    AddLine({AddList(kProductList)}, {}, 80);
    // The sheets' direction (6007/6008) is not offered: the labels keep theirs.
    AddGroup(L"種別", kPaperLabelSide, {6005, 6006}, {L"宛先(&D)", L"差出人(&S)"});
    AddSizeLine();
    AddLine({AddStatic(L"タック枚数"),
             AddControl(L"EDIT", L"", ES_READONLY | ES_AUTOHSCROLL, kCountText, WS_EX_CLIENTEDGE)},
            {70, 0}, 20);
    AddPreview(kPreview);
}

bool CLabelPaperPanel::Fill() {
    m_filling = true;
    m_papers = OfferedPapers();
    const std::vector<std::u16string> makers = PaperMakers(m_papers, kLabelCategory);
    FillList(Item(kMakerList), makers);
    SelectText(Item(kMakerList), u"");
    FillProducts();
    m_filling = false;
    return !makers.empty();
}

void CLabelPaperPanel::FillProducts() {
    FillList(Item(kProductList), PaperProducts(m_papers, kLabelCategory, SelectedText(Item(kMakerList))));
    SelectText(Item(kProductList), u"");
}

void CLabelPaperPanel::SelectPaper(int key) {
    const OfferedPaper* paper = OfferedPaperOf(m_papers, key);
    m_filling = true;
    SelectText(Item(kMakerList), paper ? paper->name : u"");
    FillProducts();
    if (paper)
        SelectText(Item(kProductList), ProductText(*paper));
    m_filling = false;
}

// The maker and product name a label sheet; a card of another kind with the
// same names is not one.
int CLabelPaperPanel::ChosenKey() const {
    const std::u16string maker = SelectedText(Item(kMakerList)), product = SelectedText(Item(kProductList));
    if (maker.empty() || product.empty())
        return -1;
    return FindOfferedPaper(m_papers, kLabelCategory, &maker, &product);
}

void CLabelPaperPanel::ShowValues(PCXDOC document) {
    CPaperPanel::ShowValues(document);
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return;
    ::SetDlgItemTextW(Window(), kCountText, PaperLabelCountText(*data).c_str());
}

bool CLabelPaperPanel::OnControl(int id, int notify, HWND) {
    if (notify != LBN_SELCHANGE || (id != kMakerList && id != kProductList))
        return false;
    if (id == kMakerList) {
        m_filling = true;
        FillProducts();
        m_filling = false;
    }
    if (m_onChoice)
        m_onChoice(ChosenKey());
    return true;
}

#include "card/design/CardPaperPanel.h"

#include "card/design/PaperPanelProfile.h"
#include "card/design/PaperSettingCode.h"

namespace {

constexpr int kCardPreview = 6290, kReplyCardPreview = 6295;

// The usage filter a postcard page keeps for the commercial products.
const char16_t* UsageOfFilter(std::int32_t filter) {
    return filter == 1 ? u"全面はがき" : filter == 2 ? u"４面付はがき" : u"";
}

}  // namespace

CCardPaperPanel::CCardPaperPanel(bool reply) : CPaperPanel(reply ? 1 : 0), m_reply(reply) {}

void CCardPaperPanel::CreateControls() {
    AddLine({AddStatic(L"はがき種類(&C)")});
    AddLine({AddList(kKindList)}, {}, 92);
    if (!m_reply) {
        m_fourUpLines[0] = AddLine({AddStatic(L"品名(&L)", kFourUpTitle)});
        m_fourUpLines[1] = AddLine({AddList(kFourUpList)}, {}, 48);
    }
    m_commercialLines[0] = AddLine({AddStatic(L"メーカー名(&K)"),
                                    AddControl(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                                               kMakerCombo)},
                                   {90, 0}, 22);
    m_commercialLines[1] = AddLine({AddStatic(L"品名(&L)")});
    m_commercialLines[2] = AddLine({AddList(kProductList)}, {}, 60);
    AddGroup(L"方向", kPaperPostcardDirection, {6005, 6006, 6007}, {L"縦書き(&X)", L"横書き(&Y)", L"横置き(&P)"});
    AddGroup(L"差出人", kPaperPostcardSender, {6010, 6011}, {L"あり(&M)", L"なし(&N)"}, true, 6057);
    AddGroup(L"差出人の郵便番号", kPaperPostcardPlace, {6015, 6016, 6017},
             {L"郵便番号枠内(&W)", L"差出人枠内・住所の前の行(&B)", L"差出人枠内・住所と同じ行(&J)"}, false);
    AddGroup(L"郵便番号記入枠", kPaperPostcardDigits, {6008, 6009}, {L"5桁(&G)", L"7桁(&Z)"});
    AddSizeLine();
    m_previewLine = AddPreview(m_reply ? kReplyCardPreview : kCardPreview);
    AddSampleButton();
}

bool CCardPaperPanel::Fill() {
    m_filling = true;
    m_papers = OfferedPapers();
    const std::vector<std::u16string> kinds = PostcardKinds(m_papers, m_reply);
    FillList(Item(kKindList), kinds);
    if (!m_reply)
        FillList(Item(kFourUpList), PaperProducts(m_papers, kFourUpKind, u""));
    FillList(Item(kMakerCombo), PaperMakers(m_papers, CommercialCategory(m_reply)), true);
    SelectText(Item(kMakerCombo), u"", true);
    FillProducts(u"");
    if (!m_reply)
        m_usageFilter = CPaperPanelProfile(0).Value(7);
    m_filling = false;
    ShowKindLines();
    return !kinds.empty();
}

void CCardPaperPanel::FillProducts(const std::u16string& usage) {
    FillList(Item(kProductList),
             PaperProducts(m_papers, CommercialCategory(m_reply), SelectedText(Item(kMakerCombo), true), usage));
    SelectText(Item(kProductList), u"");
}

void CCardPaperPanel::ShowKindLines() {
    const std::u16string kind = SelectedText(Item(kKindList));
    const bool fourUp = !m_reply && kind == kFourUpKind, commercial = kind == kCommercialKind;
    if (fourUp && ::SendMessageW(Item(kFourUpList), LB_GETCURSEL, 0, 0) < 0)
        SelectText(Item(kFourUpList), u"");
    for (int line : m_fourUpLines)
        ShowLine(line, fourUp);
    for (int line : m_commercialLines)
        ShowLine(line, commercial);
    ShowLine(m_previewLine, commercial);
}

void CCardPaperPanel::SelectPaper(int key) {
    m_filling = true;
    const OfferedPaper* paper = OfferedPaperOf(m_papers, key);
    if (!paper) {
        SelectText(Item(kKindList), u"");
    } else if (paper->category == kFourUpKind) {
        SelectText(Item(kKindList), kFourUpKind);
        SelectText(Item(kFourUpList), ProductText(*paper));
    } else if (paper->category == CommercialCategory(m_reply)) {
        SelectText(Item(kKindList), kCommercialKind);
        SelectText(Item(kMakerCombo), paper->name, true);
        FillProducts(u"");
        SelectText(Item(kProductList), ProductText(*paper));
    } else {
        SelectText(Item(kKindList), paper->name);
    }
    m_filling = false;
    ShowKindLines();
}

int CCardPaperPanel::ChosenKey() const {
    std::u16string kind = SelectedText(Item(kKindList));
    if (kind.empty()) {
        const std::vector<std::u16string> kinds = PostcardKinds(m_papers, m_reply);
        if (kinds.empty())
            return -1;
        kind = kinds.front();
    }
    if (!m_reply && kind == kFourUpKind) {
        const std::u16string product = SelectedText(Item(kFourUpList));
        return FindOfferedPaper(m_papers, kFourUpKind, nullptr, product.empty() ? nullptr : &product);
    }
    if (kind == kCommercialKind) {
        const std::u16string maker = SelectedText(Item(kMakerCombo), true), product = SelectedText(Item(kProductList));
        if (maker.empty() || product.empty())
            return -1;
        return FindOfferedPaper(m_papers, CommercialCategory(m_reply), &maker, &product);
    }
    return FindOfferedPaper(m_papers, u"はがき", &kind);
}

void CCardPaperPanel::ShowValues(PCXDOC document) {
    CPaperPanel::ShowValues(document);
    if (!document || !PCX_GetDocumentData(document))
        return;
    for (int code : {kPaperPostcardSender, kPaperPostcardPlace, kPaperPostcardDigits})
        EnableGroup(code, IsPaperSettingOffered(document, code));
}

void CCardPaperPanel::OnGroupClicked(int code, int index) {
    if (code == kPaperPostcardSender)
        EnableGroup(kPaperPostcardPlace, index == 0);
}

bool CCardPaperPanel::OnControl(int id, int notify, HWND) {
    if (id == kKindList && notify == LBN_SELCHANGE) {
        ShowKindLines();
    } else if (id == kMakerCombo && notify == CBN_SELCHANGE) {
        // The postcard page may keep its commercial products to one usage.
        m_filling = true;
        FillProducts(m_reply ? u"" : UsageOfFilter(m_usageFilter));
        m_filling = false;
    } else if (!((id == kFourUpList || id == kProductList) && notify == LBN_SELCHANGE)) {
        return false;
    }
    if (m_onChoice)
        m_onChoice(ChosenKey());
    return true;
}

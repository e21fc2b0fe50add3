#include "card/design/EnvelopePaperPanel.h"

#include <algorithm>

#include "uilib/units/LengthFields.h"
#include "card/design/PaperPanelProfile.h"
#include "card/design/PaperSettingCode.h"

namespace {

constexpr std::int32_t kEnvelopeSideways = 3, kEnvelopeSenderSide = 4;
// The position buttons in their group's order.
constexpr int kFlapButtons[] = {CEnvelopePaperPanel::kFlapSecond, CEnvelopePaperPanel::kFlapFirst,
                                CEnvelopePaperPanel::kFlapThird};

}  // namespace

void CEnvelopePaperPanel::CreateControls() {
    AddLine({AddStatic(L"封筒種類(&C)")});
    AddLine({AddList(kNameList)}, {}, 92);
    AddGroup(L"種別", kPaperEnvelopeSide, {6005, 6006}, {L"宛先(&D)", L"差出人(&S)"});
    AddGroup(L"方向", kPaperEnvelopeDirection, {6007, 6008, 6009}, {L"縦書き(&X)", L"横書き(&Y)", L"横置き(&P)"});
    AddGroup(L"郵便番号記入枠", kPaperEnvelopeDigits, {6010, 6011}, {L"5桁(&G)", L"7桁(&Z)"}, true, kDigitsTitle);
    AddLine({AddControl(L"BUTTON", L"フラップをつける(&L)", BS_AUTOCHECKBOX | WS_TABSTOP, kFlapCheck)});
    AddLine({AddStatic(L"長さ(&N)", kLengthTitle),
             AddControl(L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, kFlapLength, WS_EX_CLIENTEDGE),
             AddStatic(L"mm", kMillimetres), AddStatic(L"", kLimitText)},
            {56, 56, 28, 0}, 20, 16);
    AddLine({AddStatic(L"位置", kPositionTitle)}, {}, 18, 16);
    std::vector<HWND> buttons;
    for (int id : kFlapButtons)
        buttons.push_back(AddControl(L"BUTTON", L"", BS_AUTORADIOBUTTON | (id == kFlapSecond ? WS_GROUP | WS_TABSTOP : 0),
                                     id));
    AddLine(buttons, {}, 18, 28);
    AddSizeLine();
    AddSampleButton();
}

bool CEnvelopePaperPanel::Fill() {
    m_filling = true;
    m_papers = OfferedPapers();
    const std::vector<std::u16string> names = PaperNames(m_papers, u"封筒");
    FillList(Item(kNameList), names);
    m_filling = false;
    return !names.empty();
}

void CEnvelopePaperPanel::SelectPaper(int key) {
    const OfferedPaper* paper = OfferedPaperOf(m_papers, key);
    SelectText(Item(kNameList), paper ? paper->name : u"");
}

int CEnvelopePaperPanel::ChosenKey() const {
    std::u16string name = SelectedText(Item(kNameList));
    if (name.empty()) {
        const std::vector<std::u16string> names = PaperNames(m_papers, u"封筒");
        if (names.empty())
            return -1;
        name = names.front();
    }
    return FindOfferedPaper(m_papers, u"封筒", &name);
}

int CEnvelopePaperPanel::FlapIndex() const {
    for (int i = 0; i < 3; ++i)
        if (::SendMessageW(Item(kFlapButtons[i]), BM_GETCHECK, 0, 0) == BST_CHECKED)
            return i;
    return -1;
}

void CEnvelopePaperPanel::SetFlapIndex(int index) {
    for (int i = 0; i < 3; ++i)
        ::SendMessageW(Item(kFlapButtons[i]), BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CEnvelopePaperPanel::EnableLength(bool on) {
    for (int id : {kFlapLength, kLengthTitle, kLimitText, kMillimetres})
        ::EnableWindow(Item(id), on);
}

void CEnvelopePaperPanel::ShowFlap(const EnvelopeFlap& flap, const PcxDocumentData& paper) {
    const bool sideways = paper.documentDirection == kEnvelopeSideways;
    const bool senderSide = paper.senderMode == kEnvelopeSenderSide;
    const FlapCaptions captions = FlapButtonCaptions(sideways, senderSide);
    ::SetWindowTextW(Item(kFlapFirst), captions.first);
    ::SetWindowTextW(Item(kFlapSecond), captions.second);
    ::SetWindowTextW(Item(kFlapThird), captions.third ? captions.third : L"");
    ::ShowWindow(Item(kFlapThird), captions.third ? SW_SHOWNA : SW_HIDE);
    ::EnableWindow(Item(kFlapThird), captions.third != nullptr);
    const int index = FlapIndexOfPosition(flap.position, sideways, senderSide);
    SetFlapIndex(index);
    const std::int32_t width = paper.paperRect.right - paper.paperRect.left,
                       height = paper.paperRect.bottom - paper.paperRect.top;
    ::SetDlgItemTextW(Window(), kLimitText, FlapLimitText(FlapLengthLimit(width, height, index, sideways)).c_str());
    // A length typed as it stands is left alone: the user may still be typing
    // it, and a new text would put the caret back at its start.
    std::int32_t typed = 0;
    if (!m_flapLength.Read(Window(), kFlapLength, flap.length, typed) || typed != flap.length)
        ::SetDlgItemTextW(Window(), kFlapLength, m_flapLength.Text(flap.length).c_str());
    ::SendMessageW(Item(kFlapCheck), BM_SETCHECK, flap.on ? BST_CHECKED : BST_UNCHECKED, 0);
    EnableLength(flap.on);
}

void CEnvelopePaperPanel::ShowValues(PCXDOC document) {
    CPaperPanel::ShowValues(document);
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return;
    EnableGroup(kPaperEnvelopeDigits, IsPaperSettingOffered(document, kPaperEnvelopeDigits));
    EnvelopeFlap flap;
    if (ReadEnvelopeFlap(data->paperId, flap)) {
        m_filling = true;
        ShowFlap(flap, *data);
        m_filling = false;
    }
}

void CEnvelopePaperPanel::StopFlapTimer() {
    if (m_timerPending && Window())
        ::KillTimer(Window(), kFlapTimer);
    m_timerPending = false;
}

void CEnvelopePaperPanel::ApplyFlap() {
    StopFlapTimer();
    PCXDOC document = Document();
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    EnvelopeFlap flap;
    if (!data || !ReadEnvelopeFlap(data->paperId, flap))
        return;
    std::int32_t length = 0;
    if (m_flapLength.Read(Window(), kFlapLength, flap.length, length))
        flap.length = length;
    const int index = FlapIndex();
    flap.position = FlapPositionOfIndex(index < 0 ? 1 : index, data->documentDirection == kEnvelopeSideways,
                                        data->senderMode == kEnvelopeSenderSide);
    flap.on = ::SendMessageW(Item(kFlapCheck), BM_GETCHECK, 0, 0) == BST_CHECKED;
    const std::uint32_t code = ApplyEnvelopeFlap(document, flap);
    if (!code) {
        // The length as cut to the envelope.
        m_filling = true;
        ShowFlap(flap, *data);
        m_filling = false;
    }
    if (m_onChange)
        m_onChange(code);
}

void CEnvelopePaperPanel::ApplyRestoredExtras(PCXDOC) {
    if (!m_hasRemembered)
        return;
    m_hasRemembered = false;
    m_filling = true;
    ::SendMessageW(Item(kFlapCheck), BM_SETCHECK, m_remembered.on ? BST_CHECKED : BST_UNCHECKED, 0);
    EnableLength(m_remembered.on);
    ::SetDlgItemTextW(Window(), kFlapLength, m_flapLength.Text(m_remembered.length).c_str());
    // A third position on an upright card is its second.
    const bool third = ::IsWindowEnabled(Item(kFlapThird)) != 0;
    SetFlapIndex(m_remembered.index == 2 && !third ? 1 : m_remembered.index);
    m_filling = false;
    ApplyFlap();
}

bool CEnvelopePaperPanel::OnControl(int id, int notify, HWND) {
    switch (id) {
    case kNameList:
        if (notify != LBN_SELCHANGE)
            return false;
        if (m_onChoice)
            m_onChoice(ChosenKey());
        return true;
    case kFlapCheck:
        EnableLength(::SendMessageW(Item(kFlapCheck), BM_GETCHECK, 0, 0) == BST_CHECKED);
        ApplyFlap();
        return true;
    case kFlapFirst:
    case kFlapSecond:
    case kFlapThird:
        ApplyFlap();
        return true;
    case kFlapLength:
        if (notify != EN_CHANGE)
            return false;
        // One change on the card for a run of keystrokes.
        if (!m_timerPending && Window())
            m_timerPending = ::SetTimer(Window(), kFlapTimer, kFlapDelay, nullptr) != 0;
        return true;
    default: return false;
    }
}

void CEnvelopePaperPanel::OnTimer(UINT_PTR id) {
    if (id != kFlapTimer)
        return;
    // What is no length yet ("．", nothing) waits for the next keystroke.
    std::int32_t typed = 0;
    if (m_flapLength.Read(Window(), kFlapLength, 0, typed))
        ApplyFlap();
    else
        StopFlapTimer();
}

void CEnvelopePaperPanel::SaveExtras(CPaperPanelProfile& profile) const {
    std::int32_t length = 0;
    profile.SetValue(5, ::SendMessageW(Item(kFlapCheck), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
    if (m_flapLength.Read(Window(), kFlapLength, 0, length))
        profile.SetValue(6, length);
    if (const int index = FlapIndex(); index >= 0)
        profile.SetValue(7, index);
}

void CEnvelopePaperPanel::RestoreExtras(const CPaperPanelProfile& profile) {
    const int index = static_cast<int>(profile.Value(7));
    m_remembered = {profile.Value(5) != 0, std::max<std::int32_t>(profile.Value(6), 0),
                    index >= 0 && index <= 2 ? index : 1};
    m_hasRemembered = true;
}

#pragma once
// CEnvelopePaperPanel: the envelopes' page (封筒): the envelope, its side
// (宛先 or 差出人), direction and digits, and its flap: on or off, its
// length (cut to the envelope's side) and where it sits. A change of the
// length goes on the card half a second after the last keystroke.
#include "card/design/EnvelopeFlap.h"
#include "card/design/PaperPanel.h"
#include "uilib/units/LengthFields.h"

class CEnvelopePaperPanel : public CPaperPanel {
public:
    static constexpr int kNameList = 6060, kDigitsTitle = 6205, kFlapCheck = 6212, kFlapLength = 6226,
                         kLengthTitle = 6230, kPositionTitle = 6231, kLimitText = 6268, kMillimetres = 6270,
                         kFlapFirst = 6012, kFlapSecond = 6013, kFlapThird = 6014;
    static constexpr UINT_PTR kFlapTimer = 8;
    static constexpr UINT kFlapDelay = 500;

    CEnvelopePaperPanel() : CPaperPanel(2) {}

    bool Fill() override;
    void SelectPaper(int key) override;
    int ChosenKey() const override;
    void ShowValues(PCXDOC document) override;
    void ApplyRestoredExtras(PCXDOC document) override;
    // The position button checked, in the group's order (6013, 6012, 6014).
    int FlapIndex() const;
    // Puts the controls' flap on the card's envelope now (the timer's work).
    void ApplyFlap();

protected:
    void CreateControls() override;
    bool OnControl(int id, int notify, HWND control) override;
    void SaveExtras(CPaperPanelProfile& profile) const override;
    void RestoreExtras(const CPaperPanelProfile& profile) override;
    void OnTimer(UINT_PTR id) override;

private:
    void ShowFlap(const EnvelopeFlap& flap, const PcxDocumentData& paper);
    void SetFlapIndex(int index);
    void EnableLength(bool on);
    void StopFlapTimer();
    bool m_timerPending = false;
    // The flap's length, in millimetres only.
    CLengthFields m_flapLength{CLengthFields::MillimetresOnly()};
    // The flap the page remembered, put on after the paper on a first visit.
    struct Remembered {
        bool on = true;
        std::int32_t length = 0;
        int index = 1;
    };
    Remembered m_remembered;
    bool m_hasRemembered = false;
};

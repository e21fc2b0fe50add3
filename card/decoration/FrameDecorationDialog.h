#pragma once
// CFrameDecorationDialog (2156 "枠飾り"): the decoration of the selected
// frames. Every change goes into the working copy of the decoration model
// and, while プレビュー is checked, into every selected frame at once; OK
// keeps it and remembers it for new frames, Cancel brings the frames back.
#include <cstdint>
#include <memory>
#include <vector>

#include "card/LongDialogProfile.h"
#include "card/decoration/AnchoredLayout.h"
#include "card/decoration/DecorationDesignPage.h"
#include "card/decoration/DecorationProfiles.h"
#include "card/decoration/core/FrameDecorationModel.h"
#include "card/format/FormatDialog.h"

class CFrameDecorationDialog : public CFormatDialog {
public:
    static constexpr UINT kTemplateId = 2156;
    static constexpr int kPreviewBox = 9173, kMargins = 9519, kDecorateEmpty = 9641, kPageArea = 9527;
    static constexpr int kSeparator = 9640, kSizeGrip = 224;
    static constexpr int kTabButtons[5] = {6064, 6065, 6066, 6067, 6068};
    static constexpr std::uint32_t kFailed = 0x01010001;

    // initialTab: the offered tab shown first (2: the letter paper of a text
    // frame, the photo frame of a picture frame); the first when there are
    // fewer tabs.
    explicit CFrameDecorationDialog(PCXDOC document, int initialTab = 0);
    ~CFrameDecorationDialog() override;

    const decoration::CFrameDecorationModel& Model() const { return m_model; }

private:
    bool OnInit() override;
    void OnTab(int) override {}
    void OnPreview(bool on) override;
    void OnOk() override;
    void OnCancel() override;
    void OnDestroy() override;
    bool OnControl(int id, int code) override;
    // A page changed the working copy.
    void Changed();
    // Shows the page of the offered kind at index, in place of the one shown.
    void SelectTab(int index);
    void RefreshMarginButton();
    // The size grip, the least size and the size and place the dialog had last.
    void StartSizing();
    // Ctrl+Tab and Ctrl+Shift+Tab: the next or the previous tab, round.
    void StepTab(int by);
    static LRESULT CALLBACK KeyFilter(int code, WPARAM wParam, LPARAM lParam);

    PCXDOC m_document;
    CDecorationProfiles m_defaults;
    decoration::CFrameDecorationModel m_model;
    std::vector<int> m_kinds;  // the kinds of decoration the focused frame offers, in tab order
    std::unique_ptr<CFormatPage> m_page;
    int m_tab = 0;
    int m_initialTab = 0;
    CAnchoredLayout m_layout;
    HHOOK m_keyFilter = nullptr;
    CLongDialogProfile<5> m_profile{88};
};

#pragma once
// CLetterPaperDetailDialog (2239 "便せん - 詳細"): a line before the first
// text line, the lines' ends at the margins and the ruling's shift from its
// base position. Each change reaches the frames at once while the preview
// is on; Cancel puts the three back.
#include <functional>

#include "card/decoration/core/FrameDecorationModel.h"
#include "card/format/FormatDialog.h"

class CLetterPaperDetailDialog : public CFormatDialog {
public:
    static constexpr UINT kTemplateId = 2239;
    static constexpr int kTopLine = 9533, kAtMargins = 9560, kShift = 9614, kShiftMinimum = 9615, kShiftMaximum = 9616;

    CLetterPaperDetailDialog(decoration::CFrameDecorationModel& model, std::function<void()> changed);
    ~CLetterPaperDetailDialog() override;

private:
    bool OnInit() override;
    void OnTab(int) override {}
    void OnPreview(bool) override {}
    void OnOk() override;
    void OnCancel() override;
    bool OnControl(int id, int code) override;
    // The shift typed into the field; true when it changed.
    bool TakeShift();
    void ShowShift(bool withField);

    decoration::CFrameDecorationModel& m_model;
    std::function<void()> m_changed;
    bool m_savedAtMargins = false;
    bool m_savedTopLine = false;
    std::int32_t m_savedShift = 0;
};

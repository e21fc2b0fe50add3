#pragma once
// CPrefectureOmissionDialog: "都道府県名省略設定", where the prefecture is left
// out of the addressee's address: in a designated city, in any other city,
// or when it is the sender's prefecture. OK writes those three bits of the
// layout's prefecture word and leaves its other bits alone.
#include <cstdint>

#include "card/format/FormatDialog.h"

class CPrefectureOmissionDialog : public CFormatDialog {
public:
    static constexpr UINT kTemplateId = 2146;
    static constexpr int kBoxes[3] = {9461, 9463, 9464};
    static constexpr std::int32_t kBits[3] = {1, 2, 4};

    explicit CPrefectureOmissionDialog(std::int32_t& prefectureFlags)
        : CFormatDialog(kTemplateId, 0), m_flags(prefectureFlags) {}
    ~CPrefectureOmissionDialog() override { Close(); }

private:
    bool OnInit() override;
    void OnTab(int) override {}
    void OnPreview(bool) override {}
    void OnOk() override;
    void OnCancel() override { Finish(IDCANCEL); }

    std::int32_t& m_flags;
};

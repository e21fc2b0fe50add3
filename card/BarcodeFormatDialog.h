#pragma once
// CBarcodeFormatDialog (2193 "カスタマバーコードの書式"): the selected customer
// barcode's direction (縦 / 横) and print size (8.0-11.5 points). OK puts
// both into the frame, which takes the barcode's own size.
#include <cstdint>

#include "card/DraftDialog.h"
#include "layout/Pcx.h"

class CBarcodeFormatDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 2193;
    static constexpr int kVertical = 9555, kHorizontal = 9556, kSize = 9394;
    static constexpr INT_PTR kFailed = 3;
    static constexpr std::uint32_t kNotABarcode = 0x01010001;

    explicit CBarcodeFormatDialog(PCXDOC document) : CDraftDialog(kTemplateId), m_document(document) {}

    int Area() const { return m_area; }

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;

private:
    void OnOk();

    PCXDOC m_document;
    int m_area = -1;
};

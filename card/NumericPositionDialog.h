#pragma once
// CNumericPositionDialog (3052 "数値で指定"): the selected frame's position
// and size typed in millimetres or inches; OK applies all four at once as
// one undo step.
#include <cstdint>
#include <optional>

#include "card/DraftDialog.h"
#include "card/NumericPlacement.h"
#include "uilib/units/LengthFields.h"
#include "layout/Pcx.h"

class CNumericPositionDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 3052;
    static constexpr int kX = 5034, kY = 5033, kWidth = 5035, kHeight = 5036;
    // The unit buttons beside x, y, width and height.
    static constexpr int kUnitButtons[4] = {11176, 11175, 11177, 11178};
    static constexpr int kKeepRatio = 11161, kFrameOnly = 11162;
    static constexpr int kSizeGroup[3] = {11185, 11186, 11187};
    static constexpr std::uint32_t kOutOfRange = 0x0101141E, kNoAreaData = 0x01010001, kLayoutFailed = 0x0101000A;
    static constexpr INT_PTR kPendingError = 3;

    explicit CNumericPositionDialog(PCXDOC document) : CDraftDialog(kTemplateId), m_document(document) {}
    std::uint32_t PendingError() const { return m_pendingError; }

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;

private:
    void Fail(std::uint32_t code);
    void ShowValues();
    // The field's text taken; width and height follow the kept ratio.
    void TakeField(CNumericPlacement::Field field);
    void OnOk();
    bool ApplyToObject(const PcxRect& rect);

    PCXDOC m_document;
    int m_index = -1;
    int m_type = 0;
    bool Inches() const { return m_units.Unit() == kUnitInch; }

    CLengthFields m_units{CNumericPlacement::Format()};
    bool m_showing = false;
    PcxRect m_paper{};
    std::optional<CNumericPlacement> m_placement;
    std::uint32_t m_pendingError = 0;
};

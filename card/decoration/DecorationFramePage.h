#pragma once
// CDecorationFramePage (2157): the decoration's shape, corner, balloon tail,
// outline, line, fill and shadow, written into the working frame of the
// decoration model as they are chosen.
#include <functional>

#include "card/decoration/core/FrameDecorationModel.h"
#include "card/format/FormatPage.h"
#include "controls/color/ColorSelectEvents.h"

class CDecorationFramePage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2157;
    static constexpr int kOn = 9172, kShapeLabel = 9015, kShape = 9483, kCornerGroup = 9018;
    static constexpr int kCorners[3] = {9095, 9096, 9097};
    static constexpr int kBalloonGroup = 9021, kSideLabel = 9040, kSide = 9274, kDirectionLabel = 9042, kDirection = 9276;
    static constexpr int kOutline = 9273, kLineGroup = 9090, kStyleLabel = 9016, kStyle = 9092;
    static constexpr int kColourLabel = 9024, kLineColour = 9093, kThicknessLabel = 9026, kThickness = 9094;
    static constexpr int kFill = 9171, kFillColour = 9104, kShadow = 9170, kShadowColour = 9101, kFollow = 9402;

    // changed: after each change, to apply it (while the preview is on) and
    // refresh what depends on it.
    CDecorationFramePage(decoration::CFrameDecorationModel& model, std::function<void()> changed);
    void Refresh() override;

    // The list entry of a tail side (上 下 左 右) and back.
    static int SideOfEntry(int entry);
    static int EntryOfSide(int side);

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    void OnDestroy() override { m_colours.Release(); }
    void TakeColour(int id, long colour);
    void FillDirections();
    void Changed();

    decoration::CFrameDecorationModel& m_model;
    std::function<void()> m_changed;
    CColorSelectEvents m_colours;
    bool m_showing = false;
};

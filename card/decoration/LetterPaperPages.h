#pragma once
// The letter paper of a text frame: CLetterPaperDesignPage (2161) chooses
// none or ruled lines, CLetterPaperLinePage (2181) the lines' style and colour.
#include <functional>
#include <memory>

#include "card/decoration/AnchoredLayout.h"
#include "card/decoration/ColorGridEvents.h"
#include "card/decoration/DesignPicturePage.h"
#include "card/decoration/ImageSourcePage.h"
#include "card/decoration/core/FrameDecorationModel.h"
#include "card/format/FormatPage.h"

class CLetterPaperLinePage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2181;
    static constexpr int kStyles = 9536, kGrid = 6033, kStyleCount = 15;

    CLetterPaperLinePage(decoration::CFrameDecorationModel& model, std::function<void()> changed);
    void Refresh() override {}

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    void OnDestroy() override { m_grid.Release(); }
    // The style and the grid's colour into the working letter paper.
    void Take(bool chosen);

    decoration::CFrameDecorationModel& m_model;
    std::function<void()> m_changed;
    CColorGridEvents m_grid;
    CAnchoredLayout m_layout;
};

// CLetterPaperDesignPage (2161): none, a picture line or ruled lines, the
// picture line's thickness, the gap between text lines and the details.
class CLetterPaperDesignPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2161;
    static constexpr int kNone = 6027, kPicture = 6028, kLines = 6029, kDetailArea = 9527;
    static constexpr int kThickness = 9610, kGap = 9609, kDetails = 9613;

    CLetterPaperDesignPage(decoration::CFrameDecorationModel& model, std::function<void()> changed);
    void Refresh() override;
    // The lengths typed and not yet left (OK pressed in a field).
    void TakeFields();

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    // The page of an option (0 none, 1 picture, 2 lines); it stores nothing
    // until the user picks something on it.
    void ShowTab(int tab);
    // Both lengths with the ranges the frame allows now.
    void SetRanges(bool withFields);
    bool TakeThickness();
    bool TakeGap();

    decoration::CFrameDecorationModel& m_model;
    std::function<void()> m_changed;
    int m_tab = 0;
    std::unique_ptr<CImageSourcePage> m_picture;
    std::unique_ptr<CLetterPaperLinePage> m_lines;
    std::unique_ptr<CDesignPicturePage> m_none;
    CAnchoredLayout m_layout;
};

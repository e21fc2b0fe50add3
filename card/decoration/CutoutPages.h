#pragma once
// The cutout of a picture frame: CCutoutDesignPage (2160) chooses none, along
// the picture's outline, or a mask; CCutoutMaskPage (2202) lists the masks
// of the library folder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "card/decoration/AnchoredLayout.h"
#include "card/decoration/DesignPicturePage.h"
#include "card/decoration/core/CutoutMasks.h"
#include "card/decoration/core/FrameDecorationModel.h"
#include "card/format/FormatPage.h"

class CCutoutMaskPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2202;
    static constexpr int kMasks = 9262;

    CCutoutMaskPage(decoration::CFrameDecorationModel& model, std::function<void()> changed);
    void Refresh() override {}

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;

    decoration::CFrameDecorationModel& m_model;
    std::function<void()> m_changed;
    std::vector<std::wstring> m_paths;  // by list entry
    CAnchoredLayout m_layout;
};

class CCutoutDesignPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2160;
    static constexpr int kNone = 6027, kOutline = 6028, kMask = 6029, kDetailArea = 9527;

    CCutoutDesignPage(decoration::CFrameDecorationModel& model, std::function<void()> changed);
    void Refresh() override;

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    void SetKind(int kind);

    decoration::CFrameDecorationModel& m_model;
    std::function<void()> m_changed;
    std::unique_ptr<CCutoutMaskPage> m_masks;
    std::unique_ptr<CDesignPicturePage> m_picture;  // no cutout, or along the outline
    CAnchoredLayout m_layout;
};

// The library folder of the masks, with its trailing backslash.
std::wstring MaskLibraryFolder();

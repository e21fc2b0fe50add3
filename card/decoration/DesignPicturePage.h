#pragma once
// CDesignPicturePage: a variant of the decoration dialog with nothing to
// set (no decoration, no background, no letter paper, no photo frame, no
// cutout or a cutout along the outline) shows a picture of how the frame
// then looks. Templates 2198, 2165, 2179, 2182, 2200 and 2201, each with the
// picture label 6201; the bitmaps are drawn by
// resources/bitmaps/decoration_pictures.py.
#include <windows.h>

#include <memory>

#include "card/format/FormatPage.h"

class CDesignPicturePage : public CFormatPage {
public:
    static constexpr int kPicture = 6201;
    struct Kind {
        UINT templateId, bitmapId;
    };
    static constexpr Kind kNoDecoration{2198, 2224}, kNoBackground{2165, 2229}, kNoLetterPaper{2179, 2233},
        kNoPhotoFrame{2182, 2236}, kNoCutout{2200, 2240}, kOutlineCutout{2201, 2240};

    explicit CDesignPicturePage(Kind kind) : CFormatPage(kind.templateId), m_bitmapId(kind.bitmapId) {}
    ~CDesignPicturePage() override;
    void Refresh() override {}

private:
    void OnInit() override;
    void OnCommand(int, int) override {}

    UINT m_bitmapId;
    HBITMAP m_bitmap = nullptr;
};

// The picture of kind shown over the parent's placeholder control while
// shown is true; dropped otherwise.
void ShowPicture(std::unique_ptr<CDesignPicturePage>& page, bool shown, CDesignPicturePage::Kind kind, HWND parent,
                 int placeholder);

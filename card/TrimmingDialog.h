#pragma once
// CTrimmingDialog (2246 "トリミング"): the user drags a crop rectangle over
// the picture of a picture frame; OK makes the frame show that part, the
// frame keeping its area when the crop kept its shape and the picture its
// scale on the card otherwise. Cancel puts the first view back.
#include <cstdint>
#include <memory>

#include "card/DraftDialog.h"
#include "card/PictureViewport.h"
#include "card/core/TrimGeometry.h"
#include "card/TrimPicture.h"
#include "card/TrimView.h"
#include "layout/Pcx.h"

class CTrimmingDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 2246;
    static constexpr int kOriginalRatio = 9647, kWholeImage = 9648, kZoomIn = 7, kZoomOut = 8, kPlaceholder = 9654,
                         kLargest = 9646, kUp = 9649, kDown = 9650, kLeft = 9651, kRight = 9652, kZoomLink = 9656,
                         kZoomEdit = 9032;
    static constexpr INT_PTR kPendingError = 3;

    // area -1: the selected frame. picture: the frame's picture as shown.
    CTrimmingDialog(PCXDOC document, int area, const TrimPicture& picture, bool newPicture);
    ~CTrimmingDialog() override;

    std::uint32_t PendingError() const { return m_pendingError; }
    CTrimView* View() const { return m_view.get(); }
    int DisplayZoom() const { return m_zoom; }
    TrimZoomRange ZoomLimits() const { return m_limits; }
    TrimRatios Stretch() const { return m_stretch; }
    bool KeepsOriginalRatio() const { return m_keepOriginal; }
    const PcxRect& OpeningCrop() const { return m_opening; }
    bool FrameShowsMargins() const { return m_outside; }

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;
    void OnSize(int width, int height) override;
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Fail(std::uint32_t code);
    TrimRatios ShownRatios() const;
    int FittingZoom(const TrimRatios& ratios) const;
    void ApplyDisplayZoom(int zoom, const TrimRatios& ratios);
    void UpdateRatioButton();
    void RefreshArrows(int flags);
    void EnableZoomButtons();
    // The crop to the frame; false when the engine refused.
    bool ApplyTrimming();
    void SaveProfile();
    void Close(INT_PTR result);

    struct Anchor {
        int id;
        int kind;  // 2 right, 8 bottom, 10 both, 20 stretched
        RECT start;
    };

    PCXDOC m_document;
    int m_area;
    const TrimPicture& m_picture;
    bool m_newPicture;
    PictureGeometry m_geometry{};
    PcxRect m_frame{};
    PcxRect m_opening{};
    TrimRatios m_stretch;
    TrimRatios m_display;
    TrimZoomRange m_limits;
    int m_zoom = 100;
    bool m_keepOriginal = true;
    bool m_wholeImage = false;
    bool m_zoomLink = false;
    bool m_outside = false;
    std::unique_ptr<CTrimView> m_view;
    Anchor m_anchors[19]{};
    int m_anchorCount = 0;
    SIZE m_startClient{};
    std::uint32_t m_pendingError = 0;
};

// 書式 > トリミング: the dialog over the given frame (document null: the
// active card; area -1: the selected frame) in one undo step; Cancel leaves
// the card and its saved state as they were. Messages are shown here.
INT_PTR RunTrimmingDialog(bool newPicture, PCXDOC document, int area, HWND owner);

#pragma once
// CPictureGridPage: a tab page of the picture screen that shows pictures as
// a grid of thumbnails (the samples, the favourites). A click on the current
// thumbnail, a double-click or Enter puts its picture on the card: a new
// picture frame, or the picture of the selected picture frames. + and -
// change the thumbnail size; the auto review puts one picture after another
// into the selected frames at the screen's speed.
#include <windows.h>

#include <string>

#include "card/design/ThumbnailGridLayout.h"
#include "card/message/samples/ThumbnailReview.h"
#include "services/panes/W2Dialog.h"

class CIllustPanel;
class CQNImageList;

class CPictureGridPage : public CW2Dialog {
public:
    struct Ids {
        int grid, larger, smaller, review, speed;
    };
    static constexpr UINT kReviewTimer = 224;
    static constexpr std::uint32_t kNoPictureFrame = 0x0F8011D5;

    CPictureGridPage(UINT templateId, CIllustPanel& owner, int pageKind, Ids ids, ThumbnailGridRule rule);
    ~CPictureGridPage() override;

    CQNImageList* Grid() const;
    // The current thumbnail's picture file; empty when there is none.
    virtual std::wstring CurrentFile() = 0;
    // 1: an ordinary file the user chose; 0: a sample of a library.
    virtual int Whereabouts() const { return 1; }
    // The current picture on the card: into the selected picture frames, or
    // as a new frame when none is selected. False when nothing changed.
    bool ApplyCurrent(bool fromReview);
    void OnReviewButton();
    void StopReview();
    void OnReviewTick();
    bool IsReviewRunning() const { return m_reviewer.IsRunning(); }
    int SizeIndex() const { return m_sizer.SizeIndex(); }
    void StepSize(int step);
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override { StopReview(); }
    // The page's controls after a change of its size (dx, dy from the template's).
    virtual void LayOut(int dx, int dy) = 0;
    // Buttons that follow the list and the thumbnail size.
    virtual void UpdateControls();
    void LayoutGrid();
    // The grid's first item current without a sound.
    void SelectFirst();
    void Sound(int id) const;
    int TabIndex() const;
    // A control's place in the page as the template put it.
    RECT ChildRect(int id) const;
    // A control moved by x, y from where the template put it and grown by w, h.
    void MoveChild(int id, const RECT& from, int x, int y, int w, int h) const;

    CIllustPanel& m_owner;
    const int m_pageKind;
    const Ids m_ids;
    SIZE m_initial{};

private:
    void ShowSpeedMenu();

    CThumbnailGridSizer m_sizer;
    CThumbnailReview m_reviewer;
};

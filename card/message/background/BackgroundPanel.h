#pragma once
// CBackgroundPanel (507): the message side's background screen. Four kind
// buttons (none, picture, gradation, colour) show a page each; a pick on a
// page becomes the card's background at once, one undo step. Below the
// pages the size rule (printable area or whole paper) and, for a repeated
// picture, the size of one tile in percent.
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "controls/color/core/Gradation.h"
#include "layout/Pcx.h"
#include "services/panes/AnimatedPicture.h"
#include "services/panes/W2Dialog.h"

class CBackgroundCopy;
class CBackgroundPage;
class CBackgroundSampleTreePanel;
class CColorPanel;
class CGradationPanel;
class CBackgroundTabsPanel;

class CBackgroundPanel : public CW2Dialog {
public:
    static constexpr UINT kTemplateId = 507;
    enum : int {
        kTitle = 6175, kHelp = 6177, kClose = 6178, kSeparator = 6196, kNoneButton = 6027, kPictureButton = 6028,
        kGradationButton = 6029, kColourButton = 6030, kSizeLabel = 6035, kSizeRule = 6034, kPatternLabel = 6204,
        kPatternSize = 6306, kPercentLabel = 6203, kLarger = 6307, kSmaller = 6308, kAnimation = 6277,
    };
    // The title row's animation, in the install folder.
    static constexpr const wchar_t* kAnimationFile = L"hgkcn05.tbl";
    static constexpr UINT_PTR kPatternTimer = 454519;
    static constexpr UINT kPatternDelay = 600;
    static constexpr DWORD kOutOfMemory = 0x0F80000A;
    static constexpr DWORD kFileMissing = 0x0F8007D8;

    CBackgroundPanel();
    ~CBackgroundPanel() override;

    // One background change of the active card (kind as the record has
    // it); the pages call it when the user picks something. A change the
    // engine refuses is shown and the card falls back to no background,
    // once. False when nothing new was set.
    bool ApplyBackground(int kind);
    // The page of a kind button (0-3), made on first use.
    void ShowPage(int index);
    int CurrentPage() const { return m_currentPage; }
    void SetCurrentPage(int index) { m_currentPage = index; }
    // The size controls from the card's background.
    void UpdateControls();
    // The host after it set the current page: the page and the size rule
    // follow the card.
    void RefreshFromDocument();
    // The gradation and colour pages take the palette chosen meanwhile.
    void OnColourPaletteChanged();
    // The gradation page takes the patterns the pattern dialog changed.
    void OnGradationListChanged(const qn::color::CxqnGradationTable& list);
    // The pattern size typed, chosen or stepped; 0 reads the field.
    void SetPatternSize(int value);
    // A size typed into the field and not taken yet is taken now, before the
    // field shows the card's size again or a button changes it.
    void TakeTypedPatternSize();

    CColorPanel* ColourPage() const;
    CGradationPanel* GradationPage() const;
    CBackgroundTabsPanel* PicturePage() const;
    HWND PageWindow(int index) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Fills the record for kind from the pages; false when the page has
    // nothing to give (message shown where there is one).
    bool FillRecord(int kind, PcxDocBackground& record, bool& newPicture);
    bool FillPictureRecord(PCXDOC document, CBackgroundCopy& copy, bool& newPicture);
    bool FillSampleRecord(CBackgroundSampleTreePanel* samples, CBackgroundCopy& copy, bool& newPicture);
    bool SetRecord(PCXDOC document, const PcxDocBackground& record);
    void OnKindButton(int id);
    void OnSizeRuleChange();
    void SizePage(int index);
    void OnSized(int width, int height);
    int DocumentPatternSize() const;
    const PcxDocBackground* DocumentBackground() const;

    void StartAnimation();

    CAnimatedPicture m_animation;
    std::array<std::unique_ptr<CBackgroundPage>, 4> m_pages;
    int m_currentPage = 1;
    bool m_sizeOnly = false;
    int m_patternSize = 100;
    bool m_patternChanging = false;
    bool m_patternTyped = false;
    bool m_fallingBack = false;
    SIZE m_initialClient{};
    RECT m_helpRect{}, m_closeRect{}, m_separatorRect{};
    std::array<RECT, 7> m_bottomRects{};
};

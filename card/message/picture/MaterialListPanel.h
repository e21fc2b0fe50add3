#pragma once
// CMaterialListPanel (667): the picture screen's favourites page, every
// picture file of the user's favourites folder as a thumbnail. The sample
// page copies samples into that folder; here they are chosen or deleted.
#include <string>

#include "card/message/picture/PictureGridPage.h"

class CMaterialListPanel : public CPictureGridPage {
public:
    static constexpr UINT kTemplateId = 667;
    enum : int { kLabel = 6323, kGrid = 6324, kLarger = 6325, kSmaller = 6326, kReview = 7004, kSpeed = 7037,
                 kDelete = 7038 };
    static constexpr std::uint32_t kAskDelete = 0x0F8011D9;
    static constexpr std::uint32_t kDeleteFailed = 0x0F8011DD;

    explicit CMaterialListPanel(CIllustPanel& owner);

    // The favourites folder, ending in a backslash, made when missing;
    // false when there is none.
    static bool GetFavoritesFolder(std::wstring& folder);
    // The list again from the folder, the first picture current.
    void ReloadList();
    std::wstring CurrentFile() override;
    // The current picture deleted from the folder after the user agrees.
    void DeleteCurrent();
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void LayOut(int dx, int dy) override;
    void UpdateControls() override;

private:
    RECT m_gridRect{}, m_largerRect{}, m_smallerRect{};
    RECT m_bottomRects[3]{};
};

#pragma once
// CBothSidesPreview: what the card window shows in place of the sheet while
// the print panel is set to print both sides: the front and the back
// document chosen there, each as the card will print for the current
// record, side by side under a caption that names the sheet. The pictures
// are the engine's own card images, written to the user's preview folder
// ("omote.tmp", "ura.tmp") and drawn scaled into the pane.
#include <windows.h>

#include <array>
#include <filesystem>
#include <string>

#include "card/PictureDib.h"

class CCardDocument;

class CBothSidesPreview {
public:
    enum : int {
        kTitle = 6341, kFrontCaption = 6337, kBackCaption = 6338, kFrontPicture = 6340, kBackPicture = 6040,
    };
    // The engine's picture format (PNG) and size (percent) of the images.
    static constexpr int kImageFormat = 5, kImagePercent = 200;

    CBothSidesPreview() = default;
    CBothSidesPreview(const CBothSidesPreview&) = delete;
    CBothSidesPreview& operator=(const CBothSidesPreview&) = delete;

    // The controls, hidden, as children of parent.
    bool Create(HWND parent);
    void Show(bool show);
    bool IsShown() const { return m_shown; }
    void Place(const RECT& area);
    // Caption and picture of a side (0 front, 1 back): the sheet chosen
    // (its place among the side's sheets; beyond the last, the first), none
    // when the side has no sheet.
    void RefreshSide(const CCardDocument& cards, int side, int chosen);
    // The owner-drawn pictures; false for another control.
    bool Draw(const DRAWITEMSTRUCT& item) const;
    HWND Item(int id) const { return m_parent ? ::GetDlgItem(m_parent, id) : nullptr; }
    // The image drawn for a side; empty when none.
    const CPictureDib& Picture(int side) const { return m_pictures[static_cast<std::size_t>(side)]; }

private:
    HWND m_parent = nullptr;
    bool m_shown = false;
    std::array<CPictureDib, 2> m_pictures;
};

// The caption of a side: "おもて面：" or "うら面：" and the sheet's circled
// number and name, or "<設定なし>" without a sheet (position -1).
std::wstring BothSidesPreviewCaption(int side, int position, const std::wstring& name);
// The sheet a side shows: the chosen place, the first when it lies beyond
// the last sheet, -1 when the side has none.
int BothSidesPreviewSheet(int chosen, int sheetCount);

// The per-user folder of the preview images; empty when it cannot be had
// (made when create is set).
std::filesystem::path GetPreviewFolder(bool create);
// The preview image of a side in that folder.
std::filesystem::path PreviewImagePath(const std::filesystem::path& folder, int side);
// Writes the side's chosen sheet as the preview image; false (and an empty
// path) when it cannot.
bool RenderSidePreview(const CCardDocument& cards, int side, int sheet, std::filesystem::path& out);
// Removes both preview images left in the folder.
void DeletePreviewImages();
// True when the file is gone or was not there; a read-only file is made
// writable and deleted.
bool DeleteFileForced(const std::filesystem::path& path);

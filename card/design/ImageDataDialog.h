#pragma once
// CImageDataDialog: "画像データの表示・設定" (template 3509) shows the picture
// file the current address record names (item 45): its path, shortened to
// the field, and the picture, scaled down to the room when larger. "設定"
// chooses another picture with the image file chooser, "設定解除" clears the
// item. The window's rectangle comes back from profile 75.
#include <windows.h>

#include <string>

#include "card/PictureDib.h"

class CImageDataDialog {
public:
    static constexpr UINT kTemplate = 3509;
    static constexpr int kPicture = 12047;
    static constexpr int kPathLabel = 12049;
    static constexpr int kPath = 12051;
    static constexpr int kChoose = 12053;
    static constexpr int kClear = 12014;
    static constexpr int kFrame = 12055;
    static constexpr int kHelp = 9;
    static constexpr int kPictureItem = 45;

    explicit CImageDataDialog(HWND parent);
    INT_PTR Run();
    HWND Window() const { return dialog_; }
    // The picture's shown size (tests).
    SIZE ShownPictureSize() const;

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit();
    void ShowImageData();
    void ShowPath();
    void FitPicture();
    void OnSize(int width, int height);
    void OnChoose();
    void OnClear();
    void DrawPicture(const DRAWITEMSTRUCT& item) const;
    void SaveProfile();

    HWND parent_;
    HWND dialog_ = nullptr;
    CPictureDib picture_;
    std::wstring path_;
    SIZE room_{};      // the picture control's full size
    SIZE client_{};    // the client size the controls are placed for
    SIZE minimum_{};
    bool open_ = false;
};

// Where the record picture commands (the image data command and its
// dialog) find the picture of the current record.
std::wstring CurrentRecordPicturePath();
// Writes item 45 of the current record (empty clears it); false when the
// book refused it.
bool WriteCurrentRecordPicturePath(const std::wstring& path);

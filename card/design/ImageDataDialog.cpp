/*
 * Shows the picture named by the current record in a resizable dialog and lets the user replace or
 * clear it. OnInit, OnChoose and OnClear all end up in ShowImageData, which reads the path back
 * from the record, so the dialog shows what the record holds and not what was asked for. Choices
 * are written at once, and closing saves only the window's rectangle. room_ is the space the
 * picture may fill and client_ the size the controls are laid out for; OnSize must move both
 * together.
 */
#include "card/design/ImageDataDialog.h"

#include <shlwapi.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "services/pictures/PictureFit.h"
#include "services/records/RecordItems.h"
#include "services/settings/DialogProfile.h"
#include "card/PictureLoading.h"
#include "card/design/ImageFileChooserDialog.h"
#include "card/design/PhotoBrowserTabs.h"
#include "uilib/base/ResourceChain.h"
#include "uilib/dialog/DialogObject.h"
#include "framework/FwDialog.h"

namespace {

// Profile 75: the window's left, right, top and bottom (-1 none).
class CImageDataProfile : public CDialogProfile {
public:
    // Load runs in the constructor's body, when edges already has its -1 defaults and virtual
    // calls reach this class's ExchangeItem.
    CImageDataProfile() : CDialogProfile(75) { Load(kExchangeLoad); }
    std::int32_t edges[4] = {-1, -1, -1, -1};
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override
    {
        // Items count from 1 and the array from 0: item 3 is edges[2], the top. Other items are
        // ignored.
        if (item >= 1 && item <= 4 && kind == kItemInt)
            ExchangeInt(item, edges[item - 1], kind, mode);
    }
};

SIZE ClientSizeOf(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return {rect.right, rect.bottom};
}

// Changes the size only and keeps the top left corner; negative amounts shrink the control.
void GrowDialogControl(HWND dialog, int id, int dx, int dy)
{
    HWND control = GetDlgItem(dialog, id);
    RECT rect{};
    GetWindowRect(control, &rect);
    SetWindowPos(control, nullptr, 0, 0, rect.right - rect.left + dx, rect.bottom - rect.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

class CImageDataWait {
public:
    // SetCursor returns the cursor it replaces, which the destructor puts back. Copying is barred
    // because each copy would restore it again.
    CImageDataWait() : m_old(SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)))) {}  // IDC_WAIT
    ~CImageDataWait() { SetCursor(m_old); }
    CImageDataWait(const CImageDataWait&) = delete;
    CImageDataWait& operator=(const CImageDataWait&) = delete;

private:
    HCURSOR m_old;
};

}  // namespace

std::wstring CurrentRecordPicturePath()
{
    // wchar_t has 16 bits on Windows, so the text is copied unit by unit without conversion.
    const std::u16string text = GetRecordItemText(GetCurrentRecordId(), CImageDataDialog::kPictureItem);
    return std::wstring(text.begin(), text.end());
}

bool WriteCurrentRecordPicturePath(const std::wstring& path)
{
    const std::u16string text(path.begin(), path.end());
    return WriteRecordItem(GetCurrentRecordId(), CImageDataDialog::kPictureItem, text, kOriginNone) > 0;
}

CImageDataDialog::CImageDataDialog(HWND parent) : parent_(parent) {}

INT_PTR CImageDataDialog::Run() { return RunDialogObject(kTemplate, parent_, DialogProc, this); }

SIZE CImageDataDialog::ShownPictureSize() const
{
    return dialog_ ? ClientSizeOf(GetDlgItem(dialog_, kPicture)) : SIZE{};
}

INT_PTR CALLBACK CImageDataDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = DialogObject<CImageDataDialog>(dialog, message, lParam);
    if (!self)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        CFwDialogPlacement placement(dialog);
        self->dialog_ = dialog;
        self->OnInit();
        // Not the read-only path: it would show all selected.
        SetFocus(GetDlgItem(dialog, kChoose));
        return FALSE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kChoose:
            self->OnChoose();
            return TRUE;
        case kClear:
            self->OnClear();
            return TRUE;
        case IDOK:
        // Both buttons return IDCANCEL: a choice is already in the record, so there is nothing
        // left to confirm.
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_DRAWITEM:
        if (wParam == static_cast<WPARAM>(kPicture)) {
            self->DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return FALSE;
    case WM_GETMINMAXINFO:
        // minimum_ is zero until OnInit has measured the window, and until then no limit is set.
        if (self->minimum_.cx) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {self->minimum_.cx, self->minimum_.cy};
        }
        return TRUE;
    case WM_SIZE:
        // A minimized window reports a client size of 0 by 0, which would shrink the controls and
        // room_ to match.
        if (wParam != SIZE_MINIMIZED)
            self->OnSize(LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_DESTROY:
        // The window still exists during WM_DESTROY, so its rectangle can be read; SaveProfile
        // needs dialog_, which is cleared only afterwards.
        self->SaveProfile();
        self->dialog_ = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

void CImageDataDialog::OnInit()
{
    // Both sizes are taken before ShowImageData, because FitPicture shrinks the picture control
    // and its full size could no longer be read from it.
    room_ = ClientSizeOf(GetDlgItem(dialog_, kPicture));
    client_ = ClientSizeOf(dialog_);
    ShowImageData();
    RECT window{};
    GetWindowRect(dialog_, &window);
    // The size the template gives is the smallest allowed, so it is measured before the stored
    // rectangle is applied.
    minimum_ = {window.right - window.left, window.bottom - window.top};
    const CImageDataProfile profile;
    const auto& e = profile.edges;  // left, right, top, bottom
    // The -1 defaults fail this test and leave the dialog where the template put it. Stored edges
    // 1800 and 2400 on a work area 1920 wide give a width of 600, if the minimum is no larger, and
    // a left edge moved back to 1320.
    if (e[0] > 0 && e[1] > 0 && e[2] > 0 && e[3] > 0 && e[1] > e[0] && e[3] > e[2]) {
        RECT screen{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
        const int width = std::min<int>(std::max<int>(e[1] - e[0], minimum_.cx), screen.right - screen.left);
        const int height = std::min<int>(std::max<int>(e[3] - e[2], minimum_.cy), screen.bottom - screen.top);
        const int left = std::clamp<int>(e[0], screen.left, std::max<int>(screen.left, screen.right - width));
        const int top = std::clamp<int>(e[2], screen.top, std::max<int>(screen.top, screen.bottom - height));
        SetWindowPos(dialog_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(GetDlgItem(dialog_, kPicture), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    open_ = true;
}

void CImageDataDialog::ShowImageData()
{
    CImageDataWait wait;
    path_ = CurrentRecordPicturePath();
    ShowPath();
    std::error_code error;
    // The old picture goes first, so an empty path or a missing file leaves none and the control
    // is painted blank. The error_code form of is_regular_file does not throw on a bad path.
    picture_.Reset();
    if (!path_.empty() && std::filesystem::is_regular_file(path_, error))
        picture_ = LoadPictureFile(path_, GetSysColor(COLOR_BTNFACE));
    FitPicture();
}

void CImageDataDialog::ShowPath()
{
    // The field shows as much of the path as fits, the file name kept.
    HWND edit = GetDlgItem(dialog_, kPath);
    std::vector<wchar_t> shown(path_.begin(), path_.end());
    // PathCompactPathW works in place and expects a buffer of MAX_PATH, 260 characters. A path of
    // 20 is padded to 260 and shortened; one of 300 needs 301 with its terminator, skips the call
    // and is set whole.
    shown.resize(std::max<std::size_t>(shown.size() + 1, MAX_PATH), L'\0');
    if (HDC dc = GetDC(edit)) {
        // The edit's own font is selected so that the width is measured as the text will be drawn.
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
        const SIZE room = ClientSizeOf(edit);
        if (shown.size() <= MAX_PATH)
            PathCompactPathW(dc, shown.data(), static_cast<UINT>(std::max<LONG>(room.cx - 4, 8)));
        SelectObject(dc, old);
        ReleaseDC(edit, dc);
    }
    SetWindowTextW(edit, shown.data());
}

void CImageDataDialog::FitPicture()
{
    HWND control = GetDlgItem(dialog_, kPicture);
    // A picture larger than the room is scaled down keeping its proportions;
    // a smaller one is shown at its own size.
    const ::PictureSize size = picture_ ? FitPictureInBox(room_.cx, room_.cy, picture_.Width(), picture_.Height())
                                        : ::PictureSize{room_.cx, room_.cy};
    SetWindowPos(control, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The whole dialog is repainted because a smaller control uncovers ground where the last
    // picture stood.
    InvalidateRect(dialog_, nullptr, TRUE);
}

// The memory block is a packed DIB: header, colour table and pixels in one piece, so the pixels
// start at an offset from the header. The picture is stretched over the control, whose proportions
// FitPicture has already set. Each successful lock is paired with the unlock at the end.
void CImageDataDialog::DrawPicture(const DRAWITEMSTRUCT& item) const
{
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    if (!picture_)
        return;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(picture_.Get()));
    if (!header)
        return;
    SetStretchBltMode(item.hDC, HALFTONE);
    const auto* bits = reinterpret_cast<const BYTE*>(header) + PackedDibBitsOffset(*header);
    StretchDIBits(item.hDC, 0, 0, item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top, 0, 0,
                  header->biWidth, picture_.Height(), bits, reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS,
                  SRCCOPY);
    GlobalUnlock(picture_.Get());
}

void CImageDataDialog::OnSize(int width, int height)
{
    // A WM_SIZE that comes before OnInit has no layout to start from.
    if (!client_.cx)
        return;
    // Controls move by the difference from the last size, so client_ must be brought up to date
    // each time. From 400 by 300 to 450 by 320, the frame grows by 50 and 20, the path widens by
    // 50 and the buttons move right by 50.
    const int dx = width - client_.cx, dy = height - client_.cy;
    client_ = {width, height};
    if (!dx && !dy)
        return;
    // The picture's room and the frame grow; the path field widens; the
    // buttons keep their place at the right and the bottom.
    SetWindowPos(GetDlgItem(dialog_, kPicture), nullptr, 0, 0, room_.cx, room_.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The control was first set back to the old full room, as FitPicture may have shrunk it.
    // Growing it below by the same amounts then makes it match the new room_.
    room_ = {room_.cx + dx, room_.cy + dy};
    GrowDialogControl(dialog_, kFrame, dx, dy);
    GrowDialogControl(dialog_, kPicture, dx, dy);
    GrowDialogControl(dialog_, kPath, dx, 0);
    for (int id : {kChoose, kClear, IDCANCEL, kHelp})
        MoveDialogControlBy(dialog_, GetDlgItem(dialog_, id), dx, 0);
    if (open_) {
        ShowPath();
        FitPicture();
    }
}

void CImageDataDialog::OnChoose()
{
    CImageFileChooserDialog chooser(dialog_);
    chooser.SetTitle(L"画像データの設定");
    {
        CImageDataWait wait;
        if (chooser.Run() != IDOK)
            return;
    }
    // The result is not needed here: if the write is refused, ShowImageData reads the record again
    // and shows the picture it still names.
    WriteCurrentRecordPicturePath(chooser.Result());
    ShowImageData();
}

void CImageDataDialog::OnClear()
{
    WriteCurrentRecordPicturePath(std::wstring());
    ShowImageData();
}

void CImageDataDialog::SaveProfile()
{
    CImageDataProfile profile;
    RECT window{};
    // A minimized window's rectangle is not its normal place, so the stored one is kept.
    if (IsIconic(dialog_) || !GetWindowRect(dialog_, &window))
        return;
    // The order is left, right, top, bottom, unlike a RECT, and must match the one OnInit reads.
    profile.edges[0] = window.left;
    profile.edges[1] = window.right;
    profile.edges[2] = window.top;
    profile.edges[3] = window.bottom;
    profile.Save();
}

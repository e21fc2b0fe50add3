/*
 * Shows the user-defined items of a record: captions taken from the book, two check boxes, and a
 * picture scaled into its box. Loading a record draws the picture and the checks before the base
 * class does its own loading. A click on a check goes back through the container, while change
 * messages from elsewhere redraw just the part they concern. The picture reader is shared by all
 * instances, whereas each page owns the bitmap it shows.
 */
#include "address/card/CardTmplUser.h"

#include "address/card/CardEntryHost.h"
#include "address/card/FloatingCardWnd.h"
#include "services/records/RecordItems.h"
#include "address/card/core/RecordOperations.h"
#include <filesystem>

#include "services/pictures/PictureFit.h"
#include "addressbook/Adl.h"
#include "commands/CommandIds.h"
#include "uilib/base/ResourceChain.h"

namespace {
// The ids must stay consecutive, memos 112 to 116 and then checks 117 and 118, because
// ShowUserItemNames walks them in one loop.
constexpr int kFirstMemo = 112;
constexpr int kUserCheck1 = 117;
constexpr int kUserCheck2 = 118;
// Anything other than item 117 maps to the second box, so callers must pass one of the two check
// items.
int CheckControl(int item) { return item == kUserCheck1 ? CCardTmplUser::kCheck1 : CCardTmplUser::kCheck2; }

// A function-local static is constructed on first use, so the reader can be set whatever the order
// in which global objects are initialised.
CCardTmplUser::PictureReader& RecordPictureReader()
{
    static CCardTmplUser::PictureReader reader;
    return reader;
}

// The packed DIB drawn at size into a bitmap of the screen; null when it
// cannot be.
HBITMAP DrawRecordPicture(HGLOBAL dib, PictureSize size)
{
    const auto* header = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(dib));
    if (!header)
        return nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size.width, size.height);
    // The previous bitmap is kept because ours must be selected out of the DC before the DC is
    // deleted and the bitmap is handed to the caller, who then owns it.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::SetStretchBltMode(dc, HALFTONE);
    // A negative biHeight marks a top-down DIB; the source rectangle needs the plain row count, so
    // -480 becomes 480.
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    const auto* bits = reinterpret_cast<const BYTE*>(header) + PackedDibBitsOffset(*header);
    const bool drawn = ::StretchDIBits(dc, 0, 0, size.width, size.height, 0, 0, header->biWidth, height, bits,
                                       reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS, SRCCOPY) != 0;
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    ::GlobalUnlock(dib);
    if (!drawn) {
        ::DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}
}  // namespace

void CCardTmplUser::SetPictureReader(PictureReader reader) { RecordPictureReader() = std::move(reader); }

CCardTmplUser::~CCardTmplUser()
{
    if (m_picture)
        ::DeleteObject(m_picture);
}

BOOL CCardTmplUser::OnInitDialog()
{
    CCardChild::OnInitDialog();
    // The box is measured once, here, because ShowPicture later shrinks the control to the
    // picture. Measuring it again then would make each following picture smaller.
    if (HWND box = ::GetDlgItem(m_hWnd, kPicture)) {
        RECT client{};
        ::GetClientRect(box, &client);
        m_pictureBox = {client.right, client.bottom};
    }
    ReadCaptions();
    // FALSE keeps the dialog manager from setting the default focus.
    return FALSE;
}

void ShowUserItemNames(HWND window, int firstMemoLabel, int check1, int check2)
{
    // Memos 1-5, then the two checks; the first name not given ends it.
    for (int item = kFirstMemo; item <= kUserCheck2; ++item) {
        CSprString name;
        if (ADL_GetUserItemName(2, item, name) != 0 || name.Str().empty())
            break;
        const std::u16string text = name.Str();
        // With firstMemoLabel 16785, item 114 goes to label 16787, while items 117 and 118 go to
        // the two check controls given.
        const int control = item < kUserCheck1 ? firstMemoLabel + (item - kFirstMemo)
                            : item == kUserCheck1 ? check1
                                                  : check2;
        ::SetDlgItemTextW(window, control, std::wstring(text.begin(), text.end()).c_str());
    }
}

void CCardTmplUser::ReadCaptions() { ShowUserItemNames(m_hWnd, kFirstCaption, kCheck1, kCheck2); }

void CCardTmplUser::ShowCheck(int rid, int item)
{
    // Any non-empty text counts as checked, not just the mark value that OnCommand stores.
    const bool on = !GetRecordItemText(rid, item).empty();
    ::CheckDlgButton(m_hWnd, CheckControl(item), on ? BST_CHECKED : BST_UNCHECKED);
}

void CCardTmplUser::ShowPicture(int rid)
{
    HWND box = ::GetDlgItem(m_hWnd, kPicture);
    if (!box)
        return;
    ::SendMessageW(box, STM_SETIMAGE, IMAGE_BITMAP, 0);
    // The control has just been told to drop its image, so the old bitmap is no longer on display
    // when it is deleted.
    if (m_picture)
        ::DeleteObject(m_picture);
    // Cleared at once, since the steps below may produce no picture and the destructor would
    // otherwise delete the same handle twice. The box also returns to its full size before the new
    // picture is fitted.
    m_picture = nullptr;
    ::SetWindowPos(box, nullptr, 0, 0, m_pictureBox.cx, m_pictureBox.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const std::u16string text = GetRecordItemText(rid, kPictureItem);
    const std::wstring path(text.begin(), text.end());
    // With the error_code overload a bad or unreachable path gives false instead of throwing, and
    // the box stays empty.
    std::error_code error;
    HGLOBAL dib = nullptr;
    if (!path.empty() && RecordPictureReader() && std::filesystem::is_regular_file(path, error))
        dib = RecordPictureReader()(path);
    if (dib) {
        BITMAPINFOHEADER header{};
        if (const auto* locked = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(dib))) {
            // The header is copied so that the block can be unlocked here; DrawRecordPicture takes
            // its own lock.
            header = *locked;
            ::GlobalUnlock(dib);
        }
        const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
        const PictureSize size = FitPictureInBox(m_pictureBox.cx, m_pictureBox.cy, header.biWidth, height);
        if (size.width > 0 && size.height > 0)
            m_picture = DrawRecordPicture(dib, size);
        ::GlobalFree(dib);
        if (m_picture) {
            ::SendMessageW(box, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_picture));
            ::SetWindowPos(box, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CCardTmplUser::LoadRecord(int rid)
{
    ShowPicture(rid);
    ShowCheck(rid, kUserCheck1);
    ShowCheck(rid, kUserCheck2);
    return CCardChild::LoadRecord(rid);
}

BOOL CCardTmplUser::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if ((id == kCheck1 || id == kCheck2) && HIWORD(wParam) == BN_CLICKED) {
        // Checked stores the item's first mark value, unchecked the empty text.
        const int item = id == kCheck1 ? kUserCheck1 : kUserCheck2;
        // Left empty for an unchecked box: writing it clears the item, which ShowCheck then reads
        // as off.
        std::u16string value;
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED && !MarkValueText(item, 1, value))
            return TRUE;
        if (Container() && Container()->IsReady())
            Container()->WriteItem(item, value);
        return TRUE;
    }
    // The names are the book's: the main window renames them, and the
    // change event it sends brings the new captions here.
    if (id == kItemNamesButton || id == kPictureButton) {
        // Other notifications from these two buttons are swallowed too, without reaching the base
        // class.
        if (HIWORD(wParam) == BN_CLICKED) {
            // The floating card waits while the main window's dialog is up.
            CFloatingCardModalScope modal;
            SendMainFrameCommand(id == kItemNamesButton ? ID_項目名の変更 : ID_住所録イメージ設定);
        }
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}

LRESULT CCardTmplUser::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // These messages are not consumed: after the captions, checks or picture are refreshed, the
    // base class still receives them.
    if (msg == kMsgEngineEvent && wParam == 11)
        ReadCaptions();
    // A check written elsewhere (items without a control of their own).
    if (msg == kMsgItemChanged && lParam == 6 && (wParam == kUserCheck1 || wParam == kUserCheck2) && Container())
        ShowCheck(Container()->RecordId(), static_cast<int>(wParam));
    if (msg == kMsgItemChanged && lParam == 6 && wParam == kPictureItem && Container())
        ShowPicture(Container()->RecordId());
    return CCardChild::WindowProc(msg, wParam, lParam);
}

/*
 * Runs a child dialog with a top button, a toolbar and a picture viewer that derived pages supply.
 * Create starts the dialog, and PageProc stores the object in the window and has OnInit build the
 * viewer, so success can be judged by viewer_ once the dialog call returns. From then on PageProc
 * routes sizing, commands and notices to the methods, and saves the view mode when the window is
 * destroyed. The free functions at the end choose the file filter and look for a camera's folder.
 */
#include "card/design/UnderlayBrowserPage.h"

#include "services/settings/DialogProfile.h"
#include "imageviewer/ImageViewer.h"

namespace {

// The page's profile: 1 while the details view was shown when it closed.
class CUnderlayPageProfile : public CDialogProfile {
public:
    // Load runs in this constructor's body, when details is already 0 and virtual calls reach the
    // ExchangeItem below; from the base constructor they would not.
    explicit CUnderlayPageProfile(WORD id) : CDialogProfile(id) { Load(kExchangeLoad); }
    std::int32_t details = 0;
    void ExchangeItem(int item, int kind, int mode) override
    {
        if (item == 1 && kind == kItemInt)
            ExchangeInt(item, details, kind, mode);
    }
};

}  // namespace

CUnderlayBrowserPage::CUnderlayBrowserPage(UINT templateId, int topButton, WORD profileId)
    : templateId_(templateId), topButton_(topButton), profileId_(profileId)
{
}

CUnderlayBrowserPage::~CUnderlayBrowserPage()
{
    // The host may already have destroyed its child windows, hence IsWindow. The derived part of
    // the object is gone by now, so the WM_DESTROY branch has to keep to members of this class.
    if (page_ && IsWindow(page_))
        DestroyWindow(page_);
}

bool CUnderlayBrowserPage::Create(HWND host)
{
    page_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), host, &PageProc,
                               reinterpret_cast<LPARAM>(this));
    // WM_INITDIALOG has been handled before the dialog call returns, so a null viewer_ here means
    // that OnInit failed. Destroying the page then saves no profile, because that also depends on
    // viewer_.
    if (page_ && !viewer_) {
        DestroyWindow(page_);
        page_ = nullptr;
    }
    return page_ != nullptr;
}

void CUnderlayBrowserPage::RunAccept()
{
    if (accept_)
        accept_();
}

RECT CUnderlayBrowserPage::ViewerRect() const
{
    RECT client{}, button{};
    GetClientRect(page_, &client);
    GetWindowRect(GetDlgItem(page_, topButton_), &button);
    // Turns screen coordinates into the page's own; the rectangle is passed as its two corner
    // points.
    MapWindowPoints(nullptr, page_, reinterpret_cast<POINT*>(&button), 2);
    // As far in from the sides as the button is from the right edge; below
    // the button by its distance from the top.
    const LONG margin = client.right - button.right;
    // In a 400 x 300 page with the button at 310,10 to 390,34 the margin is 10 and the viewer gets
    // 10,44 to 390,290.
    return RECT{margin, button.bottom + button.top, client.right - margin, client.bottom - button.top};
}

void CUnderlayBrowserPage::Layout()
{
    RECT client{}, button{};
    GetClientRect(page_, &client);
    HWND top = GetDlgItem(page_, topButton_);
    GetWindowRect(top, &button);
    MapWindowPoints(nullptr, page_, reinterpret_cast<POINT*>(&button), 2);
    // The button keeps the distance from the right edge it was made with.
    SetWindowPos(top, nullptr, client.right - rightGap_ - (button.right - button.left), button.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    toolbar_.PlaceBeside(top, rightGap_);
    if (viewer_) {
        // ViewerRect measures the button again, so it has to come after the button has been moved.
        const RECT rect = ViewerRect();
        MoveWindow(viewer_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
}

bool CUnderlayBrowserPage::OnToolbarCommand(int id)
{
    if (id == CViewerToolbar::kList || id == CViewerToolbar::kDetails) {
        SetViewMode(id == CViewerToolbar::kList ? QNIVIEW_MODE_LIST : QNIVIEW_MODE_DETAILS);
        return true;
    }
    // The sort button itself sorts again by the order it shows.
    const CViewerToolbar::SortOrder* order =
        id == CViewerToolbar::kSort ? &toolbar_.CurrentOrder() : CViewerToolbar::OrderOf(id);
    // An id that is neither a view mode nor a sort order is left unhandled, and PageProc reports
    // it so.
    if (!order)
        return false;
    toolbar_.ShowOrder(*order);
    SortViewer(order->viewerCode);
    return true;
}

bool CUnderlayBrowserPage::OnToolbarNotify(const NMHDR& header, LRESULT& result)
{
    if (header.hwndFrom == toolbar_.Window() && header.code == TBN_DROPDOWN) {
        // Zero means nothing was chosen. A chosen entry takes the same path as a toolbar command.
        if (const int chosen = toolbar_.DropSortMenu())
            OnToolbarCommand(chosen);
        result = TBDDRET_DEFAULT;
        return true;
    }
    if (header.code == TTN_GETDISPINFOW && header.idFrom >= CViewerToolbar::kList &&
        header.idFrom <= CViewerToolbar::kSort) {
        auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
        // Kept in a member because the tooltip is given only a pointer to the text and reads it
        // after this method has returned.
        tip_ = toolbar_.TipOf(static_cast<int>(header.idFrom));
        info.lpszText = tip_.data();
        result = 0;
        return true;
    }
    return false;
}

bool CUnderlayBrowserPage::OnInit()
{
    const CUnderlayPageProfile profile(profileId_);
    RECT client{}, button{};
    GetClientRect(page_, &client);
    GetWindowRect(GetDlgItem(page_, topButton_), &button);
    MapWindowPoints(nullptr, page_, reinterpret_cast<POINT*>(&button), 2);
    // Measured from the template's layout before any resizing; Layout later uses it to hold the
    // button at this distance.
    rightGap_ = client.right - button.right;
    viewer_ = CreateViewer(ViewerRect());
    // PageProc ignores the result of OnInit; Create learns of the failure from viewer_ staying
    // null.
    if (!viewer_)
        return false;
    toolbar_.Create(page_);
    toolbar_.PlaceBeside(GetDlgItem(page_, topButton_), rightGap_);
    if (StartsInProfileMode())
        SetViewMode(profile.details == 1 ? QNIVIEW_MODE_DETAILS : QNIVIEW_MODE_LIST);
    // Asks the viewer for its mode, so the pressed button is right whether the mode came from the
    // profile or from the viewer itself.
    toolbar_.PressMode(ViewMode());
    return true;
}

INT_PTR CALLBACK CUnderlayBrowserPage::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer, and messages can arrive before that, so the
    // branches below test it.
    auto* self = reinterpret_cast<CUnderlayBrowserPage*>(GetWindowLongPtrW(page, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        self = reinterpret_cast<CUnderlayBrowserPage*>(lParam);
        SetWindowLongPtrW(page, DWLP_USER, lParam);
        self->page_ = page;
        self->OnInit();
        // FALSE tells the dialog manager not to set the focus to a control of the page.
        return FALSE;
    case WM_SIZE:
        // Sizing can come before the viewer and the stored right gap exist.
        if (self && self->viewer_)
            self->Layout();
        return TRUE;
    case WM_COMMAND:
        if (self && LOWORD(wParam) == self->topButton_ && HIWORD(wParam) == BN_CLICKED) {
            self->OnTopButton();
            return TRUE;
        }
        // The host's handler is asked before the toolbar, so a command it takes never reaches
        // OnToolbarCommand.
        if (self && self->command_ && self->command_(LOWORD(wParam), HIWORD(wParam)))
            return TRUE;
        return self && self->viewer_ && self->OnToolbarCommand(LOWORD(wParam));
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (LRESULT result = 0; self && self->OnToolbarNotify(*header, result)) {
            // A dialog procedure's return value only says that the message was handled; the actual
            // result of a notice is passed through this slot.
            SetWindowLongPtrW(page, DWLP_MSGRESULT, result);
            return TRUE;
        }
        // The cast below holds only for notices sent by the viewer, so those of other windows stop
        // here.
        if (!self || header->hwndFrom != self->viewer_)
            return FALSE;
        const auto* notify = reinterpret_cast<const QNIVIEW_NOTIFY*>(lParam);
        if (self->listener_)
            self->listener_(static_cast<int>(header->code), notify->value);
        // The path is copied up to its terminator, or MAX_PATH characters if there is none.
        self->OnViewerNotify(static_cast<int>(header->code), notify->value,
                             std::wstring(notify->path, wcsnlen(notify->path, MAX_PATH)));
        return TRUE;
    }
    case WM_DESTROY:
        if (self && self->viewer_) {
            // Constructing the profile loads the stored value; details is then replaced and the
            // second Load call writes it out.
            CUnderlayPageProfile profile(self->profileId_);
            profile.details = self->toolbar_.DetailsPressed() ? 1 : 0;
            profile.Load(kExchangeSave);
        }
        return FALSE;
    default:
        return FALSE;
    }
}

const wchar_t* PictureFileFilter(PictureDialog host)
{
    // Background pages get the short list too; only the chooser gets the long one.
    return host != PictureDialog::ImageChooser
               ? L"*.bmp;*.gif;*.jpg;*.jpe;*.jpeg"
               : L"*.bmp;*.gif;*.jpg;*.jpe;*.jpeg;*.wmf;*.emf;*.jmg;*.psd;*.bmd;*.fpx;*.pcd;*.pct;*.pict;*.tif;*.tiff;*.png";
}

std::wstring FindCameraPictureFolder()
{
    const DWORD drives = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
        // Bit 0 stands for drive A, so bit 3 is D. Drives are tried in letter order and the lowest
        // one with the folder wins.
        if (!(drives & (1u << letter)))
            continue;
        const std::wstring root = std::wstring(1, static_cast<wchar_t>(L'A' + letter)) + L":\\";
        // Tested before the folder is looked up, so fixed and network drives are not searched.
        if (GetDriveTypeW(root.c_str()) != DRIVE_REMOVABLE)
            continue;
        const std::wstring folder = root + L"DCIM";
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        // A plain file named DCIM does not count.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return folder;
    }
    return {};
}

#include "address/dialogs/ImportNaviDlg.h"

#include "address/io/ImportNaviFiles.h"
#include "framework/FwState.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kNaviPictureWidth = 128, kNaviPictureHeight = 64;
constexpr COLORREF kNaviPictureKey = RGB(255, 0, 255);  // the pictures' transparent colour

void AddNaviPicture(HIMAGELIST pictures, UINT id) {
    HBITMAP bitmap = static_cast<HBITMAP>(::LoadImageW(FwGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP,
                                                       0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        return;
    ImageList_AddMasked(pictures, bitmap, kNaviPictureKey);
    ::DeleteObject(bitmap);
}

}  // namespace

CImportNaviDlg::CImportNaviDlg(std::filesystem::path folder, CFwWnd* parent)
    : CQxDialog(kTemplateId, parent), m_folder(std::move(folder)) {
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
}

CImportNaviDlg::~CImportNaviDlg() {
    if (m_pictures)
        ImageList_Destroy(m_pictures);
}

BOOL CImportNaviDlg::OnInitDialog() {
    CQxDialog::OnInitDialog();
    HWND list = ::GetDlgItem(m_hWnd, kFormatList);
    m_pictures = ImageList_Create(kNaviPictureWidth, kNaviPictureHeight, ILC_COLOR24 | ILC_MASK, 2, 1);
    if (m_pictures) {
        ImageList_SetBkColor(m_pictures, ::GetSysColor(COLOR_WINDOW));
        AddNaviPicture(m_pictures, kBookPicture);
        AddNaviPicture(m_pictures, kDocumentPicture);
        // The list destroys nothing it was given: the dialog keeps the pictures.
        ListView_SetImageList(list, m_pictures, LVSIL_NORMAL);
    }
    // Three pictures side by side.
    RECT client{};
    ::GetClientRect(list, &client);
    const int width = (client.right - ::GetSystemMetrics(SM_CXVSCROLL)) / 3;
    const DWORD spacing = ListView_GetItemSpacing(list, FALSE);
    if (width > 0 && width < LOWORD(spacing))
        ListView_SetIconSpacing(list, width, HIWORD(spacing));

    std::vector<ImportNaviFormat> formats;
    if (!ReadImportNaviFormats(m_folder, formats)) {
        ShowErrorCode(kNaviUnusable);
        EndDialog(3);
        return FALSE;
    }
    for (size_t i = 0; i < formats.size(); ++i) {
        std::wstring label = ImportNaviLabel(formats[i].title);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = label.data();
        item.iImage = formats[i].image;
        item.lParam = formats[i].howto;
        ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        m_sections.push_back(formats[i].section);
    }
    if (!formats.empty())
        ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return TRUE;
}

void CImportNaviDlg::OnOK() {
    HWND list = ::GetDlgItem(m_hWnd, kFormatList);
    const int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
    if (ListView_GetSelectedCount(list) == 0 || focused < 0 || static_cast<size_t>(focused) >= m_sections.size()) {
        ShowErrorCode(kNothingChosen);
        return;
    }
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = focused;
    ListView_GetItem(list, &item);
    howto = static_cast<int>(item.lParam);
    section = m_sections[static_cast<size_t>(focused)];
    EndDialog(IDOK);
}

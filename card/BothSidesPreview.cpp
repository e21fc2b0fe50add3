#include "card/BothSidesPreview.h"

#include <shlobj.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "services/content/FileHelpers.h"
#include "card/CardDocument.h"
#include "card/CardSheetTabs.h"
#include "card/PngDibReader.h"
#include "uilib/base/ProgramFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr wchar_t kPreviewTitle[] = L"両面プレビュー";
constexpr int kPreviewMargin = 10;
constexpr int kPreviewTitleHeight = 20, kPreviewCaptionHeight = 22;

const wchar_t* PreviewSideWord(int side) { return side == 0 ? L"おもて" : L"うら"; }

int PreviewPictureId(int side) { return side == 0 ? CBothSidesPreview::kFrontPicture : CBothSidesPreview::kBackPicture; }

int PreviewCaptionId(int side) { return side == 0 ? CBothSidesPreview::kFrontCaption : CBothSidesPreview::kBackCaption; }

HWND MakePreviewChild(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id) {
    HWND window = ::CreateWindowExW(0, cls, text, WS_CHILD | style, 0, 0, 0, 0, parent,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleW(nullptr),
                                    nullptr);
    if (window)
        ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return window;
}

CPictureDib ReadPreviewImage(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadPngPicture(bytes, ::GetSysColor(COLOR_3DDKSHADOW));
}

}  // namespace

std::wstring BothSidesPreviewCaption(int side, int position, const std::wstring& name) {
    std::wstring caption = std::wstring(PreviewSideWord(side)) + L"面：";
    if (position < 0)
        return caption + L"<設定なし>";
    return caption + NumberedTabText(position, name);
}

int BothSidesPreviewSheet(int chosen, int sheetCount) {
    if (sheetCount <= 0)
        return -1;
    return chosen >= 0 && chosen < sheetCount ? chosen : 0;
}

fs::path GetPreviewFolder(bool create) {
    std::wstring folder;
    if (!GetUserFolder(GetProgramFolderPath(), "PORTACD\\BothPreview", create ? 3 : 1, folder)) {
        // Without the folder module: beside the work folder's fallback.
        wchar_t appData[MAX_PATH] = {};
        if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData)) || !appData[0])
            return {};
        folder = (fs::path(appData) / L"Corvanta" / L"PORTACD" / L"BothPreview").wstring();
    }
    std::error_code ec;
    if (create)
        fs::create_directories(folder, ec);
    if (create && !fs::is_directory(folder, ec))
        return {};
    return fs::path(folder);
}

fs::path PreviewImagePath(const fs::path& folder, int side) {
    return folder / (side == 0 ? L"omote.tmp" : L"ura.tmp");
}

bool RenderSidePreview(const CCardDocument& cards, int side, int sheet, fs::path& out) {
    out.clear();
    const fs::path folder = GetPreviewFolder(true);
    PCXDOC document = cards.GetDoc(cards.FindSheet(side, sheet));
    if (folder.empty() || !document)
        return false;
    const fs::path path = PreviewImagePath(folder, side);
    const std::wstring name = path.wstring();
    if (!PCX_SaveToImage(document, CBothSidesPreview::kImageFormat, CBothSidesPreview::kImagePercent,
                         reinterpret_cast<const PcxChar*>(name.c_str()), nullptr))
        return false;
    out = path;
    return true;
}

bool DeleteFileForced(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || ::DeleteFileW(path.c_str()))
        return true;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return false;
    return ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL) && ::DeleteFileW(path.c_str());
}

void DeletePreviewImages() {
    const fs::path folder = GetPreviewFolder(false);
    if (folder.empty())
        return;
    DeleteFileForced(PreviewImagePath(folder, 0));
    DeleteFileForced(PreviewImagePath(folder, 1));
}

bool CBothSidesPreview::Create(HWND parent) {
    m_parent = parent;
    bool made = MakePreviewChild(parent, L"STATIC", kPreviewTitle, SS_LEFT, kTitle) != nullptr;
    for (int side = 0; side < 2; ++side) {
        made = MakePreviewChild(parent, L"EDIT", L"", ES_READONLY | ES_AUTOHSCROLL | WS_BORDER, PreviewCaptionId(side)) && made;
        made = MakePreviewChild(parent, L"STATIC", L"", SS_OWNERDRAW, PreviewPictureId(side)) && made;
    }
    return made;
}

void CBothSidesPreview::Show(bool show) {
    m_shown = show;
    for (int id : {static_cast<int>(kTitle), static_cast<int>(kFrontCaption), static_cast<int>(kBackCaption),
                   static_cast<int>(kFrontPicture), static_cast<int>(kBackPicture)})
        if (HWND item = Item(id))
            ::ShowWindow(item, show ? SW_SHOWNA : SW_HIDE);
}

void CBothSidesPreview::Place(const RECT& area) {
    // The title across the top, then the two sides in two equal columns.
    const int width = std::max(0L, area.right - area.left), half = width / 2;
    ::MoveWindow(Item(kTitle), area.left + kPreviewMargin, area.top + 4, std::max(0, width - 2 * kPreviewMargin),
                 kPreviewTitleHeight - 4, TRUE);
    const int top = area.top + kPreviewTitleHeight;
    const int pictureTop = top + kPreviewCaptionHeight + 4;
    for (int side = 0; side < 2; ++side) {
        const int left = area.left + side * half + kPreviewMargin;
        const int columnWidth = std::max(0, half - 2 * kPreviewMargin);
        ::MoveWindow(Item(PreviewCaptionId(side)), left, top, columnWidth, kPreviewCaptionHeight, TRUE);
        ::MoveWindow(Item(PreviewPictureId(side)), left, pictureTop, columnWidth,
                     std::max(0L, area.bottom - pictureTop - kPreviewMargin), TRUE);
    }
}

void CBothSidesPreview::RefreshSide(const CCardDocument& cards, int side, int chosen) {
    if (side != 0 && side != 1)
        return;
    const int sheet = BothSidesPreviewSheet(chosen, cards.CountSheetsOfKind(side));
    const std::wstring caption =
        BothSidesPreviewCaption(side, sheet, sheet >= 0 ? MakeCardDocumentTabLabel(cards, side, sheet) : L"");
    ::SetWindowTextW(Item(PreviewCaptionId(side)), caption.c_str());
    CPictureDib& picture = m_pictures[static_cast<std::size_t>(side)];
    picture.Reset();
    fs::path path;
    // A sheet that cannot be drawn leaves the picture empty; the caption still names it.
    if (sheet >= 0 && RenderSidePreview(cards, side, sheet, path))
        picture = ReadPreviewImage(path);
    ::InvalidateRect(Item(PreviewPictureId(side)), nullptr, TRUE);
}

bool CBothSidesPreview::Draw(const DRAWITEMSTRUCT& item) const {
    const int id = static_cast<int>(item.CtlID);
    if (id != kFrontPicture && id != kBackPicture)
        return false;
    const CPictureDib& picture = m_pictures[id == kFrontPicture ? 0 : 1];
    HDC dc = item.hDC;
    const RECT area = item.rcItem;
    ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_3DDKSHADOW));
    if (!picture)
        return true;
    const SIZE box{std::max(0L, area.right - area.left - 2 * kPreviewMargin),
                   std::max(0L, area.bottom - area.top - 2 * kPreviewMargin)};
    const SIZE shown = FitPictureSize({picture.Width(), picture.Height()}, box, true);
    const int x = area.left + (area.right - area.left - shown.cx) / 2;
    const int y = area.top + (area.bottom - area.top - shown.cy) / 2;
    const auto* info = static_cast<const BITMAPINFO*>(::GlobalLock(picture.Get()));
    if (!info)
        return true;
    const auto* bits = reinterpret_cast<const std::uint8_t*>(info) + info->bmiHeader.biSize +
                       DibColourCount(info->bmiHeader.biBitCount) * sizeof(RGBQUAD);
    ::SetStretchBltMode(dc, HALFTONE);
    ::StretchDIBits(dc, x, y, shown.cx, shown.cy, 0, 0, picture.Width(), picture.Height(), bits, info, DIB_RGB_COLORS,
                    SRCCOPY);
    ::GlobalUnlock(picture.Get());
    return true;
}

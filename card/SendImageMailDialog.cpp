#include "card/SendImageMailDialog.h"

#include <shellapi.h>

#include <cstdio>
#include <filesystem>

#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/CardFileCommands.h"
#include "card/ImageSizeDialog.h"
#include "services/content/FileHelpers.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kPicturePostcardPaper = 135;
constexpr std::int32_t kPaperSizeItem = 5;
constexpr std::int32_t kCardSideways = 3;
constexpr std::uint32_t kNotAPostcard = 0x0F801202, kSizeMismatch = 0x0F801203, kNothingToSend = 0x0F802334;
constexpr std::uint32_t kStampedNameTaken = 0x0F801204, kNoCardToMeasure = 0x0F800001;
constexpr int kLongerSide = 800;

bool ShowsSomething(PCXDOC document, const PcxDocumentData& record) {
    if (record.documentBackground.kind != 0)
        return true;
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i)
        if (CAreaRef(document, i).IsVisible())
            return true;
    return false;
}

int DpiOfScreen(int axis) {
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, axis) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

std::uint32_t ImagePostcardRefusal(PCXDOC document) {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!record || record->paperId != kPicturePostcardPaper)
        return kNotAPostcard;
    std::int32_t size[2] = {};
    const std::int32_t key = kPicturePostcardPaper;
    if (PCX_DicGetData(key, &kPaperSizeItem, 1, size) != 0) {
        const bool sideways = record->documentDirection == kCardSideways;
        const std::int32_t width = sideways ? record->paperRect.bottom : record->paperRect.right;
        const std::int32_t height = sideways ? record->paperRect.right : record->paperRect.bottom;
        if (width != size[0] || height != size[1])
            return kSizeMismatch;
    }
    return ShowsSomething(document, *record) ? 0 : kNothingToSend;
}

bool CanSendAsImagePostcard(PCXDOC document) {
    const std::uint32_t refusal = ImagePostcardRefusal(document);
    if (refusal != 0)
        ShowErrorCode(refusal);
    return refusal == 0;
}

int InitialImageRatio(SIZE pixels) {
    const int longer = pixels.cx > pixels.cy ? pixels.cx : pixels.cy;
    return longer > 0 ? ::MulDiv(kLongerSide, 100, longer) : 100;
}

std::wstring SentImagePath(const std::wstring& folder, bool timeStamped, const SYSTEMTIME& time) {
    wchar_t name[32] = L"temp.jpg";
    if (timeStamped)
        std::swprintf(name, 32, L"h%04u%02u%02u%02u%02u%02u.jpg", time.wYear, time.wMonth, time.wDay, time.wHour,
                      time.wMinute, time.wSecond);
    return (std::filesystem::path(folder) / name).wstring();
}

void DeleteSentImages() {
    std::wstring folder;
    if (!GetTempFileBasePath(folder))
        return;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::wstring extension = entry.path().extension().wstring();
        if (entry.is_regular_file(error) && ::lstrcmpiW(extension.c_str(), L".jpg") == 0)
            ::DeleteFileW(entry.path().c_str());
    }
}

void CSendImageMailDialog::OnInit() {
    PCXDOC document = m_cards.GetActiveDoc();
    if (!document || !PCX_GetDocumentData(document)) {
        End(CImageSizeDialog::kNoCard);
        return;
    }
    m_pixels = {CardImagePixels(document, DpiOfScreen(LOGPIXELSX)).cx, CardImagePixels(document, DpiOfScreen(LOGPIXELSY)).cy};
    ::CheckRadioButton(GetHwnd(), kMail, kPosting, kMail);
    // No posting tool is installed with this program: only mail is offered.
    ::EnableWindow(::GetDlgItem(GetHwnd(), kPosting), FALSE);
    UpdateImageSize(0);
    std::wstring trial;
    MakeImage(trial, false);
}

bool CSendImageMailDialog::OnCommand(int id, int /*code*/) {
    switch (id) {
    case IDOK:
        // A picture that could not be written keeps the dialog open.
        if (MakeImage(m_path, true)) {
            m_service = ::IsDlgButtonChecked(GetHwnd(), kPosting) == BST_CHECKED ? kByPosting : kByMail;
            End(IDOK);
        }
        return true;
    case IDCANCEL:
        End(IDCANCEL);
        return true;
    case kChange: {
        int ratio = m_ratio;
        const INT_PTR result = CImageSizeDialog(m_cards.GetActiveDoc(), ratio).DoModal(GetHwnd());
        if (result == CImageSizeDialog::kNoCard)
            ShowErrorCode(kNoCardToMeasure);
        else if (result == IDOK)
            UpdateImageSize(ratio);
        return true;
    }
    case kTrial: {
        std::wstring trial;
        if (MakeImage(trial, false))
            ::ShellExecuteW(GetHwnd(), L"open", trial.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        return true;
    }
    default:
        return false;
    }
}

void CSendImageMailDialog::UpdateImageSize(int ratio) {
    m_ratio = ratio == 0 ? InitialImageRatio(m_pixels) : ratio;
    wchar_t text[64] = {};
    std::swprintf(text, 64, L"横： %d ×縦： %d ドット", CardImageDots(m_pixels.cx, m_ratio),
                  CardImageDots(m_pixels.cy, m_ratio));
    ::SetDlgItemTextW(GetHwnd(), kSizeText, text);
}

bool CSendImageMailDialog::MakeImage(std::wstring& path, bool timeStamped) {
    path.clear();
    std::wstring folder;
    if (!GetTempFileBase(folder))
        return false;
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    std::wstring candidate = SentImagePath(folder, timeStamped, now);
    std::error_code error;
    if (timeStamped && std::filesystem::exists(candidate, error)) {
        // Two sends within one second: the next second gives the next name.
        ::Sleep(1000);
        ::GetLocalTime(&now);
        candidate = SentImagePath(folder, timeStamped, now);
        if (std::filesystem::exists(candidate, error)) {
            ShowErrorCode(kStampedNameTaken);
            return false;
        }
    }
    if (!timeStamped)
        ::DeleteFileW(candidate.c_str());
    if (const std::uint32_t code = WriteActiveCardImage(m_cards, candidate, ImageKindOfType(L"JPEG"), m_ratio);
        code != 0) {
        ShowCardFileError(code);
        return false;
    }
    path = candidate;
    return true;
}

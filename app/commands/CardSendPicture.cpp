/*
 * Writes the active card as a picture file and passes it on, either to a mail program or to a
 * destination in the send-to folder. For mail the dialog supplies the finished picture's path; for
 * a destination SendCardToTarget calls WriteSendPicture, which picks the format, finds an unused
 * name and has the image written. Failures end in a message to the user, and the destination's
 * name is kept in a profile for the next time.
 */
#include "app/commands/CardSendPicture.h"

#include <filesystem>

#include "app/commands/MapiMail.h"
#include "services/commands/MailProgram.h"
#include "app/commands/SendToTargets.h"
#include "services/content/FileHelpers.h"
#include "services/settings/DialogProfile.h"
#include "card/CardDocument.h"
#include "card/CardFileCommands.h"
#include "card/ImageSizeDialog.h"
#include "card/SendImageMailDialog.h"
#include "docinfo/core/DocInfo.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr std::uint32_t kNoFreeName = 0x0F800870;
constexpr std::uint32_t kNotHandedOver = 0x0F800947;
constexpr std::uint32_t kNoCard = 0x0F800001;
constexpr int kMaxNumber = 256;
constexpr std::uint32_t kNoSendTargets = 0x0F802335;
constexpr std::uint32_t kNoCardToSend = 0x0F802334;
constexpr std::uint32_t kTargetGone = 0x0F801EF9;
constexpr int kEnd = 6;

// The name of the destination the last card went to (profile 33).
class CSendTargetProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 33;
    // Load may run here because name and the base are already constructed, and virtual calls made
    // from this constructor body reach the ExchangeItem below. Saving uses the same Load, told
    // apart only by its mode.
    CSendTargetProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }
    CString name;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override {
        if (item == 1 && kind == kItemString)
            ExchangeString(item, name, kind, mode);
    }
};

// The extension the picture group registers for the type ("jpg" for JPEG).
std::wstring PictureExtension(std::wstring_view type) {
    // The first entry of the matching type wins. An unknown type gives an empty extension, which
    // WriteSendPicture turns into kNotHandedOver.
    for (const auto& entry : qn::doc::GetDocumentTypes(u"PostCardV3.0PictureSave"))
        if (std::wstring(entry.type.begin(), entry.type.end()) == type)
            return std::wstring(entry.extension.begin(), entry.extension.end());
    return {};
}

}  // namespace

std::wstring FreeSendPictureName(const std::wstring& folder, const std::wstring& base, const std::wstring& extension) {
    const std::filesystem::path dir(folder);
    std::error_code error;
    // Number 0 stands for the plain name, so up to 257 names are tried: card.jpg, card_1.jpg and
    // so on to card_256.jpg.
    for (int n = 0; n <= kMaxNumber; ++n) {
        const std::wstring name = base + (n == 0 ? L"" : L"_" + std::to_wstring(n)) + L"." + extension;
        const std::filesystem::path candidate = dir / name;
        // A name counts as free only when the check itself succeeded. If the folder cannot be
        // examined every candidate is passed over and the result is empty, the same as when all
        // names are taken.
        if (!std::filesystem::exists(candidate, error) && !error)
            return candidate.wstring();
    }
    return {};
}

std::wstring SendPictureBase(const CCardDocument& document) {
    const std::wstring path = CardFilePath(document.GetActiveDoc());
    // Only the last extension is cut off: a file called a.b.c gives a.b.
    if (!path.empty())
        return std::filesystem::path(path).stem().wstring();
    std::wstring title;
    document.GetActiveSheetTitle(title);
    // A title is no file name: characters a name cannot hold would make
    // another path of it.
    for (wchar_t& ch : title)
        if (ch < 0x20 || std::wstring_view(L"\\/:*?\"<>|").find(ch) != std::wstring_view::npos)
            ch = L'_';
    return title;
}

std::uint32_t WriteSendPicture(const CCardDocument& document, const std::wstring& folder, std::wstring_view type,
                               std::wstring& path, int percent) {
    // The type has to be known both to the image writer and to the registered picture types. This
    // is settled before path is assigned, so path keeps its old value when the type is refused.
    const int kind = ImageKindOfType(type);
    const std::wstring extension = PictureExtension(type);
    if (kind == 0 || extension.empty())
        return kNotHandedOver;
    path = FreeSendPictureName(folder, SendPictureBase(document), extension);
    if (path.empty())
        return kNoFreeName;
    return WriteActiveCardImage(document, path, kind, percent);
}

void SendCardImageByMail(const CCardDocument& document, HWND owner) {
    if (!CanSendAsImagePostcard(document.GetActiveDoc()))
        return;
    CSendImageMailDialog dialog(document);
    const INT_PTR result = dialog.DoModal(owner);
    if (result == CImageSizeDialog::kNoCard)
        ShowErrorCode(kNoCard);
    if (result != IDOK)
        return;
    // No posting tool is installed with this program: it refuses.
    if (dialog.GetService() != CSendImageMailDialog::kByMail) {
        ShowErrorCode(kNotHandedOver);
        return;
    }
    // The mail program reads the picture when the user sends the message,
    // perhaps after this call has returned: the picture stays until the
    // program ends. The mail program of the linked-software settings comes
    // first; the system's own otherwise.
    if (!SendMailToAddresses(L"", dialog.GetImagePath()) && !SendImageByMapi(dialog.GetImagePath()))
        ShowErrorCode(kNotHandedOver);
}

void SendCardToTarget(const CCardDocument& document, HWND owner) {
    const std::wstring folder = SendToFolder();
    if (folder.empty()) {
        ShowErrorCode(kNoSendTargets);
        return;
    }
    if (document.CountSheetsOfKind(document.GetCurrentKind()) == 0) {
        ShowErrorCode(kNoCardToSend);
        return;
    }
    CSendTargetProfile profile;
    // Goes round again only when the chosen destination has vanished and the user does not answer
    // kEnd; every other outcome returns. The destinations are listed afresh on each pass, so the
    // vanished one is no longer offered.
    for (;;) {
        const std::vector<SendTarget> targets = ListSendTargets(folder);
        HIMAGELIST icons = MakeSendTargetIcons(targets);
        CSendDialog dialog(targets, icons, FindSendTarget(targets, Cp932ToWide(profile.name.GetString())),
                           document.GetActiveDoc());
        const INT_PTR result = dialog.DoModal(owner);
        // The image list belongs to this function and may be null; it is released on each pass,
        // once the dialog has closed.
        if (icons)
            ::ImageList_Destroy(icons);
        if (result != IDOK)
            return;
        // The name is kept because the index holds only for the old list: with A, B, C and C
        // chosen the index is 2, but if A is deleted meanwhile C is at 1 in the new list.
        const std::wstring name = targets[static_cast<std::size_t>(dialog.GetChosen())].name;
        // The destination may have gone while the dialog was open.
        const std::vector<SendTarget> now = ListSendTargets(folder);
        const int index = FindSendTarget(now, name);
        if (index < 0) {
            if (AskMessageCode(kTargetGone) == kEnd)
                return;
            continue;
        }
        std::wstring work;
        std::wstring path;
        if (!GetTempFileBase(work)) {
            ShowErrorCode(kNotHandedOver);
            return;
        }
        if (const std::uint32_t code = WriteSendPicture(document, work, dialog.GetType(), path, dialog.GetRatio());
            code != 0) {
            ShowCardFileError(code);
            return;
        }
        if (!HandFileToSendTarget(now[static_cast<std::size_t>(index)].path, path)) {
            ShowErrorCode(kNotHandedOver);
            return;
        }
        // Reached only after a successful hand-over, so a cancelled or failed sending leaves the
        // remembered destination as it was.
        profile.name = WideToCp932(name).c_str();
        profile.Save();
        return;
    }
}

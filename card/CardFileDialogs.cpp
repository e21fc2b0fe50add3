/*
 * Puts up the file dialogs for cards, pictures and picture output, and decides what happens when a
 * save name meets something on the disk. File types come from GetDocumentTypes, so the filters,
 * the added extension and the template test of a side rest on the same records. In a save, the
 * dialog passes the chosen name to its check, CheckCardSaveTarget answers accept, stay or retry,
 * and the caller gets a path only once a name was chosen. Nothing is kept between calls, and a
 * cancelled dialog leaves the caller's path as it was.
 */
#include "card/CardFileDialogs.h"

#include <algorithm>
#include <filesystem>

#include "docinfo/core/DocInfo.h"
#include "filer/FileDialogs.h"
#include "filer/SaveTargetCheck.h"
#include "services/commands/HelpTopic.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr std::u16string_view kCardGroup = u"PostCardV3.0Load";
constexpr std::u16string_view kPictureGroup = u"PostCardV3.0PictureSave";
constexpr DWORD kOverwriteOldCard = 0x0F80118C, kTargetInUse = 0x0F8007DB, kOverwriteOwnFile = 0x0F8007E4,
                kTargetNotReady = 0x0F8007E6, kTargetReadOnly = 0x0F8007E2, kFolderTakesNoFiles = 0x0F800874,
                kCardOverwrite = 0x0F80F170;
constexpr int kCardSaveRetry = 14;
// The help topics of the card file dialogs.
constexpr DWORD kOpenHelp = 10158, kSaveAsHelp = 10162, kImageOutputHelp = 10164;
// A name in a message: at most this many characters.
constexpr std::size_t kMostSaveInsertChars = 200;

// The classes of card files the first and second versions wrote.
bool IsEarlierCardClass(std::u16string_view type) {
    for (std::u16string_view earlier : {u"PostCardV1.0Omote", u"PostCardV1.0Ura", u"PostCardV2.0Omote", u"PostCardV2.0Ura"})
        if (type == earlier)
            return true;
    return false;
}

// The name is cut before its conversion to code page 932, so the limit counts wide characters and
// a two-byte character is not split: of 250 characters the first 200 are shown. The answer is the
// message's button code, which the callers compare with 5 or 14.
int AskAboutSaveTarget(DWORD code, const std::wstring& name, bool question) {
    const std::wstring shown = name.size() > kMostSaveInsertChars ? name.substr(0, kMostSaveInsertChars) : name;
    const std::string bytes = WideToCp932(shown);
    const QxMessageInsert insert{CString("PLACE01"), CString(bytes.c_str())};
    // The span only points at insert, which therefore has to live until the message returns.
    const std::span<const QxMessageInsert> inserts(&insert, 1);
    return question ? AskMessageCode(code, inserts) : ShowErrorCode(code, inserts);
}

// Only answer 14 becomes a retry. Any other answer becomes stay, so an unexpected one never
// accepts the name.
int CardSaveRetryOrStay(int answer) { return answer == kCardSaveRetry ? filer::kSaveCheckRetry : filer::kSaveCheckStay; }

// Copying unit by unit is enough, because wchar_t on Windows is a UTF-16 unit just as char16_t is.
std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

filer::FileTypeEntry EntryOf(const qn::doc::DocumentType& type) {
    return {Wide(type.description), Wide(type.patterns)};
}

// Side 1 takes the Ura types, any other value the Omote ones. A type counts when its name is the
// base alone or the base followed by exactly Template; a longer ending of another kind is left
// out. The order of GetDocumentTypes is kept, and WithCardExtension depends on which type comes
// first.
std::vector<qn::doc::DocumentType> TypesOfSide(int side) {
    std::vector<qn::doc::DocumentType> out;
    const std::u16string_view base = side == 1 ? u"PostCardV3.0Ura" : u"PostCardV3.0Omote";
    for (auto& type : qn::doc::GetDocumentTypes(kCardGroup))
        if (std::u16string_view(type.type).substr(0, base.size()) == base &&
            (type.type.size() == base.size() || type.type.substr(base.size()) == u"Template"))
            out.push_back(type);
    return out;
}

// The name's extension in lower case, empty when it has none.
std::wstring LowerExtension(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    const size_t dot = path.find_last_of(L'.');
    // A dot before the last separator belongs to a folder name: C:\a.b\card has no extension,
    // while C:\a.b\card.X gives x.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
        return {};
    std::wstring extension = path.substr(dot + 1);
    // Only the path's extension is lowered. The callers compare it directly with the type's own
    // extension, which therefore has to be in lower case to match.
    std::transform(extension.begin(), extension.end(), extension.begin(), ::towlower);
    return extension;
}

// path and readOnly are written only after a choice; on cancel both keep the caller's values. The
// read-only mark is read back from choice, which is why it is passed as a reference that can be
// changed.
bool ChooseToOpen(HWND owner, filer::FileChoice& choice, std::wstring& path, bool* readOnly = nullptr) {
    const auto chosen = filer::ChooseFileToOpen(owner, choice);
    if (!chosen)
        return false;
    path = *chosen;
    if (readOnly)
        *readOnly = choice.readOnly;
    return true;
}

}  // namespace

std::vector<filer::FileTypeEntry> CardOpenTypes() {
    const auto types = qn::doc::GetDocumentTypes(kCardGroup);
    std::wstring all;
    // The patterns are joined with semicolons into one filter: *.a and *.b become *.a;*.b.
    for (const auto& type : types)
        all += (all.empty() ? L"" : L";") + Wide(type.patterns);
    std::vector<filer::FileTypeEntry> entries{{L"はがきファイル", all}};
    for (const auto& type : types)
        entries.push_back(EntryOf(type));
    return entries;
}

std::vector<filer::FileTypeEntry> CardSaveTypes(int side) {
    std::vector<filer::FileTypeEntry> entries;
    for (const auto& type : TypesOfSide(side))
        entries.push_back(EntryOf(type));
    return entries;
}

std::wstring WithCardExtension(const std::wstring& path, int side) {
    const auto types = TypesOfSide(side);
    const std::wstring extension = LowerExtension(path);
    for (const auto& type : types)
        if (extension == Wide(type.extension))
            return path;
    return types.empty() ? path : path + L"." + Wide(types.front().extension);
}

bool IsCardTemplatePath(const std::wstring& path, int side) {
    const std::wstring extension = LowerExtension(path);
    for (const auto& type : TypesOfSide(side))
        if (type.type.ends_with(u"Template") && extension == Wide(type.extension))
            return true;
    return false;
}

bool ChooseCardFileToOpen(HWND owner, std::wstring& path, bool* readOnly) {
    filer::FileChoice choice;
    choice.title = L"はがきファイルを開く";
    choice.types = CardOpenTypes();
    choice.stateKey = "PostCardLoad";
    choice.helpContext = kOpenHelp;
    choice.onHelp = ShowScreenHelp;
    return ChooseToOpen(owner, choice, path, readOnly);
}

bool ChoosePictureFileToOpen(HWND owner, std::wstring& path) {
    filer::FileChoice choice;
    choice.title = L"絵や写真の追加";
    choice.types = {{L"画像ファイル", L"*.bmp;*.jpg;*.jpeg;*.jpe;*.png;*.gif"},
                    {L"BMP", L"*.bmp"},
                    {L"JPEG", L"*.jpg;*.jpeg;*.jpe"},
                    {L"PNG", L"*.png"},
                    {L"GIF", L"*.gif"}};
    choice.stateKey = "PictureLoad";
    return ChooseToOpen(owner, choice, path);
}

// Folder and drive messages show the folder or the whole path, the others just the file name. A
// state without a case of its own answers stay, so a name is accepted only for a new file or after
// answer 5.
int CheckCardSaveTarget(const std::wstring& path, int target, const std::wstring& activeFile, bool hasTitle) {
    const std::wstring name = std::filesystem::path(path).filename().wstring();
    const std::wstring folder = std::filesystem::path(path).parent_path().wstring();
    switch (target) {
    case filer::kSaveTargetNew:
        return filer::kSaveCheckAccept;
    case filer::kSaveTargetFolderNotWritable:
        AskAboutSaveTarget(kFolderTakesNoFiles, folder, false);
        return filer::kSaveCheckStay;
    case filer::kSaveTargetNotReady:
        return CardSaveRetryOrStay(AskAboutSaveTarget(kTargetNotReady, path, false));
    case filer::kSaveTargetReadOnly:
        AskAboutSaveTarget(kTargetReadOnly, name, false);
        return filer::kSaveCheckStay;
    case filer::kSaveTargetInUse:
        // The card's own file, held open: written over when the user agrees.
        if (hasTitle && qn::doc::MarksFile(std::u16string(activeFile.begin(), activeFile.end()),
                                           std::u16string(path.begin(), path.end())))
            return AskAboutSaveTarget(kOverwriteOwnFile, name, true) == 5 ? filer::kSaveCheckAccept : filer::kSaveCheckStay;
        // For a file that is not the card's own there is nothing to agree to; the user can only
        // try again once it is free.
        return CardSaveRetryOrStay(AskAboutSaveTarget(kTargetInUse, name, false));
    case filer::kSaveTargetExists: {
        qn::doc::FileSummary summary;
        const bool read = qn::doc::ReadFileSummary(std::filesystem::path(path), summary) == qn::vda::ContainerError::Ok;
        // The summary only picks the wording. A file that cannot be read, or is of another class,
        // gets the ordinary overwrite question.
        const DWORD question = read && IsEarlierCardClass(summary.documentClass) ? kOverwriteOldCard : kCardOverwrite;
        return AskAboutSaveTarget(question, name, true) == 5 ? filer::kSaveCheckAccept : filer::kSaveCheckStay;
    }
    default:
        return filer::kSaveCheckStay;
    }
}

bool ChooseCardFileToSave(HWND owner, int side, const std::wstring& initial, std::wstring& path,
                          const std::wstring& activeFile) {
    filer::FileChoice choice;
    choice.title = L"名前を付けて保存";
    const bool hasTitle = !initial.empty();
    // The lambda holds copies, so it does not depend on this function's parameters while the
    // dialog runs.
    choice.checkBeforeSave = [activeFile, hasTitle, side](const std::wstring& chosen, int target) {
        // The name is asked about as it will be written: with the side's extension.
        const std::wstring written = WithCardExtension(chosen, side);
        // target describes the name as chosen. Once an extension is added the written name is a
        // different file, so its state is looked up anew: when card becomes card.abc, it is an
        // existing card.abc that has to raise the question, not an existing card.
        return CheckCardSaveTarget(written, written == chosen ? target : filer::CheckSaveTarget(written), activeFile,
                                   hasTitle);
    };
    choice.types = CardSaveTypes(side);
    // Types and extensions both follow the order of TypesOfSide, so equal positions in the two
    // lists belong together.
    for (const auto& type : TypesOfSide(side))
        choice.extensions.push_back(Wide(type.extension));
    choice.stateKey = "PostCardSave";
    choice.helpContext = kSaveAsHelp;
    choice.onHelp = ShowScreenHelp;
    filer::OfferPath(choice, initial);
    const auto chosen = filer::ChooseFileToSave(owner, choice);
    if (!chosen)
        return false;
    // The check extended only its own copy of the name. The same call here gives the caller the
    // very name that was asked about.
    path = WithCardExtension(*chosen, side);
    return true;
}

// Also false, without showing a dialog, when the picture group has no types. path and type are set
// together, after a choice.
bool ChooseCardImageFile(HWND owner, const std::wstring& initial, std::wstring& path, std::wstring& type,
                         std::function<void(HWND)> onSize) {
    const auto types = qn::doc::GetDocumentTypes(kPictureGroup);
    if (types.empty())
        return false;
    filer::FileChoice choice;
    choice.title = L"画像形式で保存";
    for (const auto& entry : types)
        choice.types.push_back(EntryOf(entry));
    // The dialog starts on the GIF type, as the command's default kind.
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].type == u"GIF")
            choice.type = int(i);
    choice.stateKey = "PostCardPictureSave";
    choice.okText = L"画像形式で出力";
    choice.helpContext = kImageOutputHelp;
    choice.onHelp = ShowScreenHelp;
    if (onSize) {
        choice.optionsButton = L"画像の大きさ(&S)...";
        choice.onOptions = std::move(onSize);
    }
    filer::OfferPath(choice, initial);
    // The dialog gives the name the chosen type's extension (or takes the
    // type a typed extension names) before this check sees it, so the check
    // asks about the file that is written. A picture is never the card's own
    // file: an existing one is written over only when the user agrees.
    choice.checkBeforeSave = [](const std::wstring& chosen, int target) {
        // With an empty activeFile and hasTitle false the own-file question cannot come up, so a
        // picture file in use offers no more than a retry.
        return CheckCardSaveTarget(chosen, target, {}, false);
    };
    const auto chosen = filer::ChooseFileToSave(owner, choice);
    if (!chosen)
        return false;
    path = *chosen;
    // choice.type is an index into types, since the dialog's list was filled in the same order. A
    // negative index becomes 0 and one past the end becomes the last type. types is not empty
    // here, otherwise size() - 1 would wrap around.
    const auto& picked = types[std::clamp<size_t>(size_t(std::max(choice.type, 0)), 0, types.size() - 1)];
    type = Wide(picked.type);
    return true;
}

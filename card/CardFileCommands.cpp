#include "card/CardFileCommands.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "services/commands/BookWaitCursor.h"
#include "services/content/RecentCardFiles.h"
#include "services/settings/SettingsForwarders.h"
#include "card/CardDocument.h"
#include "card/CardFileDialogs.h"
#include "card/CardSheetTabs.h"
#include "card/CardSheetView.h"
#include "card/DocumentMarkSlide.h"
#include "card/PrintPanelSheets.h"
#include "card/FilePasswordDialog.h"
#include "card/ImageSizeDialog.h"
#include "card/MissingFontDialog.h"
#include "card/PcxErrorReport.h"
#include "card/PictureInsertion.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr std::uint32_t kSheetLimit = 0x01010001;
constexpr std::uint32_t kCancelled = 20;
constexpr DWORD kPaperNotOnThisSide = 0x0F801170;
constexpr DWORD kPaperWithdrawn = 0x0F8011B2;
constexpr DWORD kCardFileNotWritable = 0x0F80F6F0;

}  // namespace

std::wstring CardFilePath(PCXDOC document) {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!record || record->fileName.length <= 0 || !record->fileName.text)
        return {};
    return std::wstring(record->fileName.text, static_cast<size_t>(record->fileName.length));
}

namespace {

constexpr DWORD kSideFull = 0x0F801121;

// False, with the side named in the message, when the side has no room for
// another sheet.
bool CanOpenSide(const CCardDocument& document, int side) {
    if (document.CountSheetsOfKind(side) < CCardDocument::GetMaxSheetsPerKind())
        return true;
    const std::string word = WideToCp932(side == 1 ? L"うら" : L"おもて");
    const QxMessageInsert insert{CString("SIDE"), CString(word.c_str())};
    ShowErrorCode(kSideFull, std::span<const QxMessageInsert>(&insert, 1));
    return false;
}

}  // namespace

int ReportCardPaperSupport(PCXDOC document) {
    const int support = CCardDocument::CheckPaperSupport(document);
    if (support == 1)
        return support;
    std::wstring paper, instead;
    CCardDocument::DescribePaperSubstitute(document, paper, instead);
    // A withdrawn paper's card is committed as it was read, so that what the
    // user changes next can be told from it.
    if (support < 0)
        PCX_BackupData(document, -1);
    const std::string used = WideToCp932(paper);
    const std::string program = WideToCp932(L"ポルタカード");
    const std::string other = WideToCp932(instead.empty() ? std::wstring(L"使える用紙") : L"「" + instead + L"」");
    const QxMessageInsert inserts[] = {{CString("PLACE01"), CString(used.c_str())},
                                       {CString("PLACE02"), CString(program.c_str())},
                                       {CString("PLACE03"), CString(other.c_str())}};
    ShowErrorCode(support < 0 ? kPaperWithdrawn : kPaperNotOnThisSide, std::span<const QxMessageInsert>(inserts));
    return support;
}

void ShowCardFileError(std::uint32_t code) {
    if (code != kCancelled)
        ReportPcxError(code);
}

bool NewCardSheet(CCardDocument& document, int side) {
    if (!CanOpenSide(document, side))
        return false;
    std::uint32_t code = 0;
    if (document.OpenNewSheet(side, true, &code, false, true) < 0) {
        // The engine's own error, or the sheet limit.
        ShowCardFileError(code == CCardDocument::kOpenSheetError ? kSheetLimit : code);
        return false;
    }
    return true;
}

namespace {

// The password of a protected file into the request; false when the user
// cancelled the prompt.
bool AskCardPassword(HWND owner, CardFileRequest& request) {
    CFilePasswordDialog password(request.path);
    if (!password.IsProtected())
        return true;
    if (password.DoModal(owner) != IDOK)
        return false;
    request.password = password.GetPassword();
    return true;
}

// Frames the engine opened without their damaged decoration are told of
// once, so that the user knows why they look plain.
void ReportUndecoratedFrames(PCXDOC document) {
    constexpr DWORD kFramesUndecorated = 0x01010886;
    if (document && PCX_GetUndecoratedFrameCount(document) > 0)
        ShowErrorCode(kFramesUndecorated);
}

// Objects that could not be read whole show their cached picture or a
// placeholder; the user is told once why they cannot be edited.
void ReportUnreadableObjects(PCXDOC document) {
    constexpr DWORD kObjectsUnreadable = 0x01011456;
    if (document && PCX_GetUnreadableObjectCount(document) > 0)
        ShowErrorCode(kObjectsUnreadable);
}

// After a load into a sheet: the views and tabs show it, the file heads the
// recent list and faces the card asked for and the system lacks are named.
void AfterCardLoad(CCardDocument& document, HWND owner, const std::wstring& path, std::uint32_t code) {
    RefreshCardSheetView(document.GetCurrentSheetView());
    RefreshCardDocumentTabs(document);
    RememberCardFile(path);
    ReportCardPaperSupport(document.GetActiveDoc());
    if (code >= 10 && code <= 15)
        ShowMissingFontNotice(owner, document.GetActiveDoc());
    ReportUnusableBackground(document.GetActiveDoc());
    ReportUndecoratedFrames(document.GetActiveDoc());
    ReportUnreadableObjects(document.GetActiveDoc());
}

}  // namespace

namespace {

constexpr DWORD kOpenedForReference = 0x0F800842;

// Asks for the file when path is empty; a file accept takes is loaded with
// load, after its password when it has one. The result is reported. A file
// chosen for reference is bound read-only when the load binds it (binds),
// after a notice, so that 上書き保存 asks for a new name.
bool LoadCardWith(CCardDocument& document, HWND owner, std::wstring path, bool binds,
                  const std::function<bool(const std::wstring&)>& accept,
                  const std::function<bool(const CardFileRequest&, std::uint32_t&)>& load) {
    bool forReference = false;
    if (path.empty() && !ChooseCardFileToOpen(owner, path, &forReference))
        return false;
    if (!accept(path))
        return false;
    CardFileRequest request;
    request.path = path;
    if (!AskCardPassword(owner, request))
        return false;
    if (binds && forReference) {
        ShowMessageCode(kOpenedForReference);
        request.openMode = 3;
    }
    std::uint32_t code = 0;
    const bool loaded = load(request, code);
    ::SecureZeroMemory(request.password.data(), request.password.size() * sizeof(wchar_t));
    if (!loaded) {
        ShowCardFileError(code);
        return false;
    }
    AfterCardLoad(document, owner, path, code);
    return true;
}

}  // namespace

bool OpenCardFile(CCardDocument& document, HWND owner, std::wstring path) {
    const auto accept = [&document](const std::wstring& file) {
        const int kind = CCardDocument::GetFileKind(file, nullptr);
        if (kind < 0) {
            ShowErrorCode(0x0F800848);
            return false;
        }
        return CanOpenSide(document, kind);
    };
    return LoadCardWith(document, owner, std::move(path), true, accept,
                        [&document](const CardFileRequest& request, std::uint32_t& code) {
                            return document.LoadFile(request, code) >= 0;
                        });
}

namespace {

// Writes the active sheet to path: bound to it (save as) or as it is (save).
bool SaveActiveTo(CCardDocument& document, const std::wstring& path, bool saveAs) {
    PCXDOC active = document.GetActiveDoc();
    CardFileRequest request;
    request.path = path;
    const int index = document.GetActiveIndex();
    const std::uint32_t flags = CardSaveFlags(path, document.GetCurrentKind(), saveAs, GetVozodoBackUp() != 0);
    if (!(saveAs ? document.SaveAs(index, request, flags) : document.Save(index, request, flags))) {
        ShowCardFileError(PCX_GetLastError(active));
        return false;
    }
    RefreshCardSheetView(document.GetCurrentSheetView());
    RefreshCardDocumentTabs(document);
    RememberCardFile(path);
    return true;
}

}  // namespace

std::uint32_t CardSaveFlags(const std::wstring& path, int side, bool saveAs, bool keepBackup) {
    std::uint32_t flags = keepBackup ? kCardSaveKeepBackup : 0;
    if (saveAs && IsCardTemplatePath(path, side))
        flags |= kCardSaveTemplate;
    return flags;
}

bool SaveActiveCardAs(CCardDocument& document, HWND owner, std::wstring path) {
    if (!document.GetActiveDoc())
        return false;
    if (path.empty()) {
        std::wstring title;
        document.GetActiveSheetTitle(title);
        if (!ChooseCardFileToSave(owner, document.GetCurrentKind(), title, path, CardFilePath(document.GetActiveDoc())))
            return false;
    }
    return SaveActiveTo(document, path, true);
}

bool IsCardFileInUseOrProtected(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return true;
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
        return false;
    }
    const DWORD error = ::GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

bool SaveActiveCard(CCardDocument& document, HWND owner) {
    PCXDOC active = document.GetActiveDoc();
    if (!active)
        return false;
    const std::wstring path = CardFilePath(active);
    const CCardSheet* sheet = document.GetSheet(document.GetActiveIndex());
    if (path.empty() || (sheet && sheet->m_readOnly))
        return SaveActiveCardAs(document, owner);
    if (IsCardFileInUseOrProtected(path)) {
        // The changes go to a file of the user's choosing instead.
        const std::string name = WideToCp932(std::filesystem::path(path).filename().wstring());
        const QxMessageInsert insert{CString("PLACE01"), CString(name.c_str())};
        ShowErrorCode(kCardFileNotWritable, std::span<const QxMessageInsert>(&insert, 1));
        return SaveActiveCardAs(document, owner);
    }
    return SaveActiveTo(document, path, false);
}

namespace {

constexpr DWORD kSaveNamedCard = 0x0F800994;
constexpr DWORD kSaveUnnamedCard = 0x0F800992;
constexpr DWORD kDeletePrintingObjects = 0x0F800A35;
constexpr DWORD kAskSlideDocumentMarks = 0x0F801193;
constexpr DWORD kMarksNotMoved = 0x0F80000A;

int AskSlideDocumentMarks(int side) {
    const std::string word = WideToCp932(side == 1 ? L"うら" : L"おもて");
    const QxMessageInsert insert{CString("PLACE01"), CString(word.c_str())};
    return AskMessageCode(kAskSlideDocumentMarks, std::span<const QxMessageInsert>(&insert, 1), 1);
}
constexpr DWORD kWrongSideForRead = 0x0F801194;
constexpr DWORD kNoCardForImageSize = 0x0F800001;

bool IsModified(PCXDOC document) { return document && PCX_GetEditFlag(document) != 0; }

// 5 saved or declined (go on), anything else stops.
bool AskSaveActiveCard(CCardDocument& document, HWND owner) {
    RefreshCardSheetView(document.GetCurrentSheetView());
    const std::wstring path = CardFilePath(document.GetActiveDoc());
    // A card never saved is named as its tab names it: with several new
    // cards open, the question must say which one it is about.
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    if (path.empty())
        document.GetActiveSheetTitle(name);
    int answer = 0;
    if (name.empty()) {
        answer = AskMessageCode(kSaveUnnamedCard);
    } else {
        const std::string quoted = WideToCp932(L"'" + name + L"'");
        const QxMessageInsert insert{CString("FILE"), CString(quoted.c_str())};
        answer = AskMessageCode(kSaveNamedCard, std::span<const QxMessageInsert>(&insert, 1));
    }
    if (answer == 5)
        return SaveActiveCard(document, owner);
    return answer == 6;
}

}  // namespace

bool HasModifiedCards(const CCardDocument& document) {
    for (int i = 0; i < document.GetCount(); ++i)
        if (IsModified(document.GetDoc(i)))
            return true;
    return false;
}

bool SaveModifiedCards(CCardDocument& document, HWND owner) {
    const int kind = document.GetCurrentKind();
    const int active = document.GetActiveIndex();
    bool goOn = true;
    for (int side : {kind, 1 - kind}) {
        for (int i = 0; goOn && i < document.GetCount(); ++i) {
            CCardSheet* sheet = document.GetSheet(i);
            if (!sheet || sheet->GetKind() != side || !IsModified(sheet->GetDocument()))
                continue;
            document.SelectIndex(i);
            goOn = AskSaveActiveCard(document, owner);
        }
    }
    if (active >= 0)
        document.SelectIndex(active);
    RefreshCardSheetView(document.GetCurrentSheetView());
    return goOn;
}

bool CloseActiveCard(CCardDocument& document, HWND owner) {
    PCXDOC active = document.GetActiveDoc();
    if (!active)
        return false;
    if (PCX_GetPrintingObjectCount(active) > 0) {
        RefreshCardSheetView(document.GetCurrentSheetView());
        if (AskMessageCode(kDeletePrintingObjects) != 5)
            return false;
        PCX_PrintingObjectDelete(active, 2);
    }
    if (IsModified(active) && !AskSaveActiveCard(document, owner))
        return false;
    const int side = document.GetCurrentKind();
    // Per addressee, the records' marks behind this card follow it out.
    int slide = 0;
    DocumentMarkSlide marks;
    if (IsPerRecordDocumentMode()) {
        marks = PlanDocumentMarkSlide(side, document.GetSheetOrdinal(document.GetActiveIndex(), nullptr));
        slide = ConfirmDocumentMarkSlide(marks, side, &AskSlideDocumentMarks);
        if (slide < 0)
            return false;
    }
    // A sheet closed in character-format mode would leave the mode behind.
    PCX_SetCharacterFormatMode(active, 0);
    if (document.CloseSheet(document.GetActiveIndex()) < 0)
        return false;
    if (slide > 0) {
        CBookWaitCursor busy;
        if (!ApplyDocumentMarkSlide(marks))
            ShowErrorCode(kMarksNotMoved);
    }
    if (document.CountSheetsOfKind(side) == 0)
        return NewCardSheet(document, side);
    RefreshCardSheetView(document.GetCurrentSheetView());
    RefreshCardDocumentTabs(document);
    return true;
}

bool CheckCardFileForRead(const CCardDocument& document, const std::wstring& path) {
    const int kind = CCardDocument::GetFileKind(path, nullptr);
    if (kind < 0) {
        ShowErrorCode(0x0F800848);
        return false;
    }
    if (kind == document.GetCurrentKind())
        return true;
    const std::string here = WideToCp932(kind == 1 ? L"おもて" : L"うら");
    const std::string file = WideToCp932(kind == 1 ? L"うらファイルや綴里はがき" : L"おもて");
    const QxMessageInsert inserts[] = {{CString("PLACE01"), CString(here.c_str())},
                                       {CString("PLACE02"), CString(file.c_str())}};
    ShowErrorCode(kWrongSideForRead, std::span<const QxMessageInsert>(inserts));
    return false;
}

bool ReadCardFile(CCardDocument& document, HWND owner, std::wstring path) {
    PCXDOC active = document.GetActiveDoc();
    if (!active)
        return false;
    if (IsModified(active) && !AskSaveActiveCard(document, owner))
        return false;
    return LoadCardWith(
        document, owner, std::move(path), false,
        [&document](const std::wstring& file) { return CheckCardFileForRead(document, file); },
        [&document, active](const CardFileRequest& request, std::uint32_t& code) {
            // A card read in is a new card, not the one it was kept as.
            PCX_SetLongValue(active, 5, 0);
            return document.LoadFromPackage(request, code);
        });
}

int ImageKindOfType(std::wstring_view type) {
    if (type == L"GIF")
        return 3;
    if (type == L"JPEG")
        return 4;
    if (type == L"BMP")
        return 1;
    if (type == L"PNG")
        return 5;
    return 0;
}

std::uint32_t WriteActiveCardImage(const CCardDocument& document, const std::wstring& path, int imageKind,
                                   int percent) {
    PCXDOC active = document.GetActiveDoc();
    if (!active)
        return CCardDocument::kSheetLimitError;
    PCX_SaveToImage(active, imageKind, percent, reinterpret_cast<const PcxChar*>(path.c_str()), nullptr);
    return PCX_GetLastError(active);
}

bool OutputActiveCardImage(CCardDocument& document, HWND owner) {
    if (!document.GetActiveDoc())
        return false;
    // The picture starts beside the card file, under its name.
    std::wstring initial = std::filesystem::path(CardFilePath(document.GetActiveDoc())).replace_extension().wstring();
    if (initial.empty())
        document.GetActiveSheetTitle(initial);
    std::wstring path;
    std::wstring type;
    // 画像の大きさ: the picture's ratio to the paper, 100 % until the user sets one.
    int ratio = 100;
    const auto askSize = [&document, &ratio](HWND dialog) {
        CImageSizeDialog size(document.GetActiveDoc(), ratio);
        if (size.DoModal(dialog) == CImageSizeDialog::kNoCard)
            ShowErrorCode(kNoCardForImageSize);
    };
    if (!ChooseCardImageFile(owner, initial, path, type, askSize))
        return false;
    const int kind = ImageKindOfType(type);
    if (kind == 0)
        return false;
    const std::uint32_t code = WriteActiveCardImage(document, path, kind, ratio);
    ShowCardFileError(code);
    return code == 0;
}

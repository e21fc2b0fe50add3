/*
 * Takes the selected picture frame's image out to a work file, runs a companion program on it and
 * loads the result back into the frame. The command handlers hand a tool function to EditPicture,
 * which does the shared work: it opens an undo group, writes the copy, calls the tool, reloads a
 * changed copy and closes the group. When the tool has run without a reload, the undo record is
 * cancelled too. Work files go on the temporary file list instead of being deleted here.
 */
#include "app/commands/PictureEditCommands.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/commands/CardDocumentCommands.h"
#include "app/commands/CompanionTools.h"
#include "app/frame/MainFrame.h"
#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/CardSheetView.h"
#include "card/PictureInsertion.h"
#include "commands/CommandIds.h"
#include "layout/Pcx.h"
#include "services/commands/FrameCommandTargets.h"
#include "services/commands/ProcessWatcher.h"
#include "services/content/FileHelpers.h"
#include "uilib/base/TempFileList.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr DWORD kNoPictureData = 0x0F801094;
constexpr DWORD kNoWorkName = 0x01010001;
constexpr int kPictureFrame = 5;
constexpr DWORD kNotJpeg = 0x0F80F388;
constexpr DWORD kNotJpegAfterEffects = 0x0F80F389;

// Accepts 1 to 8 ASCII letters or digits: "jpg" passes, "" and "a.b" do not. The extension comes
// from the picture's stored name and ends up in a path, so dots and separators are kept out.
bool IsPlainExtension(const std::wstring& extension) {
    if (extension.empty() || extension.size() > 8)
        return false;
    for (wchar_t c : extension)
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')))
            return false;
    return true;
}

// The work copy's prefix: photos, brush lettering and illustrations apart.
std::wstring WorkPrefixOf(const std::wstring& pictureName) {
    int flag = 0;
    if (!pictureName.empty() && CheckFaceSearchFileName(pictureName.c_str(), &flag) != 0)
        return L"写真";
    if (std::filesystem::path(pictureName).stem().wstring().starts_with(L"書道"))
        return L"書道";
    return L"イラスト";
}

// The picture's bytes written to a work file named by its kind and
// extension; 0 and the path, or the message code.
DWORD PrepareWorkCopy(PCXDOC document, int index, const std::wstring& pictureName, std::wstring& path) {
    const std::wstring prefix = WorkPrefixOf(pictureName);
    std::wstring extension = std::filesystem::path(pictureName).extension().wstring();
    if (!extension.empty())
        extension.erase(0, 1);
    // The block is this function's to release: from here on it is freed on success and on failure
    // alike.
    HGLOBAL block = static_cast<HGLOBAL>(PCX_GetImageData(document, index));
    if (!block)
        return kNoPictureData;
    DWORD code = 0;
    path = MakeWorkFile(prefix, extension);
    const void* bytes = ::GlobalLock(block);
    // An empty path means that MakeWorkFile refused the extension or got no folder. It is tested
    // first, so that no write is tried without a name.
    if (path.empty())
        code = kNoWorkName;
    else if (!bytes || WriteGlobalBlockToFile(path, bytes, -1, ::GlobalSize(block)) <= 0)
        code = kNoPictureData;
    if (bytes)
        ::GlobalUnlock(block);
    ::GlobalFree(block);
    // For brush lettering the frame's file name becomes the work copy already here, before the
    // tool runs. The caller's pictureName is a string of its own and keeps the old name.
    if (code == 0 && prefix == L"書道")
        code = static_cast<DWORD>(PCX_SetServerFilename(document, index, path.c_str()));
    return code;
}

// A companion program run on the work copy: true when it ran; changed, the
// copy's time differs afterwards; released, the user stopped waiting.
using PictureTool = std::function<bool(const std::wstring& copy, bool& changed, bool& released)>;

// The selected picture frame of the card on screen and its picture's file name.
struct SelectedPicture {
    CCardDocument* cards = nullptr;
    PCXDOC document = nullptr;
    int index = -1;
    std::wstring name;
};

std::optional<SelectedPicture> FindSelectedPicture() {
    SelectedPicture picture;
    picture.cards = CardsOnScreen();
    picture.document = picture.cards ? picture.cards->GetActiveDoc() : nullptr;
    // A negative index is refused even when FindSelectedArea reports 0, so the area lookup below
    // gets a usable one.
    if (!picture.document || FindSelectedArea(picture.document, picture.index) != 0 || picture.index < 0)
        return std::nullopt;
    const PcxAreaRecord* area = PCX_GetAreaData(picture.document, picture.index);
    if (!area || area->areaType != kPictureFrame)
        return std::nullopt;
    PcxChar name[260] = {};
    PCX_GetServerFilename(picture.document, picture.index, name);
    picture.name = name;
    return picture;
}

void EditPicture(const PictureTool& tool) {
    const std::optional<SelectedPicture> selected = FindSelectedPicture();
    if (!selected)
        return;
    CCardDocument* cards = selected->cards;
    PCXDOC document = selected->document;
    const int index = selected->index;
    const std::wstring& pictureName = selected->name;

    // From here each way out closes the group again with 0; a return added without that would
    // leave it open.
    PCX_GroupUndoStorage(document, 1);
    PcxSize size{};
    if (PCX_GetPictureSize(document, index, &size) != 0) {
        PCX_GroupUndoStorage(document, 0);
        return;
    }
    // The crop is read before the tool runs, because the reload replaces the picture it belongs
    // to.
    PcxPoint origin{};
    PcxSize extent{};
    PCX_GetPictureViewport(document, index, &origin, &extent);
    std::wstring copy;
    if (PrepareWorkCopy(document, index, pictureName, copy) != 0) {
        PCX_GroupUndoStorage(document, 0);
        PCX_CancelUndoRecord(document);
        ShowErrorCode(kNoPictureData);
        return;
    }
    bool changed = false, released = false;
    std::uint32_t reloadError = 0;
    // The frame takes the edited copy as its picture file, as a picture
    // chosen from a folder; a file it cannot read leaves the frame as it was.
    const bool ran = tool(copy, changed, released);
    if (ran && changed)
        reloadError = SetAreaPictureFromFile(document, index, copy, false);
    const bool reloaded = ran && changed && reloadError == 0;
    AddTempFileToList(copy);
    // When the user stopped waiting, the tool may still be at work, and its backup is not listed.
    if (!released)
        AddTempFileToList(BackupNameOf(copy));
    // The old crop is put back only on a picture of the same size: 800 x 600 edited to 800 x 600
    // keeps it. After a change to 600 x 800 the old origin and extent could lie outside the
    // picture, so they are not used.
    PcxSize now{};
    if (reloaded && PCX_GetPictureSize(document, index, &now) == 0 && now.cx == size.cx && now.cy == size.cy)
        PCX_SetPictureViewport(document, index, origin.x, origin.y, extent.cx, extent.cy);
    PCX_GroupUndoStorage(document, 0);
    // Cancelled after the group is closed, so that a run without a new picture leaves no undo
    // step.
    if (!reloaded)
        PCX_CancelUndoRecord(document);
    RefreshCardSheetView(cards->GetCurrentSheetView());
    if (reloadError != 0)
        ShowErrorCode(reloadError);
}

bool IsJpegName(const std::wstring& name) {
    const std::wstring extension = std::filesystem::path(name).extension().wstring();
    return ::lstrcmpiW(extension.c_str(), L".jpg") == 0 || ::lstrcmpiW(extension.c_str(), L".jpe") == 0 ||
           ::lstrcmpiW(extension.c_str(), L".jpeg") == 0;
}

}  // namespace

std::wstring MakeWorkFile(const std::wstring& prefix, const std::wstring& extension) {
    std::wstring folder;
    if (!IsPlainExtension(extension) || !GetTempFileBase(folder))
        return {};
    std::wstring path = MakeTempFileName(folder, prefix);
    // Exactly the last three characters are swapped, so the name made above must end in a
    // three-letter extension: "写真1.tmp" would become "写真1.jpg". The new name may already exist,
    // hence the check that follows.
    path.replace(path.size() - 3, 3, NormalizeExtension(extension));
    std::error_code error;
    return std::filesystem::exists(path, error) ? MakeUniqueFileName(path) : path;
}

std::wstring BackupNameOf(const std::wstring& path) {
    const size_t dot = path.rfind(L'.');
    const size_t slash = path.find_last_of(L"\\/");
    // Needs a dot in the last part of the path and at least two characters after it: "a.jpg" gives
    // "a.$pg", while "a.j" and "dir.x\file" give an empty name.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash) || path.size() - dot < 3)
        return {};
    std::wstring backup = path;
    backup[dot + 1] = L'$';
    return backup;
}

FW_BEGIN_MESSAGE_MAP(CPictureEditCommands, CFwCmdTarget)
    FW_ON_COMMAND(ID_イラストをレタッチツールで編集, OnEditPicture)
    FW_ON_COMMAND(ID_イラストの効果, OnPictureEffects)
    FW_ON_COMMAND(ID_写真補正, OnCameraTool)
FW_END_MESSAGE_MAP()

void CPictureEditCommands::OnEditPicture() {
    EditPicture([](const std::wstring& copy, bool& changed, bool& released) {
        return EditPictureWithRetouchTool(copy, false, changed, released);
    });
}

void CPictureEditCommands::OnPictureEffects() {
    EditPicture([](const std::wstring& copy, bool& changed, bool& released) {
        return EditPictureWithRetouchTool(copy, true, changed, released);
    });
}

void CPictureEditCommands::OnCameraTool() {
    // EditPicture looks the frame up again; the lookup here is for the name, so that a refusal
    // comes before an undo group is opened or a file written.
    const std::optional<SelectedPicture> selected = FindSelectedPicture();
    if (!selected)
        return;
    if (!IsJpegName(selected->name)) {
        // A photo given a glow is a PNG now: its original can be corrected.
        const bool png = ::lstrcmpiW(std::filesystem::path(selected->name).extension().c_str(), L".png") == 0;
        ShowErrorCode(png ? kNotJpegAfterEffects : kNotJpeg);
        return;
    }
    EditPicture([](const std::wstring& copy, bool& changed, bool& released) {
        // RunCameraTool does not report a change, so the write times are compared. A difference in
        // either direction counts.
        const auto before = GetFileWriteTime(copy);
        if (!RunCameraTool(copy, released))
            return false;
        changed = GetFileWriteTime(copy) != before;
        return true;
    });
}

void InstallPictureEditCommands() { AddFrameCommandTargetOnce<CPictureEditCommands>(); }

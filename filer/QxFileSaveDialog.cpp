/*
 * Turns the shared dialog into a save dialog and decides whether a chosen path is accepted. AsSave
 * settles the options before the base class is built. ValidateResult later answers through the
 * caller's checkBeforeSave or, without one, by showing its own messages for what CheckSaveTarget
 * finds.
 */
#include "filer/QxFileSaveDialog.h"
#include "uilib/dialog/QxMessageBox.h"

#include "filer/SaveTargetCheck.h"
#include "viewsupport/core/DocPath.h"
#include "misc/win/WideText.h"

namespace filer {
namespace {

using qn::misc::ToWide;
using qn::misc::ToU16;

FileDialogOptions AsSave(FileDialogOptions options)
{
    if (options.mode != DialogMode::SavePick)
        options.mode = DialogMode::Save;
    // ValidateResult looks at the first path only, so the option for several names is cleared.
    options.options &= ~DWORD(kOptSeveralNames);
    options.options |= kOptOfferHomeFolderMove;
    if (options.title.empty())
        options.title = L"名前を付けて保存";
    return options;
}

// A check that keeps asking for a retry is not followed for ever.
constexpr int kMostSaveChecks = 50;

}  // namespace

CQxFileSaveDialog::CQxFileSaveDialog(FileDialogOptions options) : CQxFileBaseDialog(AsSave(std::move(options))) {}

int CQxFileSaveDialog::ValidateResult(const std::vector<std::wstring>& paths)
{
    const std::wstring& path = paths.front();
    const auto& check = Options().checkBeforeSave;
    if (check) {
        // The target is examined again on each try, so a retry sees what changed on the disk
        // meanwhile; after 50 retries the dialog stays open.
        for (int tries = 0; tries < kMostSaveChecks; ++tries) {
            const int answer = check(path, CheckSaveTarget(path));
            if (answer != kSaveCheckRetry)
                return answer == kSaveCheckAccept ? kAccept : kStay;
        }
        return kStay;
    }
    const std::wstring folder = ToWide(qn::vda::ParentPath(ToU16(path)));
    switch (CheckSaveTarget(path)) {
    case kSaveTargetNew:
        return kAccept;
    case kSaveTargetReadOnly:
        ShowMessage(kMsgReadOnlyFile, path);
        return kStay;
    case kSaveTargetExists:
    case kSaveTargetInUse:
        return ShowMessage(kMsgAskOverwrite, path) == kAnswerYes ? kAccept : kStay;
    default:
        ShowMessage(kMsgFolderNotWritable, folder);
        return kStay;
    }
}

}  // namespace filer

/*
 * Edits how a picture frame is cut out, with one page for the kind and an inner one for the mask
 * file. Both write to the same area record and report through the same callback. The kind shares
 * its word with the photo frame mark, so it is read through CutoutKind and written through
 * StoreKind. Choosing the mask option stores nothing yet: the kind becomes a mask when a file is
 * picked in the list.
 */
#include "card/decoration/CutoutPages.h"

#include <cwctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "card/decoration/DecorationDesignPage.h"
#include "card/decoration/core/DecorationHelp.h"
#include "layout/core/RecordText.h"
#include "uilib/base/ProgramFolder.h"

using namespace decoration;

namespace {

// The cutout kinds in the word +176: 0 none, 1 a mask, 2 the outline.
constexpr int kNoCutout = 0, kMaskCutout = 1, kOutlineCutout = 2;

// Replaces the kind and carries the photo frame mark over. With the frame shown, an outline is
// stored as 2 + kPhotoFrameOffset; without it, as plain 2. Writing the bare kind would switch the
// photo frame off.
void StoreKind(PcxAreaRecord& area, int kind) {
    area.photoFrameCutout = kind + (PhotoFrameShown(area.photoFrameCutout) ? kPhotoFrameOffset : 0);
}

}  // namespace

std::wstring MaskLibraryFolder() {
    const CString folder = GetLibraryFolder();
    const char* text = folder;
    // With -1 as the source length the count includes the terminating NUL: a path of 5 characters
    // gives 6, and pop_back brings it to 5 again. A failed conversion gives 0 and an empty string.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? static_cast<std::size_t>(length) : 0, L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    if (!wide.empty())
        wide.pop_back();  // the terminating NUL
    return wide;
}

CCutoutMaskPage::CCutoutMaskPage(CFrameDecorationModel& model, std::function<void()> changed)
    : CFormatPage(kTemplateId), m_model(model), m_changed(std::move(changed)) {}

void CCutoutMaskPage::OnInit() {
    m_layout.Attach(m_window, {{kMasks, CAnchoredLayout::kGrowX | CAnchoredLayout::kGrowY}});
    const std::wstring folder = MaskLibraryFolder();
    std::vector<std::wstring> files;
    // With the error code a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::wstring extension = entry.path().extension().wstring();
        // Lower case first, so that ".WMF" is found as well as ".wmf".
        for (wchar_t& c : extension)
            c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        if (extension == L".wmf")
            files.push_back(entry.path().filename().wstring());
    }
    HWND list = ::GetDlgItem(m_window, kMasks);
    const std::u16string mask = qn::pcx::TextOf(m_model.working.Area().maskFile);
    // The stored file counts only while the kind is a mask; otherwise the string stays empty and
    // no entry is selected.
    const std::wstring current = CutoutKind(m_model.working.Area().photoFrameCutout) == kMaskCutout
                                     ? std::wstring(mask.begin(), mask.end())
                                     : std::wstring();
    for (const MaskEntry& mask : OrderMasks(files)) {
        // m_paths grows in step with the list box, so entry n is m_paths[n]. This holds only while
        // the list box keeps the order in which entries are added.
        m_paths.push_back(folder + mask.file);
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mask.name.c_str()));
        if (!current.empty() && m_paths.back() == current)
            ::SendMessageW(list, LB_SETCURSEL, m_paths.size() - 1, 0);
    }
}

void CCutoutMaskPage::OnCommand(int id, int code) {
    if (id != kMasks || (code != LBN_SELCHANGE && code != LBN_DBLCLK))
        return;
    const LRESULT entry = ::SendDlgItemMessageW(m_window, kMasks, LB_GETCURSEL, 0, 0);
    // LB_ERR is negative, so a list without a selection ends here.
    if (entry < 0 || static_cast<std::size_t>(entry) >= m_paths.size())
        return;
    PcxAreaRecord& area = m_model.working.Area();
    const std::wstring& path = m_paths[static_cast<std::size_t>(entry)];
    // The whole path is stored, folder included, which is why OnInit compares whole paths to find
    // the current mask.
    qn::pcx::AssignText(area.maskFile, std::u16string(path.begin(), path.end()));
    // Stored after the file name and before the callback, so the owner never sees a mask kind with
    // the old file.
    StoreKind(area, kMaskCutout);
    if (m_changed)
        m_changed();
    if (code == LBN_DBLCLK)
        ::PostMessageW(::GetAncestor(m_window, GA_ROOT), WM_COMMAND, IDOK, 0);
}

CCutoutDesignPage::CCutoutDesignPage(CFrameDecorationModel& model, std::function<void()> changed)
    : CFormatPage(kTemplateId), m_model(model), m_changed(std::move(changed)) {}

void CCutoutDesignPage::OnInit() {
    m_layout.Attach(m_window, {{kDetailArea, CAnchoredLayout::kGrowX | CAnchoredLayout::kGrowY}},
                    [this] {
                        FollowPlaceholder(m_masks, m_window, kDetailArea);
                        FollowPlaceholder(m_picture, m_window, kDetailArea);
                    });
    Refresh();
}

void CCutoutDesignPage::Refresh() {
    const int kind = CutoutKind(m_model.working.Area().photoFrameCutout);
    // The mask button is on but the record still holds another kind. Going on would drop the list
    // before the user could pick from it.
    if (Checked(m_window, kMask) && kind != kMaskCutout)
        return;  // a mask is being chosen
    Check(m_window, kNone, kind == kNoCutout);
    Check(m_window, kOutline, kind == kOutlineCutout);
    Check(m_window, kMask, kind == kMaskCutout);
    // The mask list and the picture stand over the same placeholder, so their conditions are
    // opposites.
    ShowOrDrop(m_masks, kind == kMaskCutout, m_window, kDetailArea,
               [this] { return std::make_unique<CCutoutMaskPage>(m_model, m_changed); });
    ShowPicture(m_picture, kind != kMaskCutout,
                kind == kOutlineCutout ? CDesignPicturePage::kOutlineCutout : CDesignPicturePage::kNoCutout, m_window,
                kDetailArea);
    // Help topics count 0 none, 1 outline, 2 mask, whereas the stored kinds have 1 for the mask
    // and 2 for the outline; passing the kind directly would swap two topics.
    NameHelpTopic(m_window, DesignPageHelpId(DesignPage::Cutout,
                                             kind == kMaskCutout ? 2 : kind == kOutlineCutout ? 1 : 0,
                                             m_model.working.GetHelpKind()));
}

// The record is changed before the callback runs, and the page is redrawn last from what is then
// stored.
void CCutoutDesignPage::SetKind(int kind) {
    StoreKind(m_model.working.Area(), kind);
    if (m_changed)
        m_changed();
    Refresh();
}

void CCutoutDesignPage::OnCommand(int id, int code) {
    if (code != BN_CLICKED)
        return;
    if (id == kNone)
        SetKind(kNoCutout);
    else if (id == kOutline)
        SetKind(kOutlineCutout);
    else if (id == kMask) {
        // Shows the list by hand, because Refresh goes by the stored kind and that is not a mask
        // yet.
        ShowPicture(m_picture, false, CDesignPicturePage::kNoCutout, m_window, kDetailArea);
        ShowOrDrop(m_masks, true, m_window, kDetailArea,
                   [this] { return std::make_unique<CCutoutMaskPage>(m_model, m_changed); });
        NameHelpTopic(m_window, DesignPageHelpId(DesignPage::Cutout, 2, m_model.working.GetHelpKind()));
    }
}

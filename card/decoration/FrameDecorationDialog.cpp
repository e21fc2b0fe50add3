#include "card/decoration/FrameDecorationDialog.h"

#include "card/AreaSelection.h"
#include "card/ScopedWaitCursor.h"
#include "card/decoration/BackgroundDesignPage.h"
#include "card/decoration/CutoutPages.h"
#include "card/decoration/LetterPaperPages.h"
#include "card/decoration/FrameMarginDialog.h"
#include "uilib/dialog/QxMessageBox.h"

using namespace decoration;

namespace {

enum ProfileItem { kPreviewItem = 1, kLeftItem = 2, kTopItem = 3 };
enum DecorationKind { kDecorationKind = 0, kBackgroundKind = 1, kLetterPaperKind = 2, kCutoutKind = 4 };
constexpr const wchar_t* kKindNames[] = {L"枠飾り", L"背景", L"便せん", L"写真フレーム", L"型抜き"};

}  // namespace

CFrameDecorationDialog::CFrameDecorationDialog(PCXDOC document)
    : CFormatDialog(kTemplateId, 0, kPreviewBox), m_document(document), m_model(m_defaults) {}

CFrameDecorationDialog::~CFrameDecorationDialog() { Close(); }

bool CFrameDecorationDialog::OnInit() {
    int focus = -1;
    if (FindSelectedArea(m_document, focus) != 0 ||
        !m_model.Load(m_document, focus, SelectedDecoratableAreas(m_document), false))
        ShowErrorCode(kFailed);

    // The decoration, the background, the letter paper and the cutout have their pages here.
    if (m_model.Supports(kFeatureDecoration))
        m_kinds.push_back(kDecorationKind);
    if (m_model.Supports(kFeatureBackground))
        m_kinds.push_back(kBackgroundKind);
    if (m_model.Supports(kFeatureLetterPaper))
        m_kinds.push_back(kLetterPaperKind);
    if (m_model.Supports(kFeaturePhotoFrame))
        m_kinds.push_back(kCutoutKind);
    for (int i = 0; i < 5; ++i) {
        HWND button = ::GetDlgItem(m_window, kTabButtons[i]);
        const bool offered = i < static_cast<int>(m_kinds.size());
        ::ShowWindow(button, offered ? SW_SHOW : SW_HIDE);
        if (offered)
            ::SetWindowTextW(button, kKindNames[m_kinds[static_cast<std::size_t>(i)]]);
    }
    if (!m_kinds.empty())
        SelectTab(0);

    m_model.previewOn = m_profile.item[kPreviewItem] != 0;
    ::CheckDlgButton(m_window, kPreviewBox, m_model.previewOn ? BST_CHECKED : BST_UNCHECKED);
    // Several frames look like the focused one from the start.
    if (m_model.saved.size() > 1 && !m_model.ApplyIfPreview())
        ShowErrorCode(kFailed);
    if (FilterAreaCommands(m_document, m_model.working.areaIndex, 1) != 0)
        ::ShowWindow(::GetDlgItem(m_window, kMargins), SW_HIDE);
    if (m_model.Supports(kFeatureEmptyDecoration))
        ::CheckDlgButton(m_window, kDecorateEmpty,
                         (m_model.working.Area().flags & kNoDecorationWhenEmpty) ? BST_UNCHECKED : BST_CHECKED);
    else
        ::ShowWindow(::GetDlgItem(m_window, kDecorateEmpty), SW_HIDE);
    RefreshMarginButton();
    if (m_profile.item[kLeftItem] != -1 && m_profile.item[kTopItem] != -1)
        ::SetWindowPos(m_window, nullptr, m_profile.item[kLeftItem], m_profile.item[kTopItem], 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void CFrameDecorationDialog::SelectTab(int index) {
    if (m_page && m_page->Window())
        ::DestroyWindow(m_page->Window());
    m_page.reset();
    const auto changed = [this] { Changed(); };
    const int kind = m_kinds[static_cast<std::size_t>(index)];
    if (kind == kBackgroundKind)
        m_page = std::make_unique<CBackgroundDesignPage>(m_model, changed);
    else if (kind == kLetterPaperKind)
        m_page = std::make_unique<CLetterPaperDesignPage>(m_model, changed);
    else if (kind == kCutoutKind)
        m_page = std::make_unique<CCutoutDesignPage>(m_model, changed);
    else
        m_page = std::make_unique<CDecorationDesignPage>(m_model, changed);
    PlacePageOver(m_page->Create(m_window), ::GetDlgItem(m_window, kPageArea));
    m_page->Refresh();
    for (int i = 0; i < 5; ++i)
        ::CheckDlgButton(m_window, kTabButtons[i], i == index ? BST_CHECKED : BST_UNCHECKED);
}

void CFrameDecorationDialog::RefreshMarginButton() {
    // While the text follows a shown decoration the shape places it, not the margins.
    const PcxAreaRecord& a = m_model.working.Area();
    const bool follows = (a.flags & kTextFollowsShape) && a.decorationOn;
    ::EnableWindow(::GetDlgItem(m_window, kMargins), m_model.Supports(kFeatureMargins) && !follows);
}

void CFrameDecorationDialog::Changed() {
    const ScopedWaitCursor wait;
    if (!m_model.ApplyIfPreview())
        ShowErrorCode(kFailed);
    if (m_page)
        m_page->Refresh();
    RefreshMarginButton();
}

void CFrameDecorationDialog::OnPreview(bool on) {
    const ScopedWaitCursor wait;
    m_model.previewOn = on;
    if (!(on ? m_model.ApplyToAll() : m_model.RestoreAll()))
        ShowErrorCode(kFailed);
}

bool CFrameDecorationDialog::OnControl(int id, int code) {
    for (int i = 0; i < static_cast<int>(m_kinds.size()); ++i)
        if (id == kTabButtons[i] && code == BN_CLICKED) {
            SelectTab(i);
            return true;
        }
    if (id == kMargins && code == BN_CLICKED) {
        CFrameMarginDialog margins(m_document, m_model);
        margins.DoModal(m_window);
        return true;
    }
    if (id == kDecorateEmpty && code == BN_CLICKED) {
        PcxAreaRecord& a = m_model.working.Area();
        a.flags = ::IsDlgButtonChecked(m_window, kDecorateEmpty) == BST_CHECKED ? a.flags & ~kNoDecorationWhenEmpty
                                                                                : a.flags | kNoDecorationWhenEmpty;
        Changed();
        return true;
    }
    return false;
}

void CFrameDecorationDialog::OnOk() {
    m_model.SaveDefaults();
    const ScopedWaitCursor wait;
    if (!m_model.previewOn && !m_model.ApplyToAll())
        ShowErrorCode(kFailed);
    Finish(IDOK);
}

void CFrameDecorationDialog::OnCancel() {
    const ScopedWaitCursor wait;
    if (m_model.previewOn && !m_model.RestoreAll())
        ShowErrorCode(kFailed);
    Finish(IDCANCEL);
}

void CFrameDecorationDialog::OnDestroy() {
    RECT rc{};
    if (::GetWindowRect(m_window, &rc)) {
        m_profile.item[kLeftItem] = rc.left;
        m_profile.item[kTopItem] = rc.top;
    }
    m_profile.item[kPreviewItem] = m_model.previewOn ? 1 : 0;
    m_profile.Save();
}

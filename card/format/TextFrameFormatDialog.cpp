/*
 * Runs a three-tab text format dialog around one working format. At start the target frames are
 * collected, each with a saved copy of its own values, and the working format is filled from the
 * frame m_area. The pages edit that format through ITextFormatOwner and report to ItemChanged,
 * which writes it to the targets while preview is on. Turning preview off and Cancel send the
 * saved copies through the same ApplyToTargets. The limits for size and spacing are asked for
 * m_area, so CollectTargets has to settle that frame before the rest of OnInit runs.
 */
#include "card/format/TextFrameFormatDialog.h"

#include <algorithm>

#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/CharFormatCommands.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr DWORD kTextFormatHelpIds[CTextFrameFormatDialog::kPageCount] = {10179, 11014, 11015};

const wchar_t* TextFormatCaption(int areaType) {
    switch (areaType) {
    case 6: return L"フォント・書式－文章";
    case 9: return L"フォント・書式－住所録・差出人項目";
    case 10: return L"フォント・書式－ひと言";
    default: return L"フォント・書式";
    }
}

}  // namespace

// Members are initialised in the order of their declaration, so the pages are built before
// m_profile and m_preview. Their constructors may keep the owner reference but must not yet ask it
// for SizeUnit or PreviewOn.
CTextFrameFormatDialog::CTextFrameFormatDialog(PCXDOC document, int editedArea)
    : CFormatDialog(kTemplateId, kTab, kPreviewBox),
      m_document(document),
      m_area(editedArea),
      m_zoom(document),
      m_layout(std::make_unique<CTextFrameLayoutPage>(static_cast<ITextFormatOwner&>(*this))),
      m_font(std::make_unique<CTextFrameFontPage>(static_cast<ITextFormatOwner&>(*this))),
      m_decoration(std::make_unique<CTextFrameDecorationPage>(static_cast<ITextFormatOwner&>(*this))) {}

CFormatPage& CTextFrameFormatDialog::Page(int index) {
    switch (index) {
    case 0: return *m_layout;
    case 1: return *m_font;
    default: return *m_decoration;
    }
}

bool CTextFrameFormatDialog::CharacterFormatted() const {
    return m_document && m_area >= 0 && PCX_GetCharacterFormatFrame(m_document, m_area) != 0;
}

// Compares the character format state of each selected free text frame with that of m_area, which
// must therefore be set first. A difference needs the user's consent, and false means it was
// refused.
bool CTextFrameFormatDialog::CheckCharacterFormatFrames() {
    const int own = PCX_GetCharacterFormatFrame(m_document, m_area);
    bool mixed = false;
    for (int i = 0, n = PCX_GetAreaCount(m_document); i < n; ++i) {
        const PcxAreaRecord* r = PCX_IsSelected(m_document, i) ? PCX_GetAreaData(m_document, i) : nullptr;
        if (r && IsFreeTextArea(r->areaType) && PCX_GetCharacterFormatFrame(m_document, i) != own)
            mixed = true;
    }
    if (!mixed)
        return true;
    if (AskMessageCode(kAskMixedCharacterFormat) != kAnswerYes)
        return false;
    // Only frames of type 6 have their character format ended here, and all areas are laid out
    // again afterwards.
    for (int i = 0, n = PCX_GetAreaCount(m_document); i < n; ++i) {
        const PcxAreaRecord* r = PCX_IsSelected(m_document, i) ? PCX_GetAreaData(m_document, i) : nullptr;
        if (r && r->areaType == 6 && PCX_GetCharacterFormatFrame(m_document, i))
            EndCharacterFormatOnFrame(m_document, i);
    }
    CCardDocument::LayoutAllAreas(m_document, false);
    return true;
}

bool CTextFrameFormatDialog::CollectTargets() {
    int selected = -1;
    const std::uint32_t code = m_document ? FindSelectedArea(m_document, selected) : kNoSelectedFrame;
    const PcxAreaRecord* own = code == 0 ? PCX_GetAreaData(m_document, selected) : nullptr;
    // A selected area of another kind falls through to the edited frame with code still 0, which
    // is why the failure below puts kNoSelectedFrame in place of a zero code.
    if (own && IsFreeTextArea(own->areaType)) {
        m_area = selected;
        if (!CheckCharacterFormatFrames()) {
            // Declined: ends without a message.
            Fail(0);
            return false;
        }
        // The copies are taken after the check, so they hold the values left once any character
        // format has been ended.
        for (int i = 0, n = PCX_GetAreaCount(m_document); i < n; ++i) {
            const PcxAreaRecord* r = PCX_IsSelected(m_document, i) ? PCX_GetAreaData(m_document, i) : nullptr;
            if (r && IsFreeTextArea(r->areaType)) {
                TextFormatValues saved;
                saved.TakeFrom(*r);
                m_targets.emplace_back(i, std::move(saved));
            }
        }
        return true;
    }
    // Nothing selected: the frame edited character by character.
    const PcxAreaRecord* edited = m_document && m_area >= 0 && PCX_GetCharacterFormatMode(m_document)
                                      ? PCX_GetAreaData(m_document, m_area)
                                      : nullptr;
    if (!edited || !IsFreeTextArea(edited->areaType)) {
        Fail(code ? code : kNoSelectedFrame);
        return false;
    }
    TextFormatValues saved;
    saved.TakeFrom(*edited);
    m_targets.emplace_back(m_area, std::move(saved));
    return true;
}

bool CTextFrameFormatDialog::OnInit() {
    if (!CollectTargets())
        return false;
    const PcxAreaRecord* own = PCX_GetAreaData(m_document, m_area);
    m_working.TakeFrom(*own);
    ::SetWindowTextW(m_window, TextFormatCaption(m_targets.size() == 1 ? own->areaType : -1));
    // The lower bound keeps the range from kSmallestSize to the largest size from turning round
    // when the engine reports less.
    m_largestSize = std::max(PCX_GetMaxCharSize(m_document, m_area), textformat::kSmallestSize);
    InsertTabs(::GetDlgItem(m_window, kTab), {L"　書式      ", L" フォント   ", L" 色・飾り   "});
    m_preview = StartPages(m_profile, {m_layout.get(), m_font.get(), m_decoration.get()});
    if (m_preview)
        ApplyToTargets(true);
    ::CheckDlgButton(m_window, kZoomBox, m_profile.zoom ? BST_CHECKED : BST_UNCHECKED);
    if (!m_zoom.Allowed())
        ::EnableWindow(::GetDlgItem(m_window, kZoomBox), FALSE);
    else if (m_profile.zoom)
        m_zoom.Set(true);
    return true;
}

void CTextFrameFormatDialog::OnTab(int index) {
    if (index < 0 || index >= kPageCount || index == m_shown)
        return;
    ShowTabPage(m_window, kTab, {m_layout.get(), m_font.get(), m_decoration.get()}, index);
    m_shown = index;
    ::SetWindowContextHelpId(m_window, kTextFormatHelpIds[index]);
}

// Both limits depend on the working character size and must be asked for again whenever it
// changes. The floor of 0 keeps the pages' std::clamp calls from 0 to the limit valid.
void CTextFrameFormatDialog::UpdateSpacingLimits() {
    m_largestLine = std::max(PCX_GetMaxLineSpace(m_document, m_area, m_working.charSize), 0);
    m_largestChar = std::max(PCX_GetMaxCharSpace(m_document, m_area, m_working.charSize), 0);
}

void CTextFrameFormatDialog::RefreshEnabling() {
    m_layout->UpdateSizeModeControls();
    m_decoration->UpdateEnabling();
    m_font->UpdateLayout();
}

// With apply false only the enabling of controls follows, which lets a page change several values
// and lay the frames out once at the end.
void CTextFrameFormatDialog::ItemChanged(bool apply) {
    if (apply && m_preview)
        ApplyToTargets(true);
    RefreshEnabling();
}

// Records are fetched afresh on each call, and areas that are gone or no longer free text are
// skipped without counting as a failure. Writing the working format stops at the first layout
// error, leaving the frames before it written.
bool CTextFrameFormatDialog::ApplyToTargets(bool working) {
    bool ok = true;
    for (const auto& [area, own] : m_targets) {
        PcxAreaRecord* r = PCX_GetAreaData(m_document, area);
        if (!r || !IsFreeTextArea(r->areaType))
            continue;
        (working ? m_working : own).ApplyTo(*r);
        if (!CCardDocument::LayoutArea(m_document, area)) {
            ShowErrorCode(PCX_GetLastError(m_document));
            ok = false;
            // Putting back goes on over every frame.
            if (working)
                break;
        }
    }
    return ok;
}

void CTextFrameFormatDialog::OnPreview(bool on) {
    // A waiting font choice is taken while m_preview still has its old value, so switching preview
    // on lays out once, with the new font included.
    m_font->TakePending();
    m_preview = on;
    m_profile.preview = on ? 1 : 0;
    ApplyToTargets(on);
}

bool CTextFrameFormatDialog::OnControl(int id, int code) {
    if (id != kZoomBox || code != BN_CLICKED)
        return false;
    m_zoom.Set(::IsDlgButtonChecked(m_window, kZoomBox) == BST_CHECKED);
    return true;
}

void CTextFrameFormatDialog::OnOk() {
    m_font->TakePending();
    // With preview on the card already carries the working format. With it off the format is
    // written now, and a layout error keeps the dialog open.
    if (!m_preview && !ApplyToTargets(true))
        return;
    m_profile.preview = m_preview ? 1 : 0;
    m_profile.zoom = ::IsDlgButtonChecked(m_window, kZoomBox) == BST_CHECKED ? 1 : 0;
    SetNewTextDirection(m_document, m_working.direction);
    const PcxAreaRecord* own = PCX_GetAreaData(m_document, m_area);
    m_profile.TakeFrom(m_working, own ? own->areaType : 6);
    m_profile.Save();
    Finish(IDOK);
}

void CTextFrameFormatDialog::OnCancel() {
    // With preview off the targets already hold their own values, so there is nothing to put back.
    if (m_preview)
        ApplyToTargets(false);
    Finish(IDCANCEL);
}

void CTextFrameFormatDialog::OnDestroy() {
    m_zoom.Set(false);
    KeepPlaceInProfile(m_window, m_profile);
}

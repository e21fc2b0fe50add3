/*
 * Edits the fonts, size, spacing and colour of address-side frames and previews them in the
 * document itself. OnInit takes the values being edited, m_working, from the selected frame and
 * keeps a copy of each affected frame's own values. Control handlers change m_working and call
 * Changed, which applies it only while preview is on. OK applies what was not previewed and saves
 * the profile; Cancel writes the kept copies back if preview is on.
 */
#include "card/format/FontSettingsDialog.h"

#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/RedrawOffScope.h"
#include "card/TextFrameFormat.h"
#include "controls/color/QNDropDownColorSelect.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// Indexed by tab, as set in OnInit and OnTab.
constexpr DWORD kHelpIds[2] = {10178, 11105};
constexpr std::uint32_t kOutOfMemory = 0x0F80000A;

// The face lists a kind asks for under each tab.
int Requester(int kind, int tab) {
    // A postal kind gets 4 on the first tab and 9 on the second, other kinds 1 and 6. The second
    // tab's values must stay within 6 to 9, the range CFontNamePage::Fill treats as western.
    const bool postal = addressfont::IsPostalKind(kind);
    return tab == 0 ? (postal ? 4 : 1) : (postal ? 9 : 6);
}

}  // namespace

CFontSettingsDialog::CFontSettingsDialog(PCXDOC document)
    : CFormatDialog(kTemplateId, kTab, kPreviewBox),
      m_document(document),
      m_page([this](const std::wstring& spec) { TakeFontName(spec); }),
      m_colours([this](int id, long colour) {
          // Negative colours are ignored; the cast below would turn -1 into 0xFFFFFFFF.
          if (id != kColour || colour < 0)
              return;
          m_working.textColor = static_cast<std::uint32_t>(colour);
          Changed();
      }),
      m_zoom(document) {}

bool CFontSettingsDialog::OnInit() {
    InsertTabs(::GetDlgItem(m_window, kTab), {L"和文フォント", L"欧文フォント"});
    m_page.Create(m_window);
    ShowTabPage(m_window, kTab, {&m_page}, 0);

    PcxAreaRecord* own = nullptr;
    int ownIndex = -1;
    // A missing document is reported just like a missing selection, and the dialog does not open.
    if (const std::uint32_t code = m_document ? GetSelectedAreaData(m_document, own, ownIndex) : kNoSelectedFrame) {
        Fail(code);
        return false;
    }
    if (!addressfont::IsAddressSideArea(own->areaType)) {
        Fail(kNoSelectedFrame);
        return false;
    }
    const PcxDocumentData* data = PCX_GetDocumentData(m_document);
    m_kind = addressfont::KindOfArea(own->areaType, data ? data->side : 0);
    ::SetWindowTextW(m_window, addressfont::Caption(m_kind));
    m_working.TakeFrom(*own);
    // The copies have to be made before the Apply at the end of OnInit can change the frames. They
    // are kept by area index, and the record is looked up again at each use.
    for (int i = 0, n = PCX_GetAreaCount(m_document); i < n; ++i) {
        const PcxAreaRecord* r = PCX_IsSelected(m_document, i) ? PCX_GetAreaData(m_document, i) : nullptr;
        if (r && addressfont::IsAddressSideArea(r->areaType)) {
            addressfont::FontRecord fonts;
            fonts.TakeFrom(*r);
            m_selected.emplace_back(i, std::move(fonts));
        }
    }
    // For a common kind every common frame is kept, selected or not, because the common box makes
    // Apply write to all of them.
    if (addressfont::IsCommonKind(m_kind)) {
        for (int i = 0, n = PCX_GetAreaCount(m_document); i < n; ++i)
            if (const PcxAreaRecord* r = PCX_GetAreaData(m_document, i); r && addressfont::IsCommonArea(r->areaType)) {
                addressfont::FontRecord fonts;
                fonts.TakeFrom(*r);
                m_addressFrames.emplace_back(i, std::move(fonts));
            }
    } else {
        m_addressFrames.emplace_back(ownIndex, m_working);
    }

    HWND size = ::GetDlgItem(m_window, kSize);
    for (const wchar_t* word : textformat::kFitRatioWords)
        ::SendMessageW(size, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(word));
    ::SendMessageW(size, CB_SETCURSEL, static_cast<WPARAM>(textformat::FitRatioIndex(m_working.fitRatio)), 0);
    // Fill may replace japaneseFont with a substitute for a missing face. The kept copies were
    // made earlier, so they still hold the original name.
    m_page.Fill(m_document, Requester(m_kind, 0), m_working.japaneseFont);
    ::SetWindowContextHelpId(m_window, kHelpIds[0]);
    if (CQNDropDownColorSelect* select = ColorSelectOf(m_window, kColour))
        select->SelectColor(static_cast<long>(m_working.textColor & 0xFFFFFF));
    // Listening starts only after the initial colour is set, so that setting it is not taken for a
    // choice by the user.
    m_colours.Listen(m_window);
    ::EnableWindow(::GetDlgItem(m_window, kCommon), addressfont::IsCommonKind(m_kind));
    FillSpacing(kCharSpacing, addressfont::SpacingPosition(m_working.fitRatio, m_working.charSpacing));
    FillSpacing(kLineSpacing, addressfont::SpacingPosition(m_working.fitRatio, m_working.lineSpacing));

    m_preview = m_profile.preview != 0;
    Check(m_window, kPreviewBox, m_preview);
    Check(m_window, kCommon, m_profile.common != 0);
    PlaceFromProfile(m_window, m_profile);
    // CommonOn looks at the box, so this must follow its enabling and ticking above. With the
    // common box off, nothing is written to the frames until the first change.
    if (m_preview && CommonOn() && !Apply())
        return true;  // shown by Apply; the dialog stays for the user

    Check(m_window, kZoomBox, m_profile.zoom != 0);
    // The box is disabled but keeps its tick, so OnOk saves the zoom setting as it was.
    if (!m_zoom.Allowed())
        ::EnableWindow(::GetDlgItem(m_window, kZoomBox), FALSE);
    else if (m_profile.zoom)
        m_zoom.Set(true);
    return true;
}

// The tick comes from the profile and can be present on a disabled box, so the tick alone does not
// count.
bool CFontSettingsDialog::CommonOn() const {
    HWND box = ::GetDlgItem(m_window, kCommon);
    return ::IsWindowEnabled(box) && Checked(m_window, kCommon);
}

// The entries depend on fitRatio, so it must hold its new value before the call. RemappedPosition
// turns the wanted position into one for that ratio's list.
void CFontSettingsDialog::FillSpacing(int id, int position) {
    HWND combo = ::GetDlgItem(m_window, id);
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const addressfont::SpacingEntry& entry : addressfont::SpacingEntries(m_working.fitRatio))
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.label));
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(addressfont::RemappedPosition(position, m_working.fitRatio)), 0);
}

int CFontSettingsDialog::SpacingShown(int id) const {
    const LRESULT at = ::SendDlgItemMessageW(m_window, id, CB_GETCURSEL, 0, 0);
    return at == CB_ERR ? 0 : static_cast<int>(at);
}

void CFontSettingsDialog::OnTab(int index) {
    if (index < 0 || index > 1)
        return;
    // Must come before m_tab changes: TakeFontName picks the font by m_tab, so a face still
    // waiting from the first tab would otherwise land in westernFont.
    m_page.TakePending();
    m_tab = index;
    m_page.Fill(m_document, Requester(m_kind, index), index == 0 ? m_working.japaneseFont : m_working.westernFont);
    ::SetWindowContextHelpId(m_window, kHelpIds[index]);
}

void CFontSettingsDialog::TakeFontName(const std::wstring& spec) {
    (m_tab == 0 ? m_working.japaneseFont : m_working.westernFont) = spec;
    Changed();
}

void CFontSettingsDialog::TakeSize() {
    const LRESULT at = ::SendDlgItemMessageW(m_window, kSize, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR || at >= 5)
        return;
    // The spacings keep their list places, as far as the new lists reach.
    const int charAt = SpacingShown(kCharSpacing), lineAt = SpacingShown(kLineSpacing);
    // The old positions are read above and the ratio is set before the lists are rebuilt, since
    // FillSpacing builds them from it.
    m_working.fitRatio = textformat::kFitRatios[at];
    FillSpacing(kCharSpacing, charAt);
    FillSpacing(kLineSpacing, lineAt);
    const std::vector<addressfont::SpacingEntry> entries = addressfont::SpacingEntries(m_working.fitRatio);
    // The value is taken again from the new list, because the same position can stand for another
    // spacing there, and the rebuilt list may show another position.
    m_working.charSpacing = entries[static_cast<std::size_t>(SpacingShown(kCharSpacing))].value;
    m_working.lineSpacing = entries[static_cast<std::size_t>(SpacingShown(kLineSpacing))].value;
    Changed();
}

void CFontSettingsDialog::TakeSpacing(int id) {
    const std::vector<addressfont::SpacingEntry> entries = addressfont::SpacingEntries(m_working.fitRatio);
    const std::size_t at = static_cast<std::size_t>(SpacingShown(id));
    if (at >= entries.size())
        return;
    (id == kCharSpacing ? m_working.charSpacing : m_working.lineSpacing) = entries[at].value;
    Changed();
}

// With preview off the change waits in m_working until OnOk or until preview is turned on.
void CFontSettingsDialog::Changed() {
    if (m_preview)
        Apply();
}

// Lays out each common frame from the values already in its record. It stops at the first failure
// and shows that code; frames before it stay laid out.
bool CFontSettingsDialog::LayOutCommonFrames() {
    const CRedrawOffScope redraw(m_document);
    for (int i = 0, n = PCX_GetAreaCount(m_document); i < n; ++i) {
        const PcxAreaRecord* r = PCX_GetAreaData(m_document, i);
        if (r && addressfont::IsCommonArea(r->areaType) && !CCardDocument::LayoutArea(m_document, i)) {
            ShowErrorCode(PCX_GetLastError(m_document));
            return false;
        }
    }
    return true;
}

// With the common box on, every common record is written first and the layout follows in one pass.
// Otherwise each selected frame is written and laid out in turn, and a failure leaves the later
// ones untouched.
bool CFontSettingsDialog::Apply() {
    if (CommonOn()) {
        for (int i = 0, n = PCX_GetAreaCount(m_document); i < n; ++i)
            if (PcxAreaRecord* r = PCX_GetAreaData(m_document, i); r && addressfont::IsCommonArea(r->areaType))
                m_working.ApplyTo(*r);
        return LayOutCommonFrames();
    }
    for (const auto& [area, own] : m_selected) {
        PcxAreaRecord* r = PCX_GetAreaData(m_document, area);
        if (!r)
            continue;
        m_working.ApplyTo(*r);
        if (!CCardDocument::LayoutArea(m_document, area)) {
            ShowErrorCode(PCX_GetLastError(m_document));
            return false;
        }
    }
    return true;
}

// Puts back the copies from OnInit, either those of all common frames or those of the selected
// ones. m_working is not touched, so the edited values can be applied again. With layout false
// only the records change, for a caller that lays out afterwards.
void CFontSettingsDialog::Restore(bool common, bool layout) {
    if (common) {
        for (const auto& [area, own] : m_addressFrames)
            if (PcxAreaRecord* r = PCX_GetAreaData(m_document, area))
                own.ApplyTo(*r);
        if (layout)
            LayOutCommonFrames();
        return;
    }
    for (const auto& [area, own] : m_selected) {
        PcxAreaRecord* r = PCX_GetAreaData(m_document, area);
        if (!r)
            continue;
        own.ApplyTo(*r);
        if (layout && !CCardDocument::LayoutArea(m_document, area)) {
            ShowErrorCode(PCX_GetLastError(m_document));
            return;
        }
    }
}

void CFontSettingsDialog::OnPreview(bool on) {
    // Taken while m_preview still has its old value: when turning on, the face only enters
    // m_working and the Apply below covers it. Turning off restores by kind, not by the box, so
    // common frames changed while the box was ticked also return.
    m_page.TakePending();
    m_preview = on;
    if (on)
        Apply();
    else
        Restore(addressfont::IsCommonKind(m_kind));
}

void CFontSettingsDialog::OnCommonClicked() {
    if (!m_preview)
        return;
    if (CommonOn()) {
        Apply();
        return;
    }
    // Back to the selected frames alone: the others show their own fonts again.
    Restore(true, false);
    // The selected frames get the edited values again after the restore, and only then is
    // everything laid out, which is why Restore was told to skip it.
    for (const auto& [area, own] : m_selected)
        if (PcxAreaRecord* r = PCX_GetAreaData(m_document, area))
            m_working.ApplyTo(*r);
    LayOutCommonFrames();
    // Selected frames that are not common ones were passed over by LayOutCommonFrames and are laid
    // out here.
    for (const auto& [area, own] : m_selected)
        if (const PcxAreaRecord* r = PCX_GetAreaData(m_document, area);
            r && !addressfont::IsCommonArea(r->areaType) && !CCardDocument::LayoutArea(m_document, area))
            ShowErrorCode(PCX_GetLastError(m_document));
}

bool CFontSettingsDialog::OnControl(int id, int code) {
    switch (id) {
    case kSize:
        if (code == CBN_SELCHANGE)
            TakeSize();
        return true;
    case kCharSpacing:
    case kLineSpacing:
        if (code == CBN_SELCHANGE)
            TakeSpacing(id);
        return true;
    case kCommon:
        if (code == BN_CLICKED)
            OnCommonClicked();
        return true;
    case kZoomBox:
        if (code == BN_CLICKED)
            m_zoom.Set(Checked(m_window, kZoomBox));
        return true;
    default: return false;
    }
}

void CFontSettingsDialog::OnOk() {
    // A face chosen within the timer's delay still counts. It has to be in m_working before Apply
    // and before the profile takes the values.
    m_page.TakePending();
    // With preview on the frames already carry the values. If applying fails, the dialog stays
    // open and the profile is not saved.
    if (!m_preview && !Apply())
        return;
    m_profile.preview = m_preview ? 1 : 0;
    // The plain tick is saved, not CommonOn, so using the dialog on a kind whose box is disabled
    // does not erase the setting.
    m_profile.common = Checked(m_window, kCommon) ? 1 : 0;
    // Values applied in common are stored for kinds 0, 1 and 2 alike; otherwise only this frame's
    // kind is updated.
    if (CommonOn())
        for (int kind = 0; kind < 3; ++kind)
            m_profile.TakeFrom(m_working, kind);
    else
        m_profile.TakeFrom(m_working, m_kind);
    m_profile.zoom = Checked(m_window, kZoomBox) ? 1 : 0;
    m_profile.Save();
    Finish(IDOK);
}

void CFontSettingsDialog::OnCancel() {
    // Dropped, not taken, so that its timer cannot write a new face into the frames after they are
    // restored.
    m_page.DropPending();
    if (m_preview)
        Restore(CommonOn());
    Finish(IDCANCEL);
}

void CFontSettingsDialog::OnDestroy() {
    // Zoom ends with the dialog however it closes; the saved setting was read from the box in OnOk
    // and is not affected.
    m_zoom.Set(false);
    m_colours.Release();
    KeepPlaceInProfile(m_window, m_profile);
}

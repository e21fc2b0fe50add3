/*
 * Carries values between the dialog's working format and the controls of three pages: layout,
 * font, and colour with decoration. Each page fills its lists in OnInit, brings its controls into
 * line in Refresh and turns notifications into new values in OnCommand. A change then goes to the
 * owner's ItemChanged, which lays the frames out while preview is on. Since code that sets
 * controls can cause notifications as well, m_showing and m_guard mark those spans and the
 * handlers ignore what arrives meanwhile. Font list selections wait for a timer, and the dialog
 * calls TakePending before it relies on the working fonts.
 */
#include "card/format/TextFrameFormatPages.h"

#include <algorithm>

#include "card/CharFormatValues.h"
#include "controls/color/QNDropDownColorSelect.h"
#include "card/FontFaces.h"
#include "card/LayoutDataHelpers.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// The buffer has one place more than the text for the terminating zero, and the count returned by
// GetWindowTextW leaves that zero out. For "12.5" the buffer is 5 long and is cut back to 4.
std::wstring TextFrameControlText(HWND page, int id) {
    HWND control = ::GetDlgItem(page, id);
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A combo box's chosen entry, or its edit text when none is chosen.
std::wstring TextFrameComboChoice(HWND page, int id, bool fromList) {
    HWND combo = ::GetDlgItem(page, id);
    // With fromList false the selection is not even asked for, so typed text wins over a list
    // entry that is still marked as chosen.
    const LRESULT at = fromList ? ::SendMessageW(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (at == CB_ERR)
        return TextFrameControlText(page, id);
    std::wstring text(static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, at, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

void EnableTextFrameControls(HWND page, std::initializer_list<int> ids, bool on) {
    for (int id : ids)
        ::EnableWindow(::GetDlgItem(page, id), on ? TRUE : FALSE);
}

}  // namespace

// ---- 書式 ----

void CTextFrameLayoutPage::OnInit() {
    HWND ratio = ::GetDlgItem(m_window, kFitRatio);
    for (const wchar_t* word : textformat::kFitRatioWords)
        ::SendMessageW(ratio, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(word));
    ::SendDlgItemMessageW(m_window, kSize, CB_LIMITTEXT, 6, 0);
    TextFormatValues& v = m_owner.Working();
    // A spacing above what the engine allows at the size is brought down.
    m_owner.UpdateSpacingLimits();
    // The owner's limits are 0 until UpdateSpacingLimits has run, so clamping before that call
    // would wipe both spacings. With a limit of 200, a spacing of 250 becomes 200 and a negative
    // one becomes 0.
    v.lineSpacing = std::clamp(v.lineSpacing, 0, m_owner.LargestLineSpacing());
    v.charSpacing = std::clamp(v.charSpacing, 0, m_owner.LargestCharSpacing());
}

void CTextFrameLayoutPage::Refresh() {
    m_showing = true;
    const TextFormatValues& v = m_owner.Working();
    // Only direction 2 counts as horizontal; any other stored value shows as vertical. In the same
    // way only fitToFrame 1 shows as fitted.
    Check(m_window, kVertical, v.direction != 2);
    Check(m_window, kHorizontal, v.direction == 2);
    const int button = textformat::ButtonOfAlignment(v.alignment);
    Check(m_window, kAlignStart, button == 0);
    Check(m_window, kAlignCentre, button == 1);
    Check(m_window, kAlignEnd, button == 2);
    ShowAlignmentTexts();
    ::SendDlgItemMessageW(m_window, kFitRatio, CB_SETCURSEL, textformat::FitRatioIndex(v.fitRatio), 0);
    Check(m_window, kFit, v.fitToFrame == 1);
    Check(m_window, kGivenSize, v.fitToFrame != 1);
    Check(m_window, kLineBreak, v.lineBreakPerLine != 0);
    ShowSize();
    ShowSpacing();
    UpdateSizeModeControls();
    m_showing = false;
}

// The stored alignment does not change with the direction. Only the captions do: the start button
// reads as top for vertical text and as left for horizontal text.
void CTextFrameLayoutPage::ShowAlignmentTexts() {
    const bool vertical = m_owner.Working().direction != 2;
    ::SetDlgItemTextW(m_window, kAlignStart, vertical ? L"上寄せ" : L"左寄せ");
    ::SetDlgItemTextW(m_window, kAlignCentre, L"中寄せ");
    ::SetDlgItemTextW(m_window, kAlignEnd, vertical ? L"下寄せ" : L"右寄せ");
}

void CTextFrameLayoutPage::FillSizeList() {
    HWND size = ::GetDlgItem(m_window, kSize);
    ::SendMessageW(size, CB_RESETCONTENT, 0, 0);
    // The entries are written in the current unit, so the list has to be built again after a
    // change of unit. CB_RESETCONTENT clears the edit field too, which is why ShowSize sets the
    // field's text after this call.
    for (int tenths : charformat::StandardPointTenths())
        ::SendMessageW(size, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(textformat::StandardSizeText(tenths, m_owner.SizeUnit()).c_str()));
}

void CTextFrameLayoutPage::ShowSize() {
    const int unit = m_owner.SizeUnit();
    FillSizeList();
    // A frame without a size of its own (set by its room) shows none.
    const std::int32_t size = m_owner.Working().charSize;
    ::SetDlgItemTextW(m_window, kSize, size > 0 ? textformat::SizeText(size, unit).c_str() : L"");
    ::SetDlgItemTextW(m_window, kUnit, textformat::UnitLabel(unit));
    ::SetDlgItemTextW(m_window, kSmallest, textformat::SizeText(textformat::kSmallestSize, unit).c_str());
    ::SetDlgItemTextW(m_window, kLargest, textformat::SizeText(m_owner.LargestSize(), unit).c_str());
}

// Setting the two number fields raises EN_CHANGE, so callers set m_showing first; otherwise
// TakeSpacing would run for values that come from the program. The lower bound of 0 matters
// because of the unsigned cast: -1 would show as 4294967295.
void CTextFrameLayoutPage::ShowSpacing() {
    const TextFormatValues& v = m_owner.Working();
    ::SetDlgItemInt(m_window, kLineSpacing, static_cast<UINT>(std::max(v.lineSpacing, 0)), FALSE);
    ::SetDlgItemInt(m_window, kCharSpacing, static_cast<UINT>(std::max(v.charSpacing, 0)), FALSE);
    ::SetDlgItemTextW(m_window, kLineLimit,
                      (L"%  (   0～" + std::to_wstring(m_owner.LargestLineSpacing()) + L")").c_str());
    ::SetDlgItemTextW(m_window, kCharLimit,
                      (L"%  (   0～" + std::to_wstring(m_owner.LargestCharSpacing()) + L")").c_str());
}

void CTextFrameLayoutPage::UpdateSizeModeControls() {
    // The owner calls this on any item change, whichever page it came from, so the page may have
    // no window at that moment.
    if (!m_window)
        return;
    const bool fit = m_owner.Working().fitToFrame == 1;
    // The two modes use opposite sets of controls: ratio and line break belong to fitting, while
    // size and spacing belong to a given size.
    EnableTextFrameControls(m_window, {kFitRatio, kLineBreak}, fit);
    EnableTextFrameControls(m_window,
                            {kSize, kUnit, kSmallest, kLargest, kLineSpacing, kCharSpacing, kLineLimit, kCharLimit,
                             8049, 8050, 8051, 8052, 8053, 8054},
                            !fit);
    // Text formatted character by character keeps a size of its own.
    if (m_owner.CharacterFormatted()) {
        // This comes after the general enabling so that it has the last word. Only the buttons are
        // altered; fitToFrame in the working format keeps its value.
        Check(m_window, kGivenSize, true);
        Check(m_window, kFit, false);
        ::EnableWindow(::GetDlgItem(m_window, kFit), FALSE);
    }
}

// Reads the size field in the current unit, then fits both spacings to the new size. The order
// matters: UpdateSpacingLimits works from the stored charSize, so that is written first, and the
// spacing fields are read before ShowSpacing overwrites them. If the new size allows a line
// spacing of 60 and the field says 80, both the format and the field end at 60.
void CTextFrameLayoutPage::TakeSize() {
    TextFormatValues& v = m_owner.Working();
    const std::optional<std::int32_t> size =
        textformat::ReadSize(TextFrameControlText(m_window, kSize), m_owner.SizeUnit(), m_owner.LargestSize());
    if (!size) {
        // Not a size: the field shows the one kept.
        ShowSize();
        return;
    }
    v.charSize = *size;
    m_owner.UpdateSpacingLimits();
    // With no success flag passed, an empty or unreadable spacing field reads as 0.
    v.lineSpacing = std::clamp(static_cast<std::int32_t>(::GetDlgItemInt(m_window, kLineSpacing, nullptr, FALSE)), 0,
                               m_owner.LargestLineSpacing());
    v.charSpacing = std::clamp(static_cast<std::int32_t>(::GetDlgItemInt(m_window, kCharSpacing, nullptr, FALSE)), 0,
                               m_owner.LargestCharSpacing());
    // The size is written back in its standard form, and m_showing keeps the rewritten fields from
    // being taken as input.
    m_showing = true;
    ::SetDlgItemTextW(m_window, kSize, textformat::SizeText(v.charSize, m_owner.SizeUnit()).c_str());
    ShowSpacing();
    m_showing = false;
    m_owner.ItemChanged(true);
}

void CTextFrameLayoutPage::TakeSpacing(int id) {
    TextFormatValues& v = m_owner.Working();
    BOOL ok = FALSE;
    const UINT typed = ::GetDlgItemInt(m_window, id, &ok, FALSE);
    // A field that is empty while the user is typing keeps the last value and is not filled in, so
    // a number can be deleted and typed anew.
    if (!ok)
        return;
    const std::int32_t limit = id == kLineSpacing ? m_owner.LargestLineSpacing() : m_owner.LargestCharSpacing();
    // The cut to 100000 is made while the number is still unsigned. Otherwise 3000000000 would
    // turn negative in the cast and pass below the limit.
    const std::int32_t value = std::min(static_cast<std::int32_t>(std::min<UINT>(typed, 100000)), limit);
    (id == kLineSpacing ? v.lineSpacing : v.charSpacing) = value;
    // The field is rewritten only when the value was cut, so ordinary typing is not disturbed.
    // With a limit of 50, typing 120 leaves 50 in the field; m_showing stops the EN_CHANGE this
    // causes from coming back here.
    if (static_cast<std::int32_t>(typed) != value) {
        m_showing = true;
        ::SetDlgItemInt(m_window, id, static_cast<UINT>(value), FALSE);
        m_showing = false;
    }
    m_owner.ItemChanged(true);
}

void CTextFrameLayoutPage::OnCommand(int id, int code) {
    if (m_showing)
        return;
    TextFormatValues& v = m_owner.Working();
    switch (id) {
    case kVertical:
    case kHorizontal:
        if (code == BN_CLICKED) {
            // The captions of the alignment buttons depend on the direction, so they are renewed
            // before the change is reported.
            v.direction = id == kHorizontal ? 2 : 1;
            ShowAlignmentTexts();
            m_owner.ItemChanged(true);
        }
        return;
    case kAlignStart:
    case kAlignCentre:
    case kAlignEnd:
        if (code == BN_CLICKED) {
            v.alignment = textformat::AlignmentOfButton(id == kAlignStart ? 0 : id == kAlignCentre ? 1 : 2);
            m_owner.ItemChanged(true);
        }
        return;
    case kFit:
    case kGivenSize:
        if (code == BN_CLICKED) {
            v.fitToFrame = id == kFit ? 1 : 0;
            if (v.fitToFrame) {
                // With no entry chosen CB_GETCURSEL gives -1, which the clamp turns into the first
                // ratio. The ratio is taken along here because its box was disabled until now.
                v.fitRatio = textformat::kFitRatios[std::clamp(
                    static_cast<int>(::SendDlgItemMessageW(m_window, kFitRatio, CB_GETCURSEL, 0, 0)), 0, 4)];
                m_owner.ItemChanged(true);
            } else {
                // TakeSize reads the size and spacing fields again and reports the change itself
                // once the field holds a size.
                TakeSize();
            }
        }
        return;
    case kFitRatio:
        if (code == CBN_SELCHANGE) {
            const LRESULT at = ::SendDlgItemMessageW(m_window, kFitRatio, CB_GETCURSEL, 0, 0);
            // The range check rejects CB_ERR and keeps the index within the five ratios handled
            // here.
            if (at >= 0 && at < 5) {
                v.fitRatio = textformat::kFitRatios[at];
                m_owner.ItemChanged(true);
            }
        }
        return;
    case kLineBreak:
        if (code == BN_CLICKED) {
            v.lineBreakPerLine = Checked(m_window, kLineBreak) ? 1 : 0;
            m_owner.ItemChanged(true);
        }
        return;
    case kSize:
        if (code == CBN_SELENDOK) {
            // The list's entry counts before the field shows it.
            m_showing = true;
            ::SetDlgItemTextW(m_window, kSize, TextFrameComboChoice(m_window, kSize, true).c_str());
            m_showing = false;
            TakeSize();
        } else if (code == CBN_KILLFOCUS) {
            // A typed size is taken when the field loses the focus, not at each key, so that
            // half-typed numbers are not laid out.
            TakeSize();
        }
        return;
    case kUnit:
        if (code == BN_CLICKED) {
            int& unit = m_owner.SizeUnit();
            // Steps to the next unit and wraps from the last to the first. The reference leads
            // into the dialog's profile, so OK saves the choice. The stored size is unchanged and
            // only its text differs, so nothing is laid out.
            unit = (unit + 1) % textformat::kUnitCount;
            m_showing = true;
            ShowSize();
            m_showing = false;
        }
        return;
    case kLineSpacing:
    case kCharSpacing:
        if (code == EN_CHANGE)
            TakeSpacing(id);
        return;
    default: return;
    }
}

// ---- フォント ----

void CTextFrameFontPage::OnInit() {
    m_guard = true;
    HWND japanese = ::GetDlgItem(m_window, kJapanese);
    HWND western = ::GetDlgItem(m_window, kWestern);
    HWND renmentai = ::GetDlgItem(m_window, kRenmentai);
    // The Japanese faces, with the connected-script ones among them, then
    // the Western faces after "和文ﾌｫﾝﾄ".
    m_faces = fontfaces::FacesForRequester(kJapaneseRequester);
    for (const std::wstring& name : m_faces) {
        ::SendMessageW(japanese, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        // The engine takes 16-bit characters of its own type, so the name is copied character by
        // character and the pointer cast only for the call.
        const std::u16string face(name.begin(), name.end());
        if (PCX_IsLenmentai(reinterpret_cast<const PcxChar*>(face.c_str())))
            ::SendMessageW(renmentai, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    m_westernFaces = fontfaces::FacesForRequester(kWesternRequester);
    for (const std::wstring& name : m_westernFaces)
        ::SendMessageW(western, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // The page later goes by this flag, so the connected-script controls are neither enabled nor
    // read for a selection when the list stayed empty.
    m_renmentaiAvailable = ::SendMessageW(renmentai, CB_GETCOUNT, 0, 0) > 0;
    if (!m_renmentaiAvailable) {
        // No connected-script face: the row goes and the Western part moves up.
        RECT row{}, separator{};
        ::GetWindowRect(::GetDlgItem(m_window, kUseRenmentai), &row);
        ::GetWindowRect(::GetDlgItem(m_window, kSeparator), &separator);
        // The distance is the same in screen and client coordinates. If the separator's top is at
        // 300 and the row's at 260, each control below moves up by 40 and closes the gap exactly.
        const int up = separator.top - row.top;
        for (int id : {kUseRenmentai, kRenmentai})
            ::ShowWindow(::GetDlgItem(m_window, id), SW_HIDE);
        // GetWindowRect gives screen positions while SetWindowPos expects a child's position in
        // its parent's client area, hence the mapping for each control.
        for (int id : {kSeparator, kWesternLabel, kWestern, kWesternBold, kWesternItalic}) {
            HWND control = ::GetDlgItem(m_window, id);
            RECT rc{};
            ::GetWindowRect(control, &rc);
            ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rc), 2);
            ::SetWindowPos(control, nullptr, rc.left, rc.top - up, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
    }
    TextFormatValues& v = m_owner.Working();
    SelectFromSpec(v.japaneseFont, kJapanese, kJapaneseBold, kJapaneseItalic, true);
    SelectFromSpec(v.westernFont, kWestern, kWesternBold, kWesternItalic, false);
    if (m_renmentaiAvailable) {
        // Only the face part of the stored spec is looked up, since the list holds plain names. A
        // face that is missing from the list leaves the first entry selected, while the working
        // format keeps its spec.
        const std::wstring face = textformat::SplitFontSpec(v.renmentaiFont).face;
        LRESULT at = face.empty() ? CB_ERR
                                  : ::SendMessageW(renmentai, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(face.c_str()));
        ::SendMessageW(renmentai, CB_SETCURSEL, at == CB_ERR ? 0 : at, 0);
    }
    m_guard = false;
}

void CTextFrameFontPage::SelectFromSpec(std::wstring& spec, int list, int bold, int italic, bool japanese) {
    SelectFontFromSpec(m_window, m_owner.Document(), {list, bold, italic}, japanese ? m_faces : m_westernFaces, !japanese,
                       spec);
}

// The lists get their selections in OnInit, so showing the page needs only the enabling brought up
// to date.
void CTextFrameFontPage::Refresh() { UpdateLayout(); }

void CTextFrameFontPage::UpdateLayout() {
    if (!m_window)
        return;
    const TextFormatValues& v = m_owner.Working();
    if (m_renmentaiAvailable) {
        // Connected script is offered for vertical text only. Horizontal text disables the box but
        // leaves useRenmentai as it is, so the choice returns with the vertical direction.
        const bool horizontal = v.direction == 2;
        ::EnableWindow(::GetDlgItem(m_window, kUseRenmentai), !horizontal);
        ::EnableWindow(::GetDlgItem(m_window, kRenmentai), !horizontal && v.useRenmentai != 0);
        Check(m_window, kUseRenmentai, v.useRenmentai != 0);
    }
    // Entry 0 of the Western list has no bold or italic of its own, so both boxes are disabled
    // while it is selected.
    const bool ownFace = ::SendDlgItemMessageW(m_window, kWestern, LB_GETCURSEL, 0, 0) != 0;
    EnableTextFrameControls(m_window, {kWesternBold, kWesternItalic}, ownFace);
    // This follows the general rules above because it must override them: with character
    // formatting the connected-script controls stay off whatever the direction.
    if (m_owner.CharacterFormatted()) {
        ::EnableWindow(::GetDlgItem(m_window, kRenmentai), FALSE);
        Check(m_window, kUseRenmentai, false);
        ::EnableWindow(::GetDlgItem(m_window, kUseRenmentai), FALSE);
    }
}

// An empty spec leaves the stored font alone and reports nothing. With apply false the font is
// stored without a layout, for callers that have a further change to make.
void CTextFrameFontPage::TakeJapanese(bool apply) {
    std::wstring spec = ChosenFontSpec(m_window, {kJapanese, kJapaneseBold, kJapaneseItalic});
    if (spec.empty())
        return;
    m_owner.Working().japaneseFont = std::move(spec);
    m_owner.ItemChanged(apply);
}

void CTextFrameFontPage::TakeWestern(bool apply) {
    std::wstring spec = ChosenFontSpec(m_window, {kWestern, kWesternBold, kWesternItalic});
    if (spec.empty())
        return;
    m_owner.Working().westernFont = std::move(spec);
    m_owner.ItemChanged(apply);
}

// Takes the connected-script choice, its face and its style, for which the Japanese bold and
// italic boxes serve. followBase is true when the face or the use of connected script was changed,
// and false for a click on a style box, which must not move the Japanese selection.
void CTextFrameFontPage::TakeRenmentai(bool followBase) {
    TextFormatValues& v = m_owner.Working();
    v.useRenmentai = Checked(m_window, kUseRenmentai) ? 1 : 0;
    const bool bold = Checked(m_window, kJapaneseBold), italic = Checked(m_window, kJapaneseItalic);
    if (v.useRenmentai) {
        HWND combo = ::GetDlgItem(m_window, kRenmentai);
        const LRESULT at = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
        std::wstring face;
        if (at != CB_ERR) {
            face.assign(static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, at, 0)) + 1, L'\0');
            face.resize(static_cast<std::size_t>(
                ::SendMessageW(combo, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(face.data()))));
        }
        v.renmentaiFont = textformat::ComposeFontSpec(face, bold, italic);
        // The Japanese face becomes the connected face's plain form.
        std::wstring base;
        if (followBase && SubstituteConnectedFont(face, base)) {
            const LRESULT found = ::SendDlgItemMessageW(m_window, kJapanese, LB_FINDSTRINGEXACT,
                                                        static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(base.c_str()));
            // If the plain face is not in the Japanese list, the selection and the stored Japanese
            // font stay as they were.
            if (found != LB_ERR) {
                m_guard = true;
                ::SendDlgItemMessageW(m_window, kJapanese, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
                m_guard = false;
                // Stored without a layout, because the ItemChanged at the end lays out the
                // connected and the Japanese font together.
                TakeJapanese(false);
            }
        }
    } else {
        // While connected script was on, style clicks went into renmentaiFont alone. Turning it
        // off therefore composes the Japanese font anew from the selected face and the boxes as
        // they stand now.
        const std::wstring face = SelectedFace(m_window, kJapanese);
        if (!face.empty())
            v.japaneseFont = textformat::ComposeFontSpec(face, bold, italic);
    }
    m_owner.ItemChanged(true);
}

void CTextFrameFontPage::TakePending() {
    if (!m_pending)
        return;
    // A Windows timer goes on firing until it is killed, so flag and timer are cleared together
    // before the fonts are read.
    m_pending = false;
    ::KillTimer(m_window, kFontTimer);
    // The flag does not say which list changed, so both are read. Only the second call asks for a
    // layout, which then covers both fonts.
    TakeJapanese(false);
    TakeWestern(true);
}

void CTextFrameFontPage::OnTimer(UINT_PTR timer) {
    if (timer == kFontTimer)
        TakePending();
}

void CTextFrameFontPage::OnCommand(int id, int code) {
    switch (id) {
    case kJapanese:
    case kWestern:
        if (code == LBN_SELCHANGE && !(id == kJapanese && m_guard)) {
            // Setting the timer again under the same id restarts it, so moving quickly through the
            // list lays out only once the selection has rested for kFontDelay.
            m_pending = true;
            ::SetTimer(m_window, kFontTimer, kFontDelay, nullptr);
            // The enabling does not wait for the timer: the Western style boxes follow the
            // selected entry at once.
            UpdateLayout();
        } else if (code == LBN_DBLCLK) {
            // A double click takes the font immediately, so the wait begun by its first click is
            // called off to avoid a second layout.
            m_pending = false;
            ::KillTimer(m_window, kFontTimer);
            id == kJapanese ? TakeJapanese(true) : TakeWestern(true);
        } else if (code == LBN_KILLFOCUS) {
            TakePending();
        }
        return;
    case kJapaneseBold:
    case kJapaneseItalic:
        if (code == BN_CLICKED) {
            // The style boxes are shared, so the click goes to whichever font is in use: the
            // connected one or the Japanese one.
            if (m_owner.Working().useRenmentai)
                TakeRenmentai(false);
            else
                TakeJapanese(true);
        }
        return;
    case kWesternBold:
    case kWesternItalic:
        if (code == BN_CLICKED)
            TakeWestern(true);
        return;
    case kUseRenmentai:
        if (code == BN_CLICKED)
            TakeRenmentai(true);
        return;
    case kRenmentai:
        if (code == CBN_SELCHANGE)
            TakeRenmentai(true);
        return;
    default: return;
    }
}

// ---- 色・飾り ----

void CTextFrameDecorationPage::OnInit() {
    m_colours.Listen(m_window);
    HWND angle = ::GetDlgItem(m_window, kRotation);
    // Gives 25 angles in steps of 15 degrees. The text limit of 4 is just enough for "-180", as 3
    // is for the largest scale, "200".
    for (int degrees = -180; degrees <= 180; degrees += 15)
        ::SendMessageW(angle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(degrees).c_str()));
    ::SendMessageW(angle, CB_LIMITTEXT, 4, 0);
    for (int id : {kVerticalScale, kHorizontalScale}) {
        HWND scale = ::GetDlgItem(m_window, id);
        for (int percent = 50; percent <= 200; percent += 10)
            ::SendMessageW(scale, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(percent).c_str()));
        ::SendMessageW(scale, CB_LIMITTEXT, 3, 0);
    }
    HWND underline = ::GetDlgItem(m_window, kUnderline);
    // The fifteen styles take positions 0 to 14 and the entry for none position 15.
    // ListIndexOfUnderline and UnderlineOfListIndex convert between position and stored value, so
    // a change of order here must be made there too.
    for (int style = 1; style <= 15; ++style)
        ::SendMessageW(underline, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"線種" + std::to_wstring(style)).c_str()));
    ::SendMessageW(underline, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"なし"));
    HWND fill = ::GetDlgItem(m_window, kFill);
    // The order fixes the positions the fill conversions work with: patterns at 0 to 6, tints at 7
    // to 16, none at 17. The 30% tint, for example, is at position 9.
    for (int pattern = 1; pattern <= 7; ++pattern)
        ::SendMessageW(fill, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"模様" + std::to_wstring(pattern)).c_str()));
    for (int tint = 10; tint <= 100; tint += 10)
        ::SendMessageW(fill, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((std::to_wstring(tint) + L"%").c_str()));
    ::SendMessageW(fill, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"なし"));
}

void CTextFrameDecorationPage::Refresh() {
    m_showing = true;
    const TextFormatValues& v = m_owner.Working();
    Check(m_window, kShadow, v.shadow != 0);
    // Three separate bits of flags switch rotation, decoration and scaling. The values behind them
    // are shown even when their bit is off, so they are not lost by unticking a box.
    Check(m_window, kRotationOn, (v.flags & 0x10) != 0);
    Check(m_window, kDecorationOn, (v.flags & 0x20) != 0);
    Check(m_window, kScaleOn, (v.flags & 0x40) != 0);
    ::SetDlgItemTextW(m_window, kRotation, std::to_wstring(charformat::ShownRotation(v.rotation)).c_str());
    ::SetDlgItemTextW(m_window, kVerticalScale, std::to_wstring(std::clamp(v.verticalScale, 50, 200)).c_str());
    ::SetDlgItemTextW(m_window, kHorizontalScale, std::to_wstring(std::clamp(v.horizontalScale, 50, 200)).c_str());
    ::SendDlgItemMessageW(m_window, kUnderline, CB_SETCURSEL, textformat::ListIndexOfUnderline(v.underline), 0);
    ::SendDlgItemMessageW(m_window, kFill, CB_SETCURSEL, textformat::ListIndexOfFill(v.fill), 0);
    for (int id : {kColor, kShadowColor, kDecorationColor}) {
        const std::uint32_t colour = id == kColor ? v.textColor : id == kShadowColor ? v.shadowColor : v.decorationColor;
        // The mask leaves the 24 colour bits, so 0xFF0000FF is passed on as 0x0000FF and the value
        // cannot become negative as a long.
        if (CQNDropDownColorSelect* select = ColorSelectOf(m_window, id))
            select->SelectColor(static_cast<long>(colour & 0xFFFFFF));
    }
    // UpdateEnabling reads the check boxes, not the working format, so it has to come after they
    // are set.
    UpdateEnabling();
    m_showing = false;
}

void CTextFrameDecorationPage::UpdateEnabling() {
    if (!m_window)
        return;
    EnableTextFrameControls(m_window, {kShadowColor}, Checked(m_window, kShadow));
    EnableTextFrameControls(m_window,
                            {kVerticalLabel, kVerticalScale, kVerticalPercent, kHorizontalLabel, kHorizontalScale,
                             kHorizontalPercent},
                            Checked(m_window, kScaleOn));
    EnableTextFrameControls(m_window, {kRotation, kDegree}, Checked(m_window, kRotationOn));
    EnableTextFrameControls(m_window,
                            {kDecorationLabel, kDecorationColor, kUnderlineLabel, kUnderline, kFillLabel, kFill},
                            Checked(m_window, kDecorationOn));
}

void CTextFrameDecorationPage::TakeColour(int id, long colour) {
    // A negative colour is ignored, as is one that arrives while Refresh is setting the selectors.
    if (m_showing || colour < 0)
        return;
    TextFormatValues& v = m_owner.Working();
    (id == kColor ? v.textColor : id == kShadowColor ? v.shadowColor : v.decorationColor) =
        static_cast<std::uint32_t>(colour);
    m_owner.ItemChanged(true);
}

// Takes a rotation or a scale from its combo box. At CBN_SELENDOK the edit part may still hold the
// old text, so fromList reads the chosen entry instead. Typed text is converted and the field
// rewritten with the value that was kept.
void CTextFrameDecorationPage::TakeField(int id, bool fromList) {
    TextFormatValues& v = m_owner.Working();
    const std::wstring text = TextFrameComboChoice(m_window, id, fromList);
    std::wstring shown;
    if (id == kRotation) {
        v.rotation = textformat::RotationOfText(text);
        // The stored rotation can differ in form from the angle the user sees, so the text goes
        // through ShownRotation, as it does in Refresh.
        shown = std::to_wstring(charformat::ShownRotation(v.rotation));
    } else {
        (id == kVerticalScale ? v.verticalScale : v.horizontalScale) = textformat::ScaleOfText(text);
        shown = std::to_wstring(id == kVerticalScale ? v.verticalScale : v.horizontalScale);
    }
    if (!fromList) {
        m_showing = true;
        ::SetDlgItemTextW(m_window, id, shown.c_str());
        m_showing = false;
    }
    m_owner.ItemChanged(true);
}

void CTextFrameDecorationPage::OnCommand(int id, int code) {
    if (m_showing)
        return;
    TextFormatValues& v = m_owner.Working();
    // Copies the state of the clicked box into its bit and leaves the other bits alone: with flags
    // 0x50, unticking rotation (0x10) gives 0x40. It reads the box named by id, so it suits only
    // cases whose id is that check box.
    const auto flag = [&](std::uint32_t bit) {
        v.flags = Checked(m_window, id) ? (v.flags | bit) : (v.flags & ~bit);
        m_owner.ItemChanged(true);
    };
    switch (id) {
    case kShadow:
        if (code == BN_CLICKED) {
            v.shadow = Checked(m_window, kShadow) ? 1 : 0;
            m_owner.ItemChanged(true);
        }
        return;
    case kRotationOn:
        if (code == BN_CLICKED)
            flag(0x10);
        return;
    case kDecorationOn:
        if (code == BN_CLICKED)
            flag(0x20);
        return;
    case kScaleOn:
        if (code == BN_CLICKED)
            flag(0x40);
        return;
    case kUnderline:
        if (code == CBN_SELCHANGE) {
            v.underline = textformat::UnderlineOfListIndex(
                static_cast<int>(::SendDlgItemMessageW(m_window, kUnderline, CB_GETCURSEL, 0, 0)));
            m_owner.ItemChanged(true);
        }
        return;
    case kFill:
        if (code == CBN_SELCHANGE) {
            v.fill = textformat::FillOfListIndex(static_cast<int>(::SendDlgItemMessageW(m_window, kFill, CB_GETCURSEL, 0, 0)));
            m_owner.ItemChanged(true);
        }
        return;
    case kRotation:
    case kVerticalScale:
    case kHorizontalScale:
        // A list choice counts at once, while typed text waits until the focus leaves, so that the
        // first digit of a longer number is not taken alone.
        if (code == CBN_SELENDOK)
            TakeField(id, true);
        else if (code == CBN_KILLFOCUS)
            TakeField(id, false);
        return;
    default: return;
    }
}

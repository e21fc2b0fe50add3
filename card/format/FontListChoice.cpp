/*
 * Translates between a stored font text and a face list with bold and italic boxes.
 * SelectFontFromSpec sets the controls from the text, and ChosenFontSpec composes a text from them
 * through SelectedFace.
 */
#include "card/format/FontListChoice.h"

#include "card/FontFaces.h"
#include "card/TextFrameFormat.h"
#include "card/format/FormatPage.h"

void SelectFontFromSpec(HWND page, PCXDOC document, const FontListControls& controls,
                        const std::vector<std::wstring>& faces, bool western, std::wstring& spec) {
    HWND box = ::GetDlgItem(page, controls.list);
    const textformat::FontSpecParts parts = textformat::SplitFontSpec(spec);
    // A text without style leaves both boxes as they were, so a caller reusing them clears them
    // first, as CFontNamePage::Fill does.
    if (parts.styled) {
        Check(page, controls.bold, parts.bold);
        Check(page, controls.italic, parts.italic);
    }
    // A face that is not installed shows the one drawn in its place.
    const std::wstring face = fontfaces::InstalledFace(document, parts.face, faces, western);
    const LRESULT at = face.empty() ? LB_ERR
                                    : ::SendMessageW(box, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                     reinterpret_cast<LPARAM>(face.c_str()));
    // Nothing to select: the list's selection and spec stay unchanged.
    if (at == LB_ERR)
        return;
    ::SendMessageW(box, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    // For the face asked for, spec keeps its style. A substitute is taken plain, so the boxes are
    // cleared and the caller's spec is rewritten to match what is shown.
    if (face == parts.face)
        return;
    Check(page, controls.bold, false);
    Check(page, controls.italic, false);
    spec = textformat::ComposeFontSpec(face, false, false);
}

std::wstring SelectedFace(HWND page, int list) {
    HWND box = ::GetDlgItem(page, list);
    const LRESULT at = ::SendMessageW(box, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR)
        return {};
    // One character more than the length, for the null that LB_GETTEXT writes.
    std::wstring text(static_cast<std::size_t>(::SendMessageW(box, LB_GETTEXTLEN, at, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::SendMessageW(box, LB_GETTEXT, at, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

std::wstring ChosenFontSpec(HWND page, const FontListControls& controls) {
    const std::wstring face = SelectedFace(page, controls.list);
    if (face.empty())
        return {};
    return textformat::ComposeFontSpec(face, Checked(page, controls.bold), Checked(page, controls.italic));
}

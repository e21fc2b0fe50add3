/*
 * Offers a face list and passes the user's choice to the handler. A move in the list only marks it
 * pending and starts a timer; the timer, a double click, loss of focus or the owner's TakePending
 * then takes it, while DropPending discards it. Fill silences OnCommand while it rebuilds the
 * list.
 */
#include "card/format/FontNamePage.h"

#include "card/FontFaces.h"

void CFontNamePage::Fill(PCXDOC document, int requester, std::wstring& spec) {
    m_filling = true;
    HWND list = ::GetDlgItem(m_window, kList);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    m_faces = fontfaces::FacesForRequester(requester);
    for (const std::wstring& name : m_faces)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    Check(m_window, kBold, false);
    Check(m_window, kItalic, false);
    const bool western = requester >= 6 && requester <= 9;
    SelectFontFromSpec(m_window, document, {kList, kBold, kItalic}, m_faces, western, spec);
    m_filling = false;
}

void CFontNamePage::Take() {
    const std::wstring spec = ChosenFontSpec(m_window, {kList, kBold, kItalic});
    if (!spec.empty())
        m_chosen(spec);
}

void CFontNamePage::TakePending() {
    if (!m_pending)
        return;
    // Cleared before the handler runs, so a call back into TakePending from there cannot take the
    // same choice twice. A window timer repeats until it is killed.
    DropPending();
    Take();
}

void CFontNamePage::DropPending() {
    m_pending = false;
    ::KillTimer(m_window, kFontTimer);
}

void CFontNamePage::OnTimer(UINT_PTR timer) {
    if (timer == kFontTimer)
        TakePending();
}

void CFontNamePage::OnCommand(int id, int code) {
    if (m_filling)
        return;
    switch (id) {
    case kList:
        if (code == LBN_SELCHANGE) {
            // Setting a timer under the same id restarts it, so only the last of several quick
            // moves is taken.
            m_pending = true;
            ::SetTimer(m_window, kFontTimer, kFontDelay, nullptr);
        } else if (code == LBN_DBLCLK || code == LBN_KILLFOCUS) {
            TakePending();
        }
        return;
    case kBold:
    case kItalic:
        if (code == BN_CLICKED) {
            // Take reads the face together with the style, so a waiting list move is included here
            // and must not be taken again by its timer.
            DropPending();
            Take();
        }
        return;
    default: return;
    }
}

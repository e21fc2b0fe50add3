/*
 * Browses example sentences through up to two category lists and a sentence list, and registers,
 * changes, deletes or hands them to the host. The library calls read their place from m_path:
 * entry 0 is the kind, each later entry a position, and -1 ends it. FillFrom goes down the levels
 * and finishes in FillSentences, which keeps the texts in m_sentences at the same indexes as the
 * list box, whose last line is an extra empty one. Edits write to the library first, then to both
 * copies, and end in OnSentenceChosen, which brings path, preview and buttons in line with the
 * selection.
 */
#include "services/phrases/SamplePhrasePanel.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "services/content/PartsLibraryManager.h"
#include "services/phrases/PartsLibraryMenu.h"
#include "services/phrases/RegisterSentenceDialog.h"
#include "services/phrases/SamplePhraseProfile.h"
#include "misc/core/Cp932.h"
#include "misc/win/WideText.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kSentenceKind = CPartsLibraryManager::kSentenceKind;
constexpr int kFirstCategorySound = 10;
constexpr int kSecondCategorySound = 11;
constexpr int kSentenceSound = 12;
// Shared by all panels of the process: while true, a new panel starts at the first entries instead
// of the stored ones. Only a panel that remembers selections clears it.
bool g_firstSamplePanelOpening = true;

std::u16string SamplePanelText(HWND window) {
    // The length leaves out the terminator, so the buffer gets one character more and is then cut
    // to the copied count.
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), length + 1)));
    return qn::misc::ToU16(text);
}

// The list shows each line of a sentence on a line of its own.
std::wstring SampleListLine(const std::u16string& text) {
    // Only the carriage returns go, so "a\r\nb" becomes "a\nb" in the list; m_sentences keeps the
    // text unchanged for the host and the edit dialog.
    std::wstring shown;
    for (char16_t c : text) {
        if (c != u'\r')
            shown += static_cast<wchar_t>(c);
    }
    return shown;
}

// The controls the panel moves when it is resized, in m_rects' order.
constexpr int kSampleLaidOut[] = {CSamplePhrasePanel::kFirstList,  CSamplePhrasePanel::kSecondLabel,
                                  CSamplePhrasePanel::kSecondList, CSamplePhrasePanel::kSentenceList,
                                  CSamplePhrasePanel::kReplace,    CSamplePhrasePanel::kRegister,
                                  CSamplePhrasePanel::kChange,     CSamplePhrasePanel::kDelete};

}  // namespace

void CSamplePhrasePanel::SetFirstOpening(bool first) { g_firstSamplePanelOpening = first; }

CSamplePhrasePanel::CSamplePhrasePanel(CPartsLibraryManager* libraries, Host host)
    : m_libraries(libraries), m_host(std::move(host)) {
    m_path.fill(-1);
    m_wDialogOptions |= kDialogNoWindowless;
}

CSamplePhrasePanel::~CSamplePhrasePanel() {
    // The window must go while this is still a CSamplePhrasePanel: in the base destructor the
    // virtual WindowProc would no longer be this one, and the positions saved on WM_DESTROY would
    // be lost.
    if (m_hWnd)
        DestroyWindow();
}

bool CSamplePhrasePanel::CreatePanel(CFwWnd* parent) { return Create(kTemplateId, parent) != FALSE; }

void CSamplePhrasePanel::Sound(int id) const {
    if (m_host.playSound)
        m_host.playSound(id);
}

BOOL CSamplePhrasePanel::OnInitDialog() {
    CQxDialog::OnInitDialog();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // LayOut does nothing while this is zero, so a WM_SIZE that arrives before the rectangles are
    // recorded moves no control.
    m_initial = {client.right, client.bottom};
    for (std::size_t i = 0; i < std::size(kSampleLaidOut); ++i) {
        ::GetWindowRect(::GetDlgItem(m_hWnd, kSampleLaidOut[i]), &m_rects[i]);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&m_rects[i]), 2);
    }
    // The list is attached before anything is filled, since FillSentences and SelectedSentence
    // work through m_list.
    m_list.SubclassDlgItem(kSentenceList, this);
    const CSamplePhraseProfile profile;
    std::copy(std::begin(profile.values), std::end(profile.values), m_stored);
    // This has to be settled before FillFrom runs, because StartPosition reads it together with
    // m_stored.
    m_startAtFirst = g_firstSamplePanelOpening || !m_host.rememberSelections;

    std::string name;
    if (m_libraries) {
        m_libraryCount = m_libraries->GetLibraryCount(kSentenceKind);
        m_libraries->GetCurrentLibrary(kSentenceKind, name, false);
        // With no library of this kind nothing is opened; FillFrom then returns at once and
        // UpdateButtons leaves the lists empty.
        m_open = m_libraryCount > 0 && m_libraries->OpenPartsSlot(kSentenceKind, name);
        if (m_open) {
            m_libraries->GetDisplayName(kSentenceKind, name);
            ::SetDlgItemTextW(m_hWnd, kLibraryName, qn::misc::ToWide(qn::misc::Cp932ToUtf16(name)).c_str());
        }
        m_libraries->SetAttribute(7);
    }
    ::CheckDlgButton(m_hWnd, kReplace, !m_startAtFirst && m_stored[4] ? BST_CHECKED : BST_UNCHECKED);
    // The path starts at the kind with nothing chosen below it, and level 2 is the first level
    // that a list can show.
    m_path[0] = kSentenceKind;
    m_path[1] = -1;
    FillFrom(2);
    UpdateButtons();
    // FillSentences has already set m_lastSentence to the start line, so this call updates the
    // preview without a sound.
    OnSentenceChosen();
    ::SetFocus(::GetDlgItem(m_hWnd, kFirstList));
    // The flag is cleared only now, after the start positions have been taken.
    if (m_host.rememberSelections)
        g_firstSamplePanelOpening = false;
    m_startAtFirst = false;
    // FALSE tells the dialog manager that the focus has been set here and must not be moved.
    return FALSE;
}

// Items 1, 2 and 3 are the first, second and sentence lists, stored at indexes 0 to 2. A stored 4
// with 5 entries is used as it is; a stored 7 no longer fits and gives 0.
int CSamplePhrasePanel::StartPosition(int item, int count) const {
    if (m_startAtFirst)
        return 0;
    const int stored = m_stored[item - 1];
    return stored >= 0 && stored < count ? stored : 0;
}

// Besides the flag, UpdateButtons empties all three lists and the kept sentences, so nothing from
// a library that stopped answering stays selectable.
void CSamplePhrasePanel::MarkClosed() {
    m_open = false;
    UpdateButtons();
}

// Fills one category list and leaves m_path at its start entry. False means a record could not be
// read; the panel is then already marked closed and the caller must stop.
bool CSamplePhrasePanel::FillCategoryList(int control, int level) {
    HWND list = ::GetDlgItem(m_hWnd, control);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    const int count = m_libraries->GetCount(level - 1, m_path.data());
    for (int i = 0; i < count; ++i) {
        // The path entry serves as the loop's cursor, so it is set again to the start position
        // once the list is full.
        m_path[static_cast<std::size_t>(level - 1)] = i;
        m_path[static_cast<std::size_t>(level)] = -1;
        PCXP_ITEMDATA record;
        if (!m_libraries->GetItemData(level, m_path.data(), record)) {
            CPartsLibraryManager::FreeItemData(record);
            MarkClosed();
            return false;
        }
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(record.name ? reinterpret_cast<const wchar_t*>(record.name) : L""));
        CPartsLibraryManager::FreeItemData(record);
    }
    // Level 2 is the first list (item 1), level 3 the second (item 2).
    const int start = StartPosition(level == 2 ? 1 : 2, count);
    m_path[static_cast<std::size_t>(level - 1)] = start;
    m_path[static_cast<std::size_t>(level)] = -1;
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(start), 0);
    return true;
}

void CSamplePhrasePanel::FillFrom(int level) {
    if (!m_open || !m_libraries)
        return;
    const PCXP_HANDLE engine = m_libraries->Handle();
    // The loop goes down a level until the engine reports kind 1 under the path. With one category
    // level, the first list is filled, level becomes 3 and the loop ends; with two, both are
    // filled and level 4 ends it, as there is no third category list.
    while (PCXP_GetItemKind(engine, level - 1, m_path.data(), 1) != 1) {
        // An empty level has nothing to select, so the path is ended at its parent.
        if (m_libraries->GetCount(level - 1, m_path.data()) == 0) {
            m_path[static_cast<std::size_t>(level - 1)] = -1;
            return;
        }
        if (level == 2) {
            if (!FillCategoryList(kFirstList, 2))
                return;
            level = 3;
        } else if (level == 3) {
            if (!FillCategoryList(kSecondList, 3))
                return;
            level = 4;
        }
        if (level == 4)
            break;
    }
    // Only level 4 means the second list was used. At level 3 it is cleared and disabled, and at
    // level 2 the first list is cleared as well.
    const bool second = level == 4;
    if (level == 2)
        ::SendDlgItemMessageW(m_hWnd, kFirstList, LB_RESETCONTENT, 0, 0);
    if (!second)
        ::SendDlgItemMessageW(m_hWnd, kSecondList, LB_RESETCONTENT, 0, 0);
    for (int id : {kSecondLabel, kSecondList})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), second);
    FillSentences(level);
}

void CSamplePhrasePanel::FillSentences(int level) {
    // Redrawing is off while lines are added; both ways out of the loop have to turn it on again
    // and restore the cursor.
    HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    ::SendMessageW(m_list.m_hWnd, WM_SETREDRAW, FALSE, 0);
    m_list.ResetContent();
    m_sentences.clear();
    // The handlers use this level later to find the path entry of the chosen sentence, at index
    // level - 1.
    m_sentenceLevel = level;
    const int count = m_libraries->GetCount(level - 1, m_path.data());
    for (int i = 0; i < count; ++i) {
        m_path[static_cast<std::size_t>(level - 1)] = i;
        m_path[static_cast<std::size_t>(level)] = -1;
        PCXP_ITEMDATA record;
        if (!m_libraries->GetItemData(level, m_path.data(), record)) {
            CPartsLibraryManager::FreeItemData(record);
            m_sentences.clear();
            ::SendMessageW(m_list.m_hWnd, WM_SETREDRAW, TRUE, 0);
            ::SetCursor(previous);
            MarkClosed();
            return;
        }
        // The text is copied before the record is freed; a record without data still takes a line,
        // so list and m_sentences keep the same indexes.
        m_sentences.push_back(record.data ? std::u16string(record.data) : std::u16string());
        m_list.AddString(SampleListLine(m_sentences.back()).c_str());
        CPartsLibraryManager::FreeItemData(record);
    }
    // One empty line after the last: registering there appends.
    const int start = StartPosition(3, count + 1);
    // With 5 sentences, positions 0 to 5 are valid and 5 is the empty line; a stored 6 falls back
    // to 0.
    m_path[static_cast<std::size_t>(level - 1)] = start;
    m_path[static_cast<std::size_t>(level)] = -1;
    m_list.AddString(L"");
    m_list.SetCurSel(start);
    // Recording the start line as already chosen keeps the next OnSentenceChosen silent.
    m_lastSentence = start;
    ::SendMessageW(m_list.m_hWnd, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(m_list.m_hWnd, nullptr, TRUE);
    ::SetCursor(previous);
}

int CSamplePhrasePanel::SelectedSentence() const {
    return m_list.m_hWnd ? static_cast<int>(::SendMessageW(m_list.m_hWnd, LB_GETCURSEL, 0, 0)) : -1;
}

// No selection counts as the trailing line too, so a false result guarantees a valid index into
// m_sentences.
bool CSamplePhrasePanel::IsTrailingSelected() const {
    const int p = SelectedSentence();
    return p < 0 || p >= SentenceCount();
}

void CSamplePhrasePanel::SetHostControls(HWND edit, HWND useButton) {
    m_host.edit = edit;
    m_host.useButton = useButton;
    // A newly given button gets its enabled state at once instead of at the next selection.
    UpdateButtons();
}

void CSamplePhrasePanel::UpdateButtons() {
    HWND replace = ::GetDlgItem(m_hWnd, kReplace);
    ::ShowWindow(replace, m_host.hostedByDialog ? SW_HIDE : SW_SHOWNA);
    ::EnableWindow(replace, !m_host.hostedByDialog);
    // A closed library empties everything first, so the button states below are worked out from an
    // empty selection.
    if (!m_open) {
        for (int id : {kFirstList, kSecondList})
            ::SendDlgItemMessageW(m_hWnd, id, LB_RESETCONTENT, 0, 0);
        if (m_list.m_hWnd)
            m_list.ResetContent();
        m_sentences.clear();
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, kLibraryName), m_open);
    ::EnableWindow(::GetDlgItem(m_hWnd, kSwitch), m_open && m_libraryCount >= 2);
    // Using, changing and deleting need a real sentence; registering needs only an open library,
    // as the empty line is a valid place for it.
    const bool real = m_open && !IsTrailingSelected();
    // The host may leave its two buttons null.
    for (HWND button : {m_host.useButton, m_host.reflectButton, ::GetDlgItem(m_hWnd, kChange), ::GetDlgItem(m_hWnd, kDelete)}) {
        if (button)
            ::EnableWindow(button, real);
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, kRegister), m_open);
}

void CSamplePhrasePanel::OnCategoryChosen(int control) {
    const int chosen = static_cast<int>(::SendDlgItemMessageW(m_hWnd, control, LB_GETCURSEL, 0, 0));
    if (chosen < 0)
        return;
    const std::size_t entry = control == kFirstList ? 1 : 2;
    // Choosing the same category again does nothing, so the sentence list keeps its position.
    if (m_path[entry] == chosen)
        return;
    Sound(control == kFirstList ? kFirstCategorySound : kSecondCategorySound);
    // The entry below is ended, since its old position belonged to the category left behind.
    m_path[entry] = chosen;
    m_path[entry + 1] = -1;
    // The lists below start at their first entries.
    m_startAtFirst = true;
    // The first list (entry 1) refills from level 3, the second (entry 2) from level 4, which goes
    // straight to the sentences.
    FillFrom(static_cast<int>(entry) + 2);
    m_startAtFirst = false;
    UpdateButtons();
    OnSentenceChosen();
}

void CSamplePhrasePanel::OnSentenceChosen() {
    const int p = SelectedSentence();
    // Without a selection, path and m_lastSentence keep their values. The sound is played only
    // when the line differs from the last one, so calls after a refill or an edit of the same line
    // are silent.
    if (p >= 0) {
        m_path[static_cast<std::size_t>(m_sentenceLevel - 1)] = p;
        if (p != m_lastSentence)
            Sound(kSentenceSound);
        m_lastSentence = p;
    }
    if (m_host.hostedByDialog && m_host.preview) {
        // The trailing line clears the preview; the test also protects the index.
        const std::u16string text = IsTrailingSelected() ? std::u16string() : m_sentences[static_cast<std::size_t>(p)];
        ::SetWindowTextW(m_host.preview, qn::misc::ToWide(text).c_str());
    }
    UpdateButtons();
}

// Gives the text to insert and returns whether it replaces the host's text. When it does not, line
// breaks may be added so that the sentence stands on a line of its own.
bool CSamplePhrasePanel::GetSentenceText(std::u16string& text) {
    text.clear();
    const int p = SelectedSentence();
    if (p >= 0)
        m_path[static_cast<std::size_t>(m_sentenceLevel - 1)] = p;
    if (p >= 0 && p < SentenceCount())
        text = m_sentences[static_cast<std::size_t>(p)];
    HWND check = m_host.hostedByDialog ? m_host.dialogReplaceCheck : ::GetDlgItem(m_hWnd, kReplace);
    // The check box may belong to the host's dialog, so its parent and id are taken from the
    // handle itself.
    const bool replace = check && ::IsDlgButtonChecked(::GetParent(check), ::GetDlgCtrlID(check)) == BST_CHECKED;
    HWND edit = m_host.edit;
    // Line breaks for the caret only where the host's text has lines.
    if (!replace && edit && ::IsWindow(edit) && (::GetWindowLongW(edit, GWL_STYLE) & ES_MULTILINE) && !text.empty()) {
        DWORD start = 0;
        ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        const auto line = static_cast<int>(::SendMessageW(edit, EM_LINEFROMCHAR, start, 0));
        // EM_LINELENGTH wants a character position rather than a line number, so the line's start
        // is found first.
        const auto lineStart = static_cast<DWORD>(::SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
        const auto length = static_cast<DWORD>(::SendMessageW(edit, EM_LINELENGTH, lineStart, 0));
        const DWORD column = start - lineStart;
        // In "abc\r\ndef" a caret at 3 is at the end of its line, so the break goes before the
        // sentence; at 5 it is at the start of the second line, so the break goes after. Inside a
        // line, or in an empty edit, none is added.
        if (length > 0 && column == length)
            text = u"\r\n" + text;
        else if (column == 0 && (line > 0 || length > 0))
            text += u"\r\n";
    }
    return replace;
}

void CSamplePhrasePanel::ReflectSelected() {
    if (!m_open || IsTrailingSelected() || !m_host.reflect)
        return;
    std::u16string text;
    const bool replace = GetSentenceText(text);
    m_host.reflect(text, replace);
}

// Tries again to open the library named in the field, when a list of a closed panel is clicked or
// gets Enter. If that fails the panel stays closed, and the next click tries again.
void CSamplePhrasePanel::RetryOpening() {
    if (!m_libraries)
        return;
    m_libraries->RequestRecheck(kSentenceKind);
    std::u16string shown = SamplePanelText(::GetDlgItem(m_hWnd, kLibraryName));
    // The field's text is the only record of the name here, so it is read back and freed of its
    // mark before opening.
    const std::string name = CContentLocator::StripCdSuffix(qn::misc::Utf16ToCp932(shown));
    if (m_libraryCount > 0 && m_libraries->OpenPartsSlot(kSentenceKind, name)) {
        m_open = true;
        // The stored positions are not used for this fill; the flag is set back afterwards so that
        // it covers this fill alone.
        m_startAtFirst = true;
        m_path[1] = -1;
        FillFrom(2);
        m_startAtFirst = false;
        UpdateButtons();
    }
}

void CSamplePhrasePanel::ChooseLibrary(int index) {
    if (!m_libraries)
        return;
    std::vector<std::string> names;
    m_libraries->ListLibraries(kSentenceKind, names, true);
    // The list is fetched anew after the menu has closed, so the index is checked against its
    // present length.
    if (index < 0 || index >= static_cast<int>(names.size()))
        return;
    const std::string name = CContentLocator::StripCdSuffix(names[static_cast<std::size_t>(index)]);
    if (m_libraries->OpenPartsSlot(kSentenceKind, name)) {
        m_open = true;
        m_path[1] = -1;
        m_startAtFirst = true;
        FillFrom(2);
        m_startAtFirst = false;
        // GetDisplayName works on a copy, as the name itself is the one the library was opened by.
        std::string shown = name;
        m_libraries->GetDisplayName(kSentenceKind, shown);
        ::SetDlgItemTextW(m_hWnd, kLibraryName, qn::misc::ToWide(qn::misc::Cp932ToUtf16(shown)).c_str());
    } else {
        m_open = false;
    }
    UpdateButtons();
}

void CSamplePhrasePanel::ShowLibraryMenu() {
    if (!m_libraries)
        return;
    const int chosen = ChoosePartsLibraryFromMenu(*m_libraries, kSentenceKind, m_hWnd, ::GetDlgItem(m_hWnd, kSwitch),
                                                  kFirstLibraryCommand);
    if (chosen >= 0)
        ChooseLibrary(chosen);
}

void CSamplePhrasePanel::OnRegister() {
    if (!m_open)
        return;
    std::u16string text;
    if (m_host.edit && ::IsWindow(m_host.edit))
        text = SamplePanelText(m_host.edit);
    CRegisterSentenceDialog dialog(CRegisterSentenceDialog::kRegister, text, this);
    // The selection is read before the dialog runs and used afterwards as the place of the new
    // sentence.
    const int p = SelectedSentence();
    if (dialog.DoModal() != IDOK || p < 0)
        return;
    text = dialog.Text();
    const int n = m_sentenceLevel;
    m_path[static_cast<std::size_t>(n - 1)] = p;
    m_path[static_cast<std::size_t>(n)] = -1;
    PCXP_ITEMDATA record{};
    record.type = kPcxpItem;
    // The record only points into text, which must stay unchanged until the engine call returns.
    record.data = text.data();
    // On the trailing line the sentence is added under the parent, hence level n - 1; on a real
    // one it is inserted before it at level n.
    const bool trailing = p >= SentenceCount();
    const int written = trailing ? PCXP_AddItem(m_libraries->Handle(), n - 1, m_path.data(), &record)
                                 : PCXP_InsertItemData(m_libraries->Handle(), n, m_path.data(), &record);
    // The library is written first, so after a failure list and m_sentences still match it.
    if (!written) {
        ShowErrorCode(kCannotWrite);
        return;
    }
    // One insertion serves both cases: with 3 sentences and the empty line at 3, the new one takes
    // index 3 and the empty line moves to 4.
    m_sentences.insert(m_sentences.begin() + p, text);
    m_list.InsertString(p, SampleListLine(text).c_str());
    m_list.SetCurSel(p);
    OnSentenceChosen();
}

void CSamplePhrasePanel::OnChange() {
    if (!m_open)
        return;
    const int p = SelectedSentence();
    std::u16string text = p >= 0 && p < SentenceCount() ? m_sentences[static_cast<std::size_t>(p)] : std::u16string();
    CRegisterSentenceDialog dialog(CRegisterSentenceDialog::kChange, text, this);
    // The trailing line has no sentence to change, so even an accepted dialog writes nothing for
    // it.
    if (dialog.DoModal() != IDOK || p < 0 || p >= SentenceCount())
        return;
    text = dialog.Text();
    const int n = m_sentenceLevel;
    m_path[static_cast<std::size_t>(n - 1)] = p;
    m_path[static_cast<std::size_t>(n)] = -1;
    PCXP_ITEMDATA record{};
    record.type = kPcxpItem;
    record.data = text.data();
    if (!PCXP_SetItemData(m_libraries->Handle(), n, m_path.data(), &record)) {
        ShowErrorCode(kCannotWrite);
        return;
    }
    m_sentences[static_cast<std::size_t>(p)] = text;
    // A list box cannot change a line's text, so the new line goes in at p and the old one, now at
    // p + 1, is deleted.
    m_list.InsertString(p, SampleListLine(text).c_str());
    m_list.DeleteString(static_cast<UINT>(p + 1));
    m_list.SetCurSel(p);
    OnSentenceChosen();
}

void CSamplePhrasePanel::OnDelete() {
    const int p = SelectedSentence();
    // The trailing line is no sentence of the library, so it is turned away before the question is
    // asked.
    if (!m_open || p < 0 || p >= SentenceCount())
        return;
    if (AskMessageCode(kAskDelete) != kAnswerYes)
        return;
    const int n = m_sentenceLevel;
    m_path[static_cast<std::size_t>(n - 1)] = p;
    m_path[static_cast<std::size_t>(n)] = -1;
    if (!PCXP_Delete(m_libraries->Handle(), n, m_path.data())) {
        ShowErrorCode(kCannotWrite);
        return;
    }
    m_sentences.erase(m_sentences.begin() + p);
    m_list.DeleteString(static_cast<UINT>(p));
    // The next sentence, or the empty line after the last one, has moved up to p, so the index is
    // still valid.
    m_list.SetCurSel(p);
    // The line at p is now another sentence; -1 makes OnSentenceChosen treat it as a new choice
    // and play the sound.
    m_lastSentence = -1;
    OnSentenceChosen();
}

BOOL CSamplePhrasePanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case kFirstList:
    case kSecondList:
        if (code == LBN_SELCHANGE)
            OnCategoryChosen(id);
        // Other notifications of the panel's own controls end here too; unknown ids go to the
        // base.
        return TRUE;
    case kSentenceList:
        if (code == LBN_SELCHANGE) {
            OnSentenceChosen();
        } else if (code == LBN_DBLCLK) {
            // A double click hands over the sentence only when it is the line last recorded as
            // chosen, and never the empty line.
            if (!IsTrailingSelected() && SelectedSentence() == m_lastSentence)
                ReflectSelected();
        }
        return TRUE;
    case kRegister:
        if (code == BN_CLICKED)
            OnRegister();
        return TRUE;
    case kChange:
        if (code == BN_CLICKED)
            OnChange();
        return TRUE;
    case kDelete:
        if (code == BN_CLICKED)
            OnDelete();
        return TRUE;
    case kSwitch:
        if (code == BN_CLICKED)
            ShowLibraryMenu();
        return TRUE;
    default:
        return CQxDialog::OnCommand(wParam, lParam);
    }
}

BOOL CSamplePhrasePanel::PreTranslateMessage(MSG* msg) {
    const HWND lists[] = {::GetDlgItem(m_hWnd, kFirstList), ::GetDlgItem(m_hWnd, kSecondList), m_list.m_hWnd};
    const bool inList = std::find(std::begin(lists), std::end(lists), msg->hwnd) != std::end(lists);
    const bool enter = msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN;
    // This comes first: with the library closed, a click or Enter in a list means trying again,
    // and the message is used up so that the list does not act on it.
    if (!m_open && inList && (enter || msg->message == WM_LBUTTONDOWN)) {
        RetryOpening();
        return TRUE;
    }
    const bool inPanel = msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd);
    // In a dialog Enter works from anywhere in the panel, otherwise only from the sentence list,
    // so other controls of a docked panel keep their own Enter.
    if (enter && (msg->hwnd == m_list.m_hWnd || (m_host.hostedByDialog && inPanel))) {
        ReflectSelected();
        return TRUE;
    }
    // Escape is taken only when a dialog hosts the panel and gave a cancel callback; otherwise the
    // base handles it.
    if (m_host.hostedByDialog && inPanel && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && m_host.cancel) {
        m_host.cancel();
        return TRUE;
    }
    return CQxDialog::PreTranslateMessage(msg);
}

void CSamplePhrasePanel::LayOut(int width, int height) {
    if (m_initial.cx == 0)
        return;
    // A panel smaller than it was made keeps the original layout, as growth never goes below 0.
    const int dx = std::max(0, width - static_cast<int>(m_initial.cx));
    const int dy = std::max(0, height - static_cast<int>(m_initial.cy));
    const int h = dy / 2;
    // {left, top, right, bottom} added to each recorded rectangle.
    const int moves[][4] = {{0, 0, 0, h},   {0, h, 0, h},   {0, h, 0, dy}, {0, 0, dx, dy},
                            {dx, 0, dx, 0}, {dx, dy, dx, dy}, {dx, dy, dx, dy}, {dx, dy, dx, dy}};
    // Made at 200 by 300 and now 260 by 340, dx is 60, dy 40 and h 20. Both category lists grow by
    // 20 in height, the second also moving down 20; the sentence list grows by 60 and 40; the
    // replace box moves right by 60, and the last three buttons by 60 and 40.
    HDWP batch = ::BeginDeferWindowPos(static_cast<int>(std::size(kSampleLaidOut)));
    // DeferWindowPos returns null when it fails, and the batch must then be neither continued nor
    // ended.
    for (std::size_t i = 0; i < std::size(kSampleLaidOut) && batch; ++i) {
        const RECT& r = m_rects[i];
        const int left = r.left + moves[i][0];
        const int top = r.top + moves[i][1];
        batch = ::DeferWindowPos(batch, ::GetDlgItem(m_hWnd, kSampleLaidOut[i]), nullptr, left, top,
                                 r.right + moves[i][2] - left, r.bottom + moves[i][3] - top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch)
        ::EndDeferWindowPos(batch);
    UpdateButtons();
}

LRESULT CSamplePhrasePanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE:
        LayOut(LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_DESTROY:
        // A parent gets WM_DESTROY before its children are destroyed, so the lists and the check
        // box can still be read.
        if (m_host.rememberSelections) {
            CSamplePhraseProfile profile;
            const int positions[] = {static_cast<int>(::SendDlgItemMessageW(m_hWnd, kFirstList, LB_GETCURSEL, 0, 0)),
                                     static_cast<int>(::SendDlgItemMessageW(m_hWnd, kSecondList, LB_GETCURSEL, 0, 0)),
                                     SelectedSentence()};
            // A list without a selection gives -1, stored as 0. Value 3 is not set here and keeps
            // what the profile object was constructed with.
            for (int i = 0; i < 3; ++i)
                profile.values[i] = std::max(0, positions[i]);
            profile.values[4] = ::IsDlgButtonChecked(m_hWnd, kReplace) == BST_CHECKED ? 1 : 0;
            profile.Save();
        }
        break;
    default:
        break;
    }
    return CQxDialog::WindowProc(msg, wParam, lParam);
}

/*
 * Manages stored colour palettes through a combo box of names and a grid with the current
 * palette's colours. The palette functions in qn::color own the data; this dialog holds no copy
 * and asks for the current palette again after each change. Commands that alter the colours on
 * show end in ShowPalette, which feeds the grid, sets the colour buttons and tells the thread's
 * other colour controls. Grid cells count from 1 with 0 for none, while combo entries count from
 * 0, so the two kinds of index must not be mixed.
 */
#include "controls/color/ColorPaletteDialog.h"

#include <algorithm>
#include <vector>

#include "controls/color/ColorControlProxy.h"
#include "controls/color/ColorEditDialog.h"
#include "controls/color/CurrentPaletteNotice.h"
#include "controls/color/PaletteNameDialog.h"
#include "controls/color/core/ColorStoreKey.h"
#include "controls/color/core/PaletteStore.h"
#include "misc/core/Cp932.h"
#include "misc/win/WideText.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// Palette names are UTF-8 in the store and wide text in the combo box; these two helpers convert
// at that border.
std::wstring Wide(const std::string& utf8) { return qn::misc::ToWide(qn::misc::Utf8ToUtf16(utf8)); }
std::string Utf8(const std::wstring& text) { return qn::misc::Utf16ToUtf8(qn::misc::AsU16(text)); }

}  // namespace

CColorPaletteDialog::CColorPaletteDialog(CFwWnd* parent) : CQxDialog(kTemplateId, parent) {
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CColorPaletteDialog::OnInitDialog() {
    CQxDialog::OnInitDialog();
    m_names.Attach(::GetDlgItem(m_hWnd, kNames));
    // Must come before CurrentPalette is read below, both for the name to select and for the
    // grid's first contents.
    qn::color::LoadCurrentPalette();
    {
        const qn::color::ColorStoreKey root("ColorPalette", false);
        const int count = root.ReadInt(nullptr, "Count", 0);
        // Stored palettes are numbered from 1: a Count of 3 reads Palette1, Palette2 and Palette3.
        // kMaxPalettes bounds the loop if Count is larger, and an entry without a Name is listed
        // with an empty text.
        for (int k = 1; k <= count && k <= qn::color::kMaxPalettes; ++k) {
            const std::string sub = "Palette" + std::to_string(k);
            m_names.AddString(Wide(root.ReadText(sub.c_str(), "Name").value_or("")));
        }
    }
    const qn::color::CQxColorPalette* current = qn::color::CurrentPalette();
    // Without a current palette, or when its name is not listed, the combo falls back to its first
    // entry.
    const int found = current ? m_names.FindExact(Wide(current->GetName())) : -1;
    ::SendMessageW(m_names.Window(), CB_SETCURSEL, static_cast<WPARAM>(found < 0 ? 0 : found), 0);
    ShowPalette(1);
    UpdatePaletteButtons();
    ::SetWindowContextHelpId(m_hWnd, kHelpId);
    return TRUE;
}

BOOL CColorPaletteDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case kNames:
        if (code != CBN_SELCHANGE)
            return CQxDialog::OnCommand(wParam, lParam);
        ChoosePalette();
        return TRUE;
    case kRegister: RegisterPalette(); return TRUE;
    case kDelete: DeletePalette(); return TRUE;
    case kEditColor: EditColor(); return TRUE;
    case kAddColor: AddColor(); return TRUE;
    case kDeleteColor: DeleteColor(); return TRUE;
    default: return CQxDialog::OnCommand(wParam, lParam);
    }
}

// CB_GETCURSEL answers -1 when nothing is selected, which becomes an empty name here.
std::wstring CColorPaletteDialog::SelectedName() const {
    const int index = static_cast<int>(::SendMessageW(m_names.Window(), CB_GETCURSEL, 0, 0));
    return index < 0 ? std::wstring() : m_names.Text(index);
}

long CColorPaletteDialog::SelectedIndex() const {
    // Starts at 0 so that a property read that leaves it untouched means no selection, which
    // EditColor and DeleteColor test for.
    long index = 0;
    CItemProxy<CQxControlProxy>(m_hWnd, kGrid).GetProperty(4, VT_I4, &index);
    return index;
}

long CColorPaletteDialog::SelectedColor() const { return CItemProxy<CQxControlProxy>(m_hWnd, kGrid).InvokeLong9(); }

// The grid gets the palette before the index, since the index refers to a cell of that palette.
// The notice at the end leaves out this grid, which has just been supplied directly.
void CColorPaletteDialog::ShowPalette(long index) {
    CItemProxy<CQxControlProxy> grid(m_hWnd, kGrid);
    if (const qn::color::CQxColorPalette* palette = qn::color::CurrentPalette())
        grid.SetRefProp1(palette);
    grid.SetLongProp4(index);
    grid.InvokeRefresh();
    UpdateColorButtons();
    NotifyCurrentPaletteChanged(grid.m_hWnd);
}

// Deleting needs at least two palettes, so the last one cannot be removed from here.
void CColorPaletteDialog::UpdatePaletteButtons() {
    ::EnableWindow(::GetDlgItem(m_hWnd, kDelete), m_names.Count() >= 2);
}

// Registering, editing and deleting need at least one colour. The add button is deliberately
// absent from the list, as it is the way to fill an empty palette.
void CColorPaletteDialog::UpdateColorButtons() {
    const qn::color::CQxColorPalette* palette = qn::color::CurrentPalette();
    const bool colours = palette && palette->GetColorCount() > 0;
    for (int id : {kRegister, kEditColor, kDeleteColor})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), colours);
}

void CColorPaletteDialog::ChoosePalette() {
    // The choice is stored first, so that the load that follows picks up the newly named palette.
    qn::color::SetCurrentPaletteName(Utf8(SelectedName()));
    qn::color::LoadCurrentPalette();
    ShowPalette(1);
}

// The grid is not refreshed because registering saves the colours already on show under another
// name.
void CColorPaletteDialog::RegisterPalette() {
    CPaletteNameDialog ask(this);
    ask.SetName(SelectedName());
    std::vector<std::wstring> names;
    for (int i = 0; i < m_names.Count(); ++i)
        names.push_back(m_names.Text(i));
    ask.SetExistingNames(std::move(names));
    if (ask.DoModal() == IDOK) {
        // AddString returns where the entry landed, so the new name is selected wherever the list
        // puts it. Selecting by message sends no CBN_SELCHANGE, so ChoosePalette does not run.
        const int index = m_names.AddString(ask.Name());
        ::SendMessageW(m_names.Window(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        qn::color::RegisterPalette(Utf8(ask.Name()));
    }
    UpdatePaletteButtons();
}

// The name is taken before the question and used for the store, while the combo entry is removed
// by its index. The buttons and the focus are restored whatever the answer.
void CColorPaletteDialog::DeletePalette() {
    const std::wstring name = SelectedName();
    const QxMessageInsert insert{CString("PLACE01"), CString(name.c_str())};
    if (AskMessageCode(kAskDeletePalette, std::span<const QxMessageInsert>(&insert, 1)) == kAnswerYes) {
        qn::color::DeletePalette(Utf8(name));
        const int index = static_cast<int>(::SendMessageW(m_names.Window(), CB_GETCURSEL, 0, 0));
        m_names.DeleteString(index);
        qn::color::LoadCurrentPalette();
        // After the deletion the store decides which palette is current; the combo follows it, or
        // shows its first entry if that name is not listed.
        const int now = m_names.FindExact(Wide(qn::color::ReadCurrentPaletteName()));
        ::SendMessageW(m_names.Window(), CB_SETCURSEL, static_cast<WPARAM>(now < 0 ? 0 : now), 0);
        ShowPalette(1);
    }
    UpdatePaletteButtons();
    UpdateColorButtons();
    Focus(kDelete);
}

bool CColorPaletteDialog::AskColor(long start, COLORREF& result) {
    CColorEditDialog edit(this);
    // A start of -1, meaning no selected cell, opens the editor on black. On cancel, result is
    // left untouched.
    edit.SetColor(start < 0 ? 0 : static_cast<COLORREF>(start));
    if (edit.DoModal() != IDOK)
        return false;
    result = edit.Color();
    return true;
}

void CColorPaletteDialog::EditColor() {
    // Read before the editor opens, and used both to store the colour and to select the same cell
    // again.
    const long index = SelectedIndex();
    COLORREF colour = 0;
    // Without a selected cell the palette stays as it is.
    if (index > 0 && AskColor(SelectedColor(), colour)) {
        qn::color::SetPaletteColor(static_cast<int>(index), colour);
        ShowPalette(index);
    }
    Focus(kEditColor);
}

void CColorPaletteDialog::AddColor() {
    COLORREF colour = 0;
    if (AskColor(SelectedColor(), colour)) {
        qn::color::AddPaletteColor(colour);
        const qn::color::CQxColorPalette* palette = qn::color::CurrentPalette();
        // Selects the last cell: if the palette holds six colours afterwards, cell 6 is selected.
        ShowPalette(palette ? palette->GetColorCount() : 0);
    }
    Focus(kAddColor);
}

void CColorPaletteDialog::DeleteColor() {
    const long index = SelectedIndex();
    if (index > 0 && AskMessageCode(kAskDeleteColor) == kAnswerYes) {
        qn::color::RemovePaletteColor(static_cast<int>(index));
        const qn::color::CQxColorPalette* palette = qn::color::CurrentPalette();
        const long count = palette ? palette->GetColorCount() : 0;
        // Keeps the selection in place where possible. Deleting cell 3 of 5 leaves cell 3
        // selected, deleting cell 5 of 5 moves to 4, and deleting the only colour gives 0, no
        // selection.
        ShowPalette(std::min(index, count));
    }
    Focus(kDeleteColor);
}

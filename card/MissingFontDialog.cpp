/*
 * Reads the engine's font notice into a list and shows it as a two-column table.
 * ShowMissingFontNotice drives it: ReadFromEngine fills a local list, then either the dialog runs
 * on that list or a plain message takes its place. The dialog keeps only a reference, so the list
 * has to outlive DoModal. The dialog object reaches its procedure as the lParam of WM_INITDIALOG,
 * where it is used to fill the table.
 */
#include "card/MissingFontDialog.h"

#include "uilib/dialog/DialogObject.h"
#include <commctrl.h>

#include "runtime/core/SprArray.h"
#include "runtime/core/SprData.h"
#include "uilib/dialog/QxMessageBox.h"
#include "framework/FwDialog.h"

namespace {

// Copies UTF-16 units one by one, at most kMaxName of them; a shorter text is kept whole.
std::wstring Cut(std::u16string_view text) {
    const std::u16string_view cut = text.substr(0, CFontNoticeList::kMaxName);
    return std::wstring(cut.begin(), cut.end());
}

}  // namespace

bool CFontNoticeList::Append(int index, const FontNoticeRecord* record) {
    // The index has to equal the count, so records can only be added in order, without gaps or
    // overwriting.
    if (!record || index != GetCount())
        return false;
    m_records.push_back({record->cardFont.substr(0, kMaxName), record->replacement.substr(0, kMaxName)});
    return true;
}

const FontNoticeRecord* CFontNoticeList::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? &m_records[static_cast<size_t>(index)] : nullptr;
}

bool CFontNoticeList::ReadFromEngine(PCXDOC document) {
    // Cleared before the engine is asked, so a failed read cannot leave the rows of an earlier
    // notice.
    Clear();
    CSprData notice;
    if (!PCX_GetNotifyFontInfo(document, &notice))
        return false;
    const std::int32_t count = qn::spr::Count(&notice);
    // Rows and their fields count from 1 here: field 1 is the card's font, field 2 its
    // replacement.
    for (std::int32_t row = 1; row <= count; ++row) {
        const CSprData* entry = qn::spr::GetElement(&notice, qn::spr::Key::Int(row));
        const CSprData* face = entry ? qn::spr::GetElement(entry, qn::spr::Key::Int(1)) : nullptr;
        const CSprData* replacement = entry ? qn::spr::GetElement(entry, qn::spr::Key::Int(2)) : nullptr;
        // One incomplete row fails the whole read. Rows already appended stay in the list, so
        // callers must check the result and not just the count.
        if (!face || !replacement)
            return false;
        const FontNoticeRecord record{Cut(face->TextView()), Cut(replacement->TextView())};
        Append(GetCount(), &record);
    }
    return true;
}

INT_PTR CMissingFontDialog::DoModal(HWND owner) {
    return RunDialogObject(kTemplateId, owner, &DialogProc, this);
}

void CMissingFontDialog::Fill(HWND dialog) {
    ::SendDlgItemMessageW(dialog, kIcon, STM_SETICON,
                          reinterpret_cast<WPARAM>(::LoadIconW(nullptr, MAKEINTRESOURCEW(32515))), 0);  // IDI_WARNING
    HWND list = ::GetDlgItem(dialog, kList);
    ::SetWindowLongPtrW(list, GWL_STYLE, ::GetWindowLongPtrW(list, GWL_STYLE) | LVS_REPORT | LVS_SHOWSELALWAYS);
    // Full-row selection; the columns keep their order (no header dragging).
    ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP,
                   LVS_EX_FULLROWSELECT);
    RECT rc{};
    ::GetClientRect(list, &rc);
    const wchar_t* headings[] = {L"環境に無いフォント", L"置き換えるフォント"};
    // An odd pixel goes to the first column.
    const int widths[] = {rc.right - rc.right / 2, rc.right / 2};
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = widths[i];
        column.pszText = const_cast<wchar_t*>(headings[i]);
        ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    for (int row = 0; row < m_list.GetCount(); ++row) {
        const FontNoticeRecord* record = m_list.GetAt(row);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<wchar_t*>(record->cardFont.c_str());
        ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // The same structure now carries the second column; the row has to be inserted before its
        // subitem text can be set.
        item.iSubItem = 1;
        item.pszText = const_cast<wchar_t*>(record->replacement.c_str());
        ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    // Selects and focuses row 0, which exists because ShowMissingFontNotice opens the dialog only
    // for a list that is not empty.
    LVITEMW first{};
    first.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    first.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
}

INT_PTR CALLBACK CMissingFontDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        CFwDialogPlacement placement(dialog);
        reinterpret_cast<CMissingFontDialog*>(lParam)->Fill(dialog);
        return TRUE;
    }
    case WM_COMMAND:
        // Esc arrives as IDCANCEL, so it closes the notice too.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

void ShowMissingFontNotice(HWND owner, PCXDOC document) {
    CFontNoticeList list;
    if (!list.ReadFromEngine(document) || list.GetCount() == 0) {
        ShowMessageCode(CMissingFontDialog::kFontsReplaced);
        return;
    }
    CMissingFontDialog(list).DoModal(owner);
}

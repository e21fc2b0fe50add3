/*
 * Lets dialogs contain OLE controls, which Windows cannot create from a template by itself.
 * PreCreateDialog loads the stored control data and has FilterTemplate copy the template without
 * the control items, noting each one in the dialog's FwOccDialogInfo. Once the dialog window
 * exists, OnInitDialog passes those notes to CreateTemplateControls, which makes the controls and
 * puts them back in the tab order. FwOccDialogInfo also owns the filtered template, so it must
 * outlive the use of the returned pointer.
 */
#include "framework/FwOleControlManager.h"

#include <cstring>
#include <ole2.h>

#include "framework/FwDialog.h"
#include "framework/FwException.h"
#include "framework/FwFile.h"
#include "framework/FwOleControlContainer.h"
#include "framework/FwOleControlSite.h"
#include "framework/FwState.h"

namespace {

// Reads a dialog template in place.
class TemplateReader {
public:
    explicit TemplateReader(const BYTE* p) : m_p(p) {}
    WORD Word() {
        WORD w;
        std::memcpy(&w, m_p, 2);
        m_p += 2;
        return w;
    }
    DWORD Dword() {
        DWORD d;
        std::memcpy(&d, m_p, 4);
        m_p += 4;
        return d;
    }
    // A string or an ordinal; the text when it is a string.
    std::wstring SzOrOrd(BOOL* isString = nullptr) {
        std::wstring text;
        WORD first = Word();
        // 0xFFFF marks an ordinal, whose value is the next word; that word is read past and
        // dropped. A first word of zero is an empty string.
        if (first == 0xFFFF) {
            Word();
            if (isString) {
                *isString = FALSE;
            }
            return text;
        }
        for (WORD c = first; c; c = Word()) {
            text.push_back(static_cast<wchar_t>(c));
        }
        if (isString) {
            *isString = TRUE;
        }
        return text;
    }
    void AlignDword(const BYTE* base) {
        // Offsets count from the start of the template: at offset 50 the cursor moves on to 52,
        // and at 52 it stays.
        while ((m_p - base) % 4) {
            ++m_p;
        }
    }
    const BYTE* Pos() const { return m_p; }
    void Skip(size_t n) { m_p += n; }

private:
    const BYTE* m_p;
};

BOOL IsControlClass(const std::wstring& name, CLSID* clsid) {
    // A braced CLSID has 32 hex digits, 4 hyphens and 2 braces, which makes 38 characters.
    if (name.size() != 38 || name[0] != L'{') {
        return FALSE;
    }
    std::wstring copy = name;
    return SUCCEEDED(::CLSIDFromString(copy.data(), clsid));
}

CFwOleControlManager* g_manager = nullptr;

}  // namespace

void FwSetControlContainerSupport(BOOL on) {
    static CFwOleControlManager manager;
    g_manager = on ? &manager : nullptr;
}

CFwOleControlManager* FwGetControlManager() {
    return g_manager;
}

BOOL FwNextDlgInitRecord(const BYTE*& cursor, FwDlgInitRecord* record) {
    if (!cursor) {
        return FALSE;
    }
    std::memcpy(&record->id, cursor, 2);
    // An id of zero ends the data, and the cursor then stays where it is.
    if (record->id == 0) {
        return FALSE;
    }
    std::memcpy(&record->message, cursor + 2, 2);
    std::memcpy(&record->length, cursor + 4, 4);
    record->data = cursor + 8;
    // A record is an 8-byte header (id 2, message 2, length 4) followed by its data, so a length
    // of 10 moves the cursor on by 18.
    cursor += 8 + record->length;
    return TRUE;
}

const DLGTEMPLATE* CFwOleControlManager::FilterTemplate(FwOccDialogInfo* info, const DLGTEMPLATE* dialogTemplate) {
    info->items.clear();
    info->filtered.clear();
    const BYTE* base = reinterpret_cast<const BYTE*>(dialogTemplate);
    TemplateReader r(base);
    BOOL extended = FALSE;
    DWORD style;
    WORD count;
    size_t countOffset;
    // The extended layout has 0xFFFF as its second word, which is how the two formats are told
    // apart.
    if (reinterpret_cast<const WORD*>(base)[1] == 0xFFFF) {
        extended = TRUE;
        r.Skip(2 + 2 + 4 + 4);  // version, signature, help id, extended style
        style = r.Dword();
        countOffset = static_cast<size_t>(r.Pos() - base);
        count = r.Word();
    } else {
        style = r.Dword();
        r.Skip(4);
        countOffset = static_cast<size_t>(r.Pos() - base);
        count = r.Word();
    }
    r.Skip(8);       // x, y, cx, cy
    r.SzOrOrd();     // menu
    r.SzOrOrd();     // class
    r.SzOrOrd();     // title
    if (style & (DS_SETFONT | DS_SHELLFONT)) {
        // Extended templates store point size, weight, italic and character set (6 bytes) before
        // the font name; plain ones store just the point size.
        r.Skip(extended ? 6 : 2);
        r.SzOrOrd();
    }
    const BYTE* headerEnd = r.Pos();

    std::vector<BYTE> out(base, headerEnd);
    WORD kept = 0;
    int previousId = -1;
    for (WORD i = 0; i < count; ++i) {
        r.AlignDword(base);
        const BYTE* itemStart = r.Pos();
        FwOccItem item{};
        short coords[4];
        if (extended) {
            r.Skip(4);
            item.exStyle = r.Dword();
            item.style = r.Dword();
            for (short& c : coords) {
                c = static_cast<short>(r.Word());
            }
            item.id = r.Dword();
        } else {
            item.style = r.Dword();
            item.exStyle = r.Dword();
            for (short& c : coords) {
                c = static_cast<short>(r.Word());
            }
            item.id = r.Word();
        }
        BOOL isString = FALSE;
        std::wstring className = r.SzOrOrd(&isString);
        std::wstring title = r.SzOrOrd();
        WORD extra = r.Word();
        r.Skip(extra);
        const BYTE* itemEnd = r.Pos();
        CLSID clsid;
        if (isString && IsControlClass(className, &clsid)) {
            // Templates store x, y, width and height, so 10, 20, 50, 14 becomes the edges 10, 20,
            // 60, 34.
            item.rect = RECT{coords[0], coords[1], coords[0] + coords[2], coords[1] + coords[3]};
            item.clsid = clsid;
            item.title = CString(title.c_str()).GetString();
            item.previousId = previousId;
            info->items.push_back(item);
        } else {
            // Dropped items shift what follows, so each kept item is aligned afresh in the copy:
            // 50 bytes are padded to 52.
            while (out.size() % 4) {
                out.push_back(0);
            }
            out.insert(out.end(), itemStart, itemEnd);
            ++kept;
        }
        // Set for kept and dropped items alike, so a control can be placed after either kind.
        previousId = static_cast<int>(item.id);
    }
    if (info->items.empty()) {
        return dialogTemplate;
    }
    // The copied header still holds the full count: with two controls taken out of five items, it
    // must now say 3.
    std::memcpy(out.data() + countOffset, &kept, 2);
    info->filtered.swap(out);
    return reinterpret_cast<const DLGTEMPLATE*>(info->filtered.data());
}

BOOL CFwOleControlManager::CreateTemplateControls(CFwWnd* dlg, const BYTE* dlgInit, const FwOccDialogInfo* info) {
    HWND hwnd = FwHwndOf(dlg);
    if (!hwnd) {
        return FALSE;
    }
    CFwOleControlContainer* container = FwEnsureControlContainer(dlg);
    for (const FwOccItem& item : info->items) {
        // Stored properties of this control, if the dialog-init data has them.
        const BYTE* persistData = nullptr;
        UINT persistSize = 0;
        UINT persistKind = WM_OCC_INITNEW;
        FwDlgInitRecord record;
        // A null dlgInit ends the loop at once, and the first record with a fitting id and message
        // wins. With no match the control gets WM_OCC_INITNEW and no data.
        for (const BYTE* cursor = dlgInit; FwNextDlgInitRecord(cursor, &record);) {
            if (record.id == item.id && record.message >= WM_OCC_LOADFROMSTREAM &&
                record.message <= WM_OCC_INITNEW) {
                persistData = record.data;
                persistSize = record.length;
                persistKind = record.message;
                break;
            }
        }
        // The stored rectangle is in dialog units, so a copy is converted to pixels, which needs
        // the real dialog window.
        CFwRect rect(item.rect);
        ::MapDialogRect(hwnd, &rect);
        CFwMemFile persist(persistData, persistSize);
        BOOL made = container->CreateControl(nullptr, item.clsid, item.title.c_str(), item.style, rect, item.id,
                                             persistData ? &persist : nullptr, persistKind);
        // One failure stops the rest; controls made so far stay in the container.
        if (!made) {
            return FALSE;
        }
        // Tab order as in the template.
        CFwOleControlSite* site = container->FindSite(item.id);
        // Items are handled in template order, so a preceding control has already been made; the
        // first item has no predecessor and goes to the top.
        HWND after = item.previousId < 0 ? HWND_TOP : ::GetDlgItem(hwnd, item.previousId);
        if (site && site->m_hWnd && after) {
            ::SetWindowPos(site->m_hWnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    return TRUE;
}

BOOL CFwOleControlManager::IsDialogMessage(CFwWnd* dlg, MSG* msg) {
    if (dlg && dlg->m_pCtrlCont && dlg->m_pCtrlCont->PreTranslateMessage(msg)) {
        return TRUE;
    }
    return FALSE;
}

const DLGTEMPLATE* CFwOleControlManager::PreCreateDialog(CFwDialog* dialog, const DLGTEMPLATE* dialogTemplate,
                                                         HINSTANCE instance) {
    // The data shares the template's name and is looked up only while the dialog has none. If a
    // step fails the pointer stays null, and the controls start without stored properties.
    if (!dialog->m_lpDialogInit && dialog->m_lpszTemplateName) {
        LPCSTR type = MAKEINTRESOURCEA(240);
        HINSTANCE module = instance ? instance : FwFindResourceInstance(dialog->m_lpszTemplateName, type);
        HRSRC found = module ? ::FindResourceA(module, dialog->m_lpszTemplateName, type) : nullptr;
        HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
        dialog->m_lpDialogInit = loaded ? ::LockResource(loaded) : nullptr;
    }
    if (!dialog->m_pOccDialogInfo) {
        dialog->m_pOccDialogInfo = new FwOccDialogInfo;
    }
    return FilterTemplate(dialog->m_pOccDialogInfo, dialogTemplate);
}

BOOL CFwOleControlManager::OnInitDialog(CFwDialog* dialog) {
    if (!dialog->m_pOccDialogInfo || dialog->m_pOccDialogInfo->items.empty()) {
        return TRUE;
    }
    return CreateTemplateControls(dialog, static_cast<const BYTE*>(dialog->m_lpDialogInit),
                                  dialog->m_pOccDialogInfo);
}

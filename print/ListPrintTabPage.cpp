/*
 * Links the colour controls of a tab page to the panel's preview: a colour picked in a drop-down
 * goes into the field that ColorField gives for its control, and Changed then has the panel
 * refresh. ShowColors goes the other way, from the fields to the controls.
 */
#include "print/ListPrintTabPage.h"

#include "controls/color/ColorSelectEvents.h"
#include "controls/color/QNDropDownColorSelect.h"
#include "framework/FwEventSinkMap.h"
#include "print/ListPrintTabPanel.h"

CListPrintTabPage::CListPrintTabPage(UINT templateId, CListPrintTabPanel& panel) : CQxDialog(templateId), m_panel(panel), m_templateId(templateId)
{
    // The pages read and set their controls through their windows.
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CListPrintTabPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Enter and Escape in a field do not end a page.
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
        return TRUE;
    return CQxDialog::OnCommand(wParam, lParam);
}

BOOL CListPrintTabPage::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info)
{
    if (code == FW_CN_EVENT && extra) {
        auto* event = static_cast<CFwControlEvent*>(extra);
        std::uint32_t* field = ColorField(static_cast<int>(id));
        // Events of controls without a colour field go on to the base class.
        CQNDropDownColorSelect* select = field ? ColorSelectOf(m_hWnd, static_cast<int>(id)) : nullptr;
        if (select && (event->m_dispid == CQNDropDownColorSelect::kEventColorChange ||
                       event->m_dispid == CQNDropDownColorSelect::kEventCloseUp)) {
            const auto colour = static_cast<std::uint32_t>(select->GetColor()) & 0xFFFFFF;
            // Both a change and the closing of the drop-down arrive here; the comparison keeps one
            // choice from refreshing the preview twice.
            if (colour != *field) {
                *field = colour;
                Changed();
            }
            event->m_result = TRUE;
            return TRUE;
        }
    }
    return CQxDialog::OnCmdMsg(id, code, extra, info);
}

void CListPrintTabPage::Changed()
{
    // Until the page is ready, its values change without a refresh.
    if (m_ready)
        m_panel.Refresh(CListPrintPanelBase::kChangeEvent);
}

void CListPrintTabPage::ShowColors(std::initializer_list<int> selects)
{
    // Ids without a control or without a field are passed over.
    for (int id : selects)
        if (CQNDropDownColorSelect* select = ColorSelectOf(m_hWnd, id))
            if (const std::uint32_t* field = ColorField(id))
                select->SelectColor(static_cast<long>(*field & 0xFFFFFF));
}

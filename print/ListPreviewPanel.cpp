#include "print/ListPreviewPanel.h"

#include <algorithm>
#include <string>

#include "print/ListPrintPanel.h"
#include "print/ListPrintView.h"
#include "print/PrinterInfoCache.h"
#include "uilib/dialog/QxMessageBox.h"

FW_BEGIN_MESSAGE_MAP(CListPreviewPanel, CW2Dialog)
    FW_ON_WM_SIZE()
FW_END_MESSAGE_MAP()

CListPreviewPanel::CListPreviewPanel() : CW2Dialog(kTemplateId)
{
    m_wDialogOptions |= kDialogNoWindowless;
}

CListPreviewPanel::~CListPreviewPanel() { m_preview.ResetPages(); }

BOOL CListPreviewPanel::OnInitDialog()
{
    CW2Dialog::OnInitDialog();
    m_preview.Create(m_hWnd, PreviewRect(), kArea + 1);
    ShowPaper();
    ShowState();
    return TRUE;
}

RECT CListPreviewPanel::PreviewRect() const
{
    RECT area{}, client{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, kArea), &area);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&area), 2);
    ::GetClientRect(m_hWnd, &client);
    // The window takes the rest of the panel below the placeholder's top.
    return {area.left, area.top, std::max(area.left + 1, client.right - area.left),
            std::max(area.top + 1, client.bottom - area.left)};
}

void CListPreviewPanel::OnSize(UINT type, int cx, int cy)
{
    CW2Dialog::OnSize(type, cx, cy);
    if (m_preview.Window()) {
        const RECT rect = PreviewRect();
        ::MoveWindow(m_preview.Window(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
}

void CListPreviewPanel::ShowPaper()
{
    std::wstring paper;
    if (ProgramPrinterCache().GetPaperName(paper) != 0)
        paper.clear();
    ::SetDlgItemTextW(m_hWnd, kPaper, paper.c_str());
}

void CListPreviewPanel::Refresh(int event)
{
    if (event == CListPrintPanel::kPrinterEvent)
        ShowPaper();
    m_preview.ResetPages();
    const CListPrintPanelBase* panel = GetShownListPrintPanel();
    if (!panel || !m_preview.Window())
        return;
    m_settings = panel->Settings();
    m_printed = panel->Printed();
    m_source = std::make_unique<CListPrintBookSource>(m_printed, m_settings);
    m_job = CListPrintJob{};
    FillBookListPrintJob(m_settings, m_printed, *m_source, m_job);
    if (const std::uint32_t code = m_preview.SetJob(&m_job))
        ShowErrorCode(code);
    ::InvalidateRect(m_preview.Window(), nullptr, TRUE);
    ShowState();
}

void CListPreviewPanel::ShowState()
{
    const CListPreviewPages& pages = m_preview.Pages();
    ::SetDlgItemTextW(m_hWnd, kTitle, WideOf(pages.Title()).c_str());
    ::EnableWindow(::GetDlgItem(m_hWnd, kPrevious), pages.CanPrevious());
    ::EnableWindow(::GetDlgItem(m_hWnd, kNext), pages.CanNext());
    ::EnableWindow(::GetDlgItem(m_hWnd, kZoomIn), m_preview.Zoom() < 800);
    ::EnableWindow(::GetDlgItem(m_hWnd, kZoomOut), m_preview.Zoom() > 100);
}

BOOL CListPreviewPanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return CW2Dialog::OnCommand(wParam, lParam);
    std::uint32_t code = 0;
    switch (id) {
    case kPrevious: code = m_preview.PreviousPage(); break;
    case kNext: code = m_preview.NextPage(); break;
    case kZoomIn: m_preview.ZoomIn(); break;
    case kZoomOut: m_preview.ZoomOut(); break;
    case IDOK:
    case IDCANCEL: return TRUE;
    default: return CW2Dialog::OnCommand(wParam, lParam);
    }
    if (code)
        ShowErrorCode(code);
    ShowState();
    return TRUE;
}

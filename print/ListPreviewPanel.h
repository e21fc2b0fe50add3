#pragma once
// CListPreviewPanel: the list-print preview's panel (template 1270): the
// page shown, paging through pages and their parts, zoom, and the preview
// window over the placeholder. It draws the simple panel's settings again
// on every change the panes are told of (events 23 and 24).
#include <windows.h>

#include <memory>

#include "print/ListPreviewWnd.h"
#include "print/ListPrintBookSource.h"
#include "print/ListPrintJob.h"
#include "services/panes/W2Dialog.h"

class CListPreviewPanel : public CW2Dialog {
public:
    static constexpr UINT kTemplateId = 1270;
    enum : int { kTitle = 7186, kPrevious = 7187, kNext = 7188, kZoomIn = 7189, kZoomOut = 7190, kPaper = 7192, kArea = 7193 };

    CListPreviewPanel();
    ~CListPreviewPanel() override;

    // Draws the settings again from page 1 (the paper again for event 23).
    void Refresh(int event);
    const CListPreviewWnd& Preview() const { return m_preview; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy);
    FW_DECLARE_MESSAGE_MAP()

private:
    void ShowPaper();
    void ShowState();
    RECT PreviewRect() const;

    CListPreviewWnd m_preview;
    // The preview's own copy of what the simple panel prints.
    CListPrintSettings m_settings;
    CListPrintItemArray m_printed;
    std::unique_ptr<CListPrintBookSource> m_source;
    CListPrintJob m_job;
};

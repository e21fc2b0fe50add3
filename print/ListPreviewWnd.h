#pragma once
// CListPreviewWnd: the address-list preview's page window. Shows one page
// part of the attached job at a time, drawn once into a metafile and kept
// until the job changes; pages through pages and parts and zooms between
// 100 and 800 percent with scroll bars where the page is larger.
#include <windows.h>

#include <cstdint>

#include "print/core/ListPreviewPages.h"

class CListPrintJob;

class CListPreviewWnd {
public:
    CListPreviewWnd();
    ~CListPreviewWnd();
    CListPreviewWnd(const CListPreviewWnd&) = delete;
    CListPreviewWnd& operator=(const CListPreviewWnd&) = delete;

    bool Create(HWND parent, const RECT& area, int id);
    HWND Window() const { return m_hWnd; }

    // Attaches the job and shows page 1, part 1; 0 or a message code.
    std::uint32_t SetJob(CListPrintJob* job);
    std::uint32_t GoToPage(int page, int part);
    std::uint32_t NextPage();
    std::uint32_t PreviousPage();
    // Deletes every drawn page, forgets the last page, detaches the job.
    void ResetPages();
    const CListPreviewPages& Pages() const { return m_pages; }

    int Zoom() const { return m_zoom; }
    void ZoomIn();
    void ZoomOut();

private:
    static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::uint32_t Shown(std::uint32_t code);
    void FitPage();
    void OnPaint();
    void OnScroll(int bar, int request);

    HWND m_hWnd = nullptr;
    CListPrintJob* m_job = nullptr;
    CListPreviewPages m_pages;
    int m_zoom = 150;
    SIZE m_page{};    // the page as drawn, in pixels
    SIZE m_extent{};  // the zoomed area the page is centred in
    POINT m_scroll{};
};

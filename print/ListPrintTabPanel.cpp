/*
 * Loads the stored width and decor profiles into the shared settings record, reads the address
 * book's columns and builds four child dialogs under a tab control. The pages hold a reference to
 * the panel and edit its record and item arrays in place, so there is no copy to merge back. A tab
 * click arrives in WindowProc and goes through ShowPage, which lets the page being left hand over
 * its values before it is hidden. The width profile is written back after a print and on
 * destruction; the decor profile is only read here.
 */
#include "print/ListPrintTabPanel.h"

#include <commctrl.h>

#include <algorithm>

#include "addressbook/Adl.h"
#include "print/ListPrintBookSource.h"
#include "print/ListPrintDecorPage.h"
#include "print/ListPrintFontList.h"
#include "print/ListPrintItemsPage.h"
#include "print/ListPrintTitlePage.h"
#include "print/ListPrintWidthPage.h"
#include "print/PrintProfiles.h"
#include "print/PrinterInfoCache.h"
#include "services/panes/ScreenManager.h"
#include "uilib/text/WideString.h"

namespace {

// The captions are padded to one width, as the tabs show them.
const wchar_t* const kCaptions[] = {L"印刷する項目 ", L"項目幅・印刷設定", L"　 飾り　 ", L"タイトル･ページ"};

}  // namespace

// m_refreshing stays false until the end of Initialise, when the record has all its values.
CListPrintTabPanel::CListPrintTabPanel() : CListPrintPanelBase(kTemplateId) { m_refreshing = false; }

CListPrintTabPanel::~CListPrintTabPanel()
{
    // Without this test a panel that was never ready would write a half-filled record over the
    // stored profile. The pages are destroyed after this body but before the base part with
    // m_settings, so their destructors can still read the record.
    if (m_ready)
        SaveWidthProfile(false);
}

// Gives null for -1, the value of m_current before the first ShowPage, and for pages not made yet.
CListPrintTabPage* CListPrintTabPanel::PageAt(int index) const
{
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<std::size_t>(index)].get() : nullptr;
}

bool CListPrintTabPanel::Initialise()
{
    const CListPrintWidthProfile width;
    m_settings.shrinkToWidth = width.shrinkToWidth;
    m_sizeUnit = width.sizeUnit;
    // Bit 0 is bold and bit 1 italic, so a style of 3 sets both; SaveWidthProfile packs them the
    // same way.
    m_settings.bold = (width.style & 1) != 0;
    m_settings.italic = (width.style & 2) != 0;
    // Sizes are stored in tenths of a point: 105 becomes 10.5.
    m_settings.fontSize = width.fontTenths * 0.1;
    m_settings.fontName = ChoosePrinterFace(U16Of(width.fontName));
    m_settings.keepHeaderUnwrapped = width.keepHeaderUnwrapped;
    m_settings.lineSpacing = std::clamp(width.lineSpacing, 0, 200);
    m_registrationName = U16Of(width.registrationName);

    const CListPrintDecorProfile decor;
    m_settings.borderStyle = decor.values[0];
    m_settings.borderColor = static_cast<std::uint32_t>(decor.values[1]);
    for (int row = 0; row < 3; ++row) {
        // The decor values lie in groups of three, one per row kind: for row 1 these lines read
        // values 3, 6, 9, 12 and 15.
        m_settings.rowTextColor[row] = static_cast<std::uint32_t>(decor.values[2 + row]);
        m_settings.rowShadow[row] = decor.values[5 + row];
        m_settings.rowShadowColor[row] = static_cast<std::uint32_t>(decor.values[8 + row]);
        m_settings.rowFill[row] = decor.values[11 + row];
        m_settings.rowFillColor[row] = static_cast<std::uint32_t>(decor.values[14 + row]);
    }

    if (!CListPrintBookSource::ReadBookColumns(m_columns)) {
        // The error code is kept for the caller, which otherwise sees only false.
        m_pendingError = ADL_GetLastError();
        return false;
    }
    const HWND tabs = ::GetDlgItem(m_hWnd, kTabs);
    // The order must match the Page enum and kCaptions: the tab index goes unchanged to PageAt,
    // and the static_casts below rely on it.
    m_pages.push_back(std::make_unique<CListPrintItemsPage>(*this));
    m_pages.push_back(std::make_unique<CListPrintWidthPage>(*this));
    m_pages.push_back(std::make_unique<CListPrintDecorPage>(*this));
    m_pages.push_back(std::make_unique<CListPrintTitlePage>(*this));
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kCaptions[i]);
        ::SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        // A page's OnInitDialog runs inside Create and may write to the record, so the profiles
        // and columns above must be loaded first.
        if (!m_pages[i]->Create(m_pages[i]->TemplateId(), this) || !m_pages[i]->m_hWnd)
            return false;
        // An error left pending while the page was set up ends the work even though its window
        // exists.
        if (m_pendingError)
            return false;
    }
    PlacePages();
    if (!InitialiseUpperHalf())
        return false;
    // Every page has put its values into the record; the first one shows.
    ShowPage(kItemsPage);
    m_refreshing = true;
    return true;
}

void CListPrintTabPanel::PlacePages()
{
    const HWND tabs = ::GetDlgItem(m_hWnd, kTabs);
    // The tab control's rectangle goes from screen to panel coordinates, then TCM_ADJUSTRECT with
    // FALSE shrinks it to the area inside the tabs, which every page fills.
    RECT area{};
    ::GetWindowRect(tabs, &area);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&area), 2);
    ::SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    for (const auto& page : m_pages)
        ::SetWindowPos(page->m_hWnd, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                       SWP_NOACTIVATE);
}

void CListPrintTabPanel::ShowPage(int index)
{
    // Choosing the current page again does nothing, so it gets no stray Deactivated and Activated
    // calls.
    if (index == m_current || !PageAt(index))
        return;
    if (CListPrintTabPage* leaving = PageAt(m_current)) {
        // Must come before m_current changes, while the leaving page is still the current one.
        leaving->Deactivated();
        ::ShowWindow(leaving->m_hWnd, SW_HIDE);
    }
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so setting the tab here does not lead back into
    // ShowPage.
    m_current = index;
    ::SendDlgItemMessageW(m_hWnd, kTabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    CListPrintTabPage* page = PageAt(index);
    page->Activated();
    ::ShowWindow(page->m_hWnd, SW_SHOW);
}

void CListPrintTabPanel::SizeChanged()
{
    RecountSize();
    Refresh(kChangeEvent);
}

void CListPrintTabPanel::RecountFitChars()
{
    ::RecountFitChars(m_settings, [](int tenths, int& count) { return ProgramPrinterCache().GetCharsPerLine(tenths, &count); });
    FitCharsChanged();
}

void CListPrintTabPanel::PrinterFacesChanged()
{
    // The width page's font field offers the new printer's faces.
    if (CListPrintTabPage* page = PageAt(kWidthPage); page && page->m_hWnd) {
        const HWND font = ::GetDlgItem(page->m_hWnd, CListPrintWidthPage::kFont);
        FillListPrintFaces(font);
        m_settings.fontName = SelectListPrintFace(font, m_settings.fontName);
    } else {
        // With no width page window there is no list to select from, so the face is chosen
        // directly.
        m_settings.fontName = ChoosePrinterFace(m_settings.fontName);
    }
}

void CListPrintTabPanel::FitCharsChanged()
{
    if (auto* page = static_cast<CListPrintWidthPage*>(PageAt(kWidthPage)))
        page->FitCharsChanged();
}

void CListPrintTabPanel::AnnounceNewPrinter()
{
    // Straight to the preview: the width page's list stays as it is.
    if (CScreenManager* screens = GetScreenManager())
        screens->NotifyAll(nullptr, kPrinterEvent, 0);
}

void CListPrintTabPanel::TakePendingValues()
{
    // Only the current page is asked; a page left earlier has had its Deactivated call.
    if (CListPrintTabPage* page = PageAt(m_current))
        page->TakePendingValues();
}

LRESULT CListPrintTabPanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == static_cast<UINT_PTR>(kTabs) && header->code == TCN_SELCHANGE) {
            ShowPage(static_cast<int>(::SendDlgItemMessageW(m_hWnd, kTabs, TCM_GETCURSEL, 0, 0)));
            return 0;
        }
    }
    return CListPrintPanelBase::WindowProc(msg, wParam, lParam);
}

void CListPrintTabPanel::KeepAfterPrint()
{
    SaveWidthProfile(true);
    if (auto* items = static_cast<CListPrintItemsPage*>(PageAt(kItemsPage)))
        items->KeepAfterPrint();
}

void CListPrintTabPanel::SaveWidthProfile(bool afterPrint) const
{
    // A new profile already holds the stored values, which is why a name not assigned below is
    // saved back unchanged.
    CListPrintWidthProfile profile;
    profile.shrinkToWidth = static_cast<std::int16_t>(m_settings.shrinkToWidth);
    profile.sizeUnit = m_sizeUnit;
    profile.style = static_cast<std::int16_t>((m_settings.bold ? 1 : 0) | (m_settings.italic ? 2 : 0));
    profile.fontTenths = PointsToTenths(m_settings.fontSize);
    profile.fontName = WideOf(m_settings.fontName);
    profile.keepHeaderUnwrapped = m_settings.keepHeaderUnwrapped;
    profile.lineSpacing = m_settings.lineSpacing;
    // After a print a list changed since it was loaded is the last print's;
    // otherwise such a list leaves the stored name as it was.
    if (afterPrint && itemsModified)
        profile.registrationName = L"(前回の設定)";
    else if (!itemsModified)
        profile.registrationName = WideOf(m_registrationName);
    profile.Save();
}

/*
 * Offers pictures from up to three sources under one tab control and puts the picked one into the
 * working model. ShowSource creates a source's page when it is first needed, lays it over the
 * tab's display area and hides the others. Picks meet in Take: the two browsers come through
 * Commit, which reads path and placement, while the samples call it directly. Take stores the
 * picture and calls the changed callback. Refresh enables the placement controls to match the
 * model.
 */
#include "card/decoration/ImageSourcePage.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>

#include "card/decoration/DecorationDesignPage.h"
#include "card/decoration/DecorationSamplePage.h"
#include "card/decoration/core/DecorationHelp.h"
#include "card/design/UnderlayFolderBrowser.h"
#include "card/design/UnderlayPhotoBoxBrowser.h"
#include "services/content/PartsLibraryManager.h"
#include "uilib/dialog/QxMessageBox.h"

using namespace decoration;

namespace {

constexpr std::uint32_t kSourceFailed = 0x01010001;
constexpr UINT_PTR kSourcesSubclass = 2167;
// The placement combo and its label on each source's page.
constexpr int kPlacement[] = {6248, 6282};
// Both arrays are indexed by Source and have no entry for kSamples, so that source has to be ruled
// out before indexing them.
constexpr int kPlacementLabel[] = {6246, 6281};

}  // namespace

UINT ImageSourceTemplate(ImageTarget target) {
    switch (target) {
    case ImageTarget::Background: return 2167;
    case ImageTarget::LetterPaper: return 2180;
    case ImageTarget::PhotoFrame: return 2183;
    }
    return 2167;
}

int SampleLibraryKind(ImageTarget target) {
    switch (target) {
    case ImageTarget::Background: return 9;
    case ImageTarget::LetterPaper: return 8;
    case ImageTarget::PhotoFrame: return 4;
    }
    return 9;
}

CImageSourcePage::CImageSourcePage(ImageTarget target, CFrameDecorationModel& model, std::function<void()> changed)
    : CFormatPage(ImageSourceTemplate(target)), m_target(target), m_model(model), m_changed(std::move(changed)) {}

// Defined here because the header only declares the page classes, and destroying the unique_ptr
// members needs their full types.
CImageSourcePage::~CImageSourcePage() = default;

void CImageSourcePage::OnInit() {
    // Samples only where a library of the target's pictures is installed.
    const CPartsLibraryManager* parts = ProgramPartsLibraries();
    // Decides the tab numbering too: with samples offered they are tab 0 and the other sources
    // move up by one, which SourceOfTab and TabOfSource allow for.
    m_samplesOffered = parts && parts->GetLibraryCount(SampleLibraryKind(m_target)) > 0;
    HWND tabs = ::GetDlgItem(m_window, kTabs);
    if (m_samplesOffered)
        InsertTabs(tabs, {L"サンプル", L"フォリアントの画像", L"フォルダから選択"});
    else
        InsertTabs(tabs, {L"フォリアントの画像", L"フォルダから選択"});
    m_layout.Attach(m_window, {{kTabs, CAnchoredLayout::kGrowX | CAnchoredLayout::kGrowY}}, [this] {
        // Showing the current source again fits its page to the resized tab area. Before the first
        // source is shown m_source is -1 and there is nothing to place.
        if (m_source >= 0)
            ShowSource(m_source);
    });
    ::SetWindowSubclass(m_window, &Proc, kSourcesSubclass, reinterpret_cast<DWORD_PTR>(this));
    if (!ShowSource(SourceOfTab(0)))
        ShowErrorCode(kSourceFailed);
}

void CImageSourcePage::OnDestroy() {
    // Only the windows go here; the page objects stay in their pointers until this object is
    // destroyed.
    for (auto& page : m_pages)
        if (page && page->Window())
            ::DestroyWindow(page->Window());
    if (m_samples && m_samples->Window())
        ::DestroyWindow(m_samples->Window());
}

// Creates the samples page once and leaves placing it to ShowSource. After a failed creation the
// pointer is reset, so the next call tries again.
bool CImageSourcePage::ShowSamples() {
    if (!m_samples) {
        m_samples = std::make_unique<CDecorationSamplePage>(
            ProgramPartsLibraries(), SampleLibraryKind(m_target), m_model.sampleState[static_cast<int>(m_target)],
            [this](const std::wstring& path, bool wholeArea) { Take(path, wholeArea, false); });
        if (!m_samples->Create(m_window)) {
            m_samples.reset();
            return false;
        }
    }
    return true;
}

// A page that cannot be created makes this return false before m_source changes, and its pointer
// is reset so that a later call starts anew.
bool CImageSourcePage::ShowSource(int source) {
    if (source == kSamples) {
        if (!ShowSamples())
            return false;
    } else if (!m_pages[static_cast<std::size_t>(source)]) {
        auto& page = m_pages[static_cast<std::size_t>(source)];
        if (source == kPhotoBoxes)
            page = std::make_unique<CUnderlayPhotoBoxBrowser>(PictureDialog::Background);
        else
            page = std::make_unique<CUnderlayFolderBrowser>(PictureDialog::Background);
        if (!page->Create(m_window)) {
            page.reset();
            return false;
        }
        HWND placement = ::GetDlgItem(page->Window(), kPlacement[source]);
        // The order matters: Placement takes index 0 as repeated and index 1 as laid over the
        // whole frame.
        for (const wchar_t* entry : {L"並べて", L"全面"})
            ::SendMessageW(placement, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        ::SendMessageW(placement, CB_SETCURSEL, 0, 0);
        // A photo frame is laid over its picture as it is.
        if (m_target == ImageTarget::PhotoFrame)
            for (HWND control : {placement, ::GetDlgItem(page->Window(), kPlacementLabel[source])})
                ::ShowWindow(control, SW_HIDE);
        page->SetAccept([this] { Commit(); });
        page->SetCommandHandler([this](int id, int code) { return OnPageCommand(id, code); });
    }
    // The tab is set here as well because not every call comes from a click on it. TCM_SETCURSEL
    // sends no TCN_SELCHANGE, so Proc does not start this again. With samples offered, kFolder (1)
    // is tab 2; without them it is tab 1.
    m_source = source;
    ::SendMessageW(::GetDlgItem(m_window, kTabs), TCM_SETCURSEL, static_cast<WPARAM>(TabOfSource(source)), 0);
    const RECT area = TabDisplayArea(m_window, kTabs);
    // HWND_TOP keeps the shown page above the tab control whose area it covers.
    const auto place = [&](HWND window, bool shown) {
        if (!window)
            return;
        if (shown)
            ::SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                           SWP_SHOWWINDOW);
        else
            ::ShowWindow(window, SW_HIDE);
    };
    // kSamples has the same value as kSources, so when the samples are shown no index matches and
    // both browsers are hidden.
    for (int other = 0; other < kSources; ++other)
        if (const auto& shown = m_pages[static_cast<std::size_t>(other)])
            place(shown->Window(), other == source);
    if (m_samples)
        place(m_samples->Window(), source == kSamples);
    NameHelpTopic(m_window, ImageSourceHelpId(m_target,
                                              source == kSamples      ? ImageSource::Samples
                                              : source == kPhotoBoxes ? ImageSource::PhotoBoxes
                                                                      : ImageSource::Folder,
                                              m_model.working.GetHelpKind()));
    // A page created just now has not had its placement controls enabled or disabled yet.
    Refresh();
    return true;
}

// Gives 1 for the whole frame and 0 for repeated. The samples leave first, since their number lies
// outside m_pages. An empty selection, CB_ERR, is below zero and so also gives 0.
int CImageSourcePage::Placement() const {
    if (m_source == kSamples)
        return 0;
    const auto& page = m_pages[static_cast<std::size_t>(m_source)];
    if (m_target == ImageTarget::PhotoFrame || !page)
        return 0;
    return ::SendDlgItemMessageW(page->Window(), kPlacement[m_source], CB_GETCURSEL, 0, 0) > 0 ? 1 : 0;
}

void CImageSourcePage::Commit() {
    CUnderlayBrowserPage* page =
        m_source >= 0 && m_source < kSources ? m_pages[static_cast<std::size_t>(m_source)].get() : nullptr;
    std::wstring path;
    // Without a browser page or a selected path the model stays as it is.
    if (!page || !page->GetSelectedPath(path) || path.empty())
        return;
    Take(path, Placement() != 0, true);
}

void CImageSourcePage::Take(const std::wstring& path, bool wholeArea, bool userFile) {
    // Copies the path one wchar_t to one char16_t, which keeps it intact on Windows, where both
    // are 16-bit units. When the picture is refused, an error is shown and the changed callback is
    // not called.
    if (!PutChosenImage(m_model.working, m_target, std::u16string(path.begin(), path.end()), wholeArea, userFile)) {
        ShowErrorCode(kSourceFailed);
        return;
    }
    if (m_changed)
        m_changed();
}

// True tells the page that the command was handled; only a new choice in the shown source's
// placement combo counts.
bool CImageSourcePage::OnPageCommand(int id, int code) {
    if (m_source < 0 || m_source >= kSources || id != kPlacement[m_source] || code != CBN_SELCHANGE)
        return false;
    // A placement with a picture selected takes effect at once; without one it waits.
    Commit();
    return true;
}

void CImageSourcePage::Refresh() {
    // 配置方法 applies while the frame shows a picture file of this kind.
    const bool current = IsUserFileImage(m_model.working, m_target);
    // Pages are created on demand, so sources not opened yet are passed over.
    for (int source = 0; source < kSources; ++source)
        if (const auto& page = m_pages[static_cast<std::size_t>(source)]; page && page->Window())
            for (int id : {kPlacement[source], kPlacementLabel[source]})
                ::EnableWindow(::GetDlgItem(page->Window(), id), current);
}

LRESULT CALLBACK CImageSourcePage::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self) {
    auto* page = reinterpret_cast<CImageSourcePage*>(self);
    if (message == WM_NOTIFY) {
        // Other notifications give a negative tab and go on to DefSubclassProc.
        if (const int tab = SelectedTab(lParam, kTabs); tab >= 0) {
            if (!page->ShowSource(page->SourceOfTab(tab)))
                ShowErrorCode(kSourceFailed);
            return 0;
        }
    }
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(window, &Proc, kSourcesSubclass);
    return ::DefSubclassProc(window, message, wParam, lParam);
}

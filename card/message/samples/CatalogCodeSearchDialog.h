#pragma once
// CCatalogCodeSearchDialog: "冊子の掲載コードから検索" (template 2291) finds
// the sample a booklet code names in the installed 2016 sample libraries,
// shows its thumbnail, and on OK puts it into the card: a design replaces
// the card's design, an illustration becomes a new picture frame, a
// background becomes the card's background.
#include <windows.h>

#include <functional>
#include <string>

#include "card/message/samples/core/CatalogCode.h"
#include "uilib/dialog/QxDialog.h"

class CCatalogCodeSearchDialog : public CQxDialog {
public:
    static constexpr UINT kTemplate = 2291;
    static constexpr int kCode = 9721, kSearch = 9722, kThumbnail = 9720, kStatus = 9054;
    // The booklet's year: the libraries' names carry it.
    static constexpr int kLibraryYear = 2016;
    // The parts kinds of the libraries searched, in this order.
    static constexpr int kDesignKind = 0, kBackgroundKind = 1, kIllustrationKind = 2;

    // mode: who opened it (0 the card samples, 1 the illustrations, 2 the
    // backgrounds); the code alone decides what is searched.
    CCatalogCodeSearchDialog(HWND parent, int mode);
    // Where its messages go instead of a message box.
    void SetTeller(std::function<void(const std::wstring&)> tell) { tell_ = std::move(tell); }
    // IDOK when a sample went into the card, else IDCANCEL; IDCANCEL at
    // once (after saying so) when no 2016 library is installed.
    INT_PTR Run() { return DoModal(); }
    HWND Window() const { return m_hWnd; }
    const std::wstring& ResultPath() const { return resultPath_; }

    // The file of a name fitting pattern below folder, subfolders searched
    // in turn (none starting with "." and none named MINI); empty when none.
    static std::wstring FindCatalogFile(const std::wstring& folder, std::u16string_view pattern);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool OnInit();
    void OnSearch();
    void Tell(const std::wstring& text) const;
    void ShowFound(const std::wstring& file, const std::wstring& thumbnail, const wchar_t* word);
    void ShowNotFound();

    HWND parent_;
    int mode_;
    std::wstring resultPath_;
    CatalogKind kind_ = CatalogKind::kDesign;
    std::function<void(const std::wstring&)> tell_;
};

// The library name of the booklet's year: the New Year or the all-season one.
std::string CatalogLibraryName(bool allSeason);

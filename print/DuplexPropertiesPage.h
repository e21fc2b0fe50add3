#pragma once
// The printer option page of the two-sided print dialog for printers
// without a maker's duplex settings (template 2286): it names the printer
// and opens the driver's own properties, where automatic two-sided
// printing is set.
#include <windows.h>

#include <string>

class CDuplexPropertiesPage {
public:
    static constexpr UINT kTemplate = 2286;
    enum : int { kPrinterName = 9713, kProperties = 9711 };

    explicit CDuplexPropertiesPage(std::wstring device) : device_(std::move(device)) {}
    ~CDuplexPropertiesPage();
    CDuplexPropertiesPage(const CDuplexPropertiesPage&) = delete;
    CDuplexPropertiesPage& operator=(const CDuplexPropertiesPage&) = delete;

    // The page as a child of the dialog, in place of the frame control.
    bool Create(HWND dialog, int frameId);
    // What the print dialog gives the page: whether borderless printing is
    // on (no maker's page here sets it) and whether the card has margins.
    void Attach(bool borderlessOn, bool marginsPresent)
    {
        borderlessOn_ = borderlessOn;
        marginsPresent_ = marginsPresent;
    }
    // 0 go on printing, 1 cancel the dialog, 2 stay in it; clearMargins
    // when the user agreed to print without the card's margins.
    int Confirm(bool& clearMargins) const;
    HWND Window() const { return page_; }

private:
    static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    void OpenProperties() const;

    std::wstring device_;
    HWND page_ = nullptr;
    bool borderlessOn_ = false;
    bool marginsPresent_ = false;
};

#pragma once
// The clipboard as the paste and insert commands read it: a list of the
// formats on it (made again when it changes), whether an object can be
// embedded or linked from it, its object and link-source descriptors (made
// from the embedding data when the source offers none) and the best picture
// format.
#include <memory>
#include <string>
#include <vector>

#include "uilib/ole/QxOleDataObject.h"

class CQxClipboardViewerWnd;

class CQxOleClipboard : public CQxOleDataObject {
public:
    CQxOleClipboard();
    ~CQxOleClipboard() override;

    // With list mode on (the default) the formats come from the Win32
    // clipboard's list; off, from the held data object.
    void SetListMode(BOOL on) { listMode_ = on; }
    BOOL CanEmbed() const { return canEmbed_; }
    BOOL CanLink() const { return canLink_; }
    bool HasFormatList() const { return hasList_; }
    std::size_t FormatCount() const { return list_.size(); }

    HRESULT BeginEnumFormats() override;
    BOOL GetNextFormat(FORMATETC* formatEtc) override;
    // Owned by this object; null when nothing describes the clipboard's data.
    HGLOBAL GetObjectDescriptor() override;
    HGLOBAL GetLinkSourceDescriptor() override;
    CLIPFORMAT GetBestPictureFormat() override;
    BOOL IsPictureAvailable() override;
    BOOL GetData(FORMATETC* formatEtc, STGMEDIUM* medium) override;
    BOOL IsDataAvailable(CLIPFORMAT format, const FORMATETC* formatEtc = nullptr) override;

    // The clipboard changed: cached state dropped, the list made again.
    virtual void OnClipboardChanged();
    // The window that tells this object of changes; owned from now on.
    void SetViewer(std::unique_ptr<CQxClipboardViewerWnd> viewer);

private:
    void FreeCachedData();
    // A descriptor made from the clipboard's link or embedding data.
    HGLOBAL SynthesizeObjectDescriptor();
    HGLOBAL SynthesizeLinkDescriptor();
    void AddToList(const FORMATETC& formatEtc);

    std::unique_ptr<CQxClipboardViewerWnd> viewer_;
    BOOL listMode_ = TRUE;
    bool hasList_ = false;
    std::vector<FORMATETC> list_;
    std::size_t listPos_ = 0;
    BOOL canEmbed_ = FALSE;
    BOOL canLink_ = FALSE;
    bool busy_ = false;
};

// Joins the clipboard-viewer chain and tells its clipboard object of every
// change.
class CQxClipboardViewerWnd {
public:
    explicit CQxClipboardViewerWnd(CQxOleClipboard* clipboard) : clipboard_(clipboard) {}
    ~CQxClipboardViewerWnd();
    CQxClipboardViewerWnd(const CQxClipboardViewerWnd&) = delete;
    CQxClipboardViewerWnd& operator=(const CQxClipboardViewerWnd&) = delete;
    BOOL Create();
    HWND GetSafeHwnd() const { return hwnd_; }

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    CQxOleClipboard* clipboard_;
    HWND hwnd_ = nullptr;
    HWND next_ = nullptr;
};

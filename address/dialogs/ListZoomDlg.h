#pragma once
// CListZoomDlg: the list's display zoom in percent ("一覧表示倍率の設定"), a
// preset or a typed value of 10-400. With preview on the list follows the
// choice at once (a typed value 600 ms after the last key); Cancel puts back
// the zoom the list had when the dialog opened.
#include <windows.h>

#include "services/settings/DialogProfile.h"
#include "uilib/dialog/QxDialog.h"

// Remembers the preview box.
class CListZoomProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 132;
    CListZoomProfile();
    std::int32_t preview = 1;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

class CListZoomDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2519;
    static constexpr int kZoomBox = 10386;
    static constexpr int kPreview = 10440;
    static constexpr UINT_PTR kPreviewTimer = 0x1E1FD0;
    static constexpr UINT kPreviewDelayMs = 600;
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 400;
    static constexpr DWORD kOutOfRange = 0x0F801142;

    explicit CListZoomDlg(CFwWnd* parent = nullptr) : CQxDialog(kTemplateId, parent) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
    }

    // The zoom the box holds (digits only; 0 for none).
    int Value() const;
    int OpeningZoom() const { return m_openingZoom; }

protected:
    FW_DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id);
    void OnDestroy();

private:
    bool PreviewOn() const;
    // Shows the box's value (preview on) or the opening zoom (off).
    void Preview(int value);
    static void WriteZoom(int zoom);

    int m_openingZoom = 100;
    CListZoomProfile m_profile;
};

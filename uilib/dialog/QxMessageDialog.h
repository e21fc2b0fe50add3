#pragma once
// The two dialogs of the message boxes: the box with icon and buttons, and
// the notice that closes itself after 2 seconds.
#include "uilib/dialog/QxDialog.h"
#include "uilib/dialog/QxMessageBox.h"

enum : UINT {
    IDD_QX_MESSAGE = 30994,
    IDD_QX_NOTICE = 30995,
    IDC_QX_MSG_LINE1 = 1000,    // lines 1000-1007
    IDC_QX_MSG_BUTTON1 = 1008,  // buttons 1008-1013
    IDC_QX_MSG_ICON = 1014,
};

// Box geometry in pixels, from the dialog font's average width cw and
// height ch (see MessageBoxLayout).
struct MessageBoxGeometry {
    int cw = 0, ch = 0, cap = 0;
    int width = 0, height = 0;
    int textLeft = 0, textWidth = 0;
    int buttonTop = 0;
    int buttonWidths[6] = {};
    int x = 0, y = 0;
};

// Lays the box out: notice or full box, line and caption widths measured by
// the measure callback, centred on frame (or the screen).
MessageBoxGeometry MessageBoxLayout(bool notice, int cw, int ch, int cap, const int* lineWidths, int lineCount,
                                    const int* captionWidths, int buttonCount, const RECT* frame, int screenWidth,
                                    int screenHeight);

class CQxMessageDialog : public CQxDialog {
public:
    // The box lays its lines and buttons out as windows, in classic mode too.
    CQxMessageDialog(MessageBoxData* data, CFwWnd* parent) : CQxDialog(IDD_QX_MESSAGE, parent), m_pData(data) {
        m_wDialogOptions |= kDialogNoWindowless;
    }
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;
    int m_nChosen = -1;

protected:
    void OnButton(UINT id);
    FW_DECLARE_MESSAGE_MAP()

private:
    MessageBoxData* m_pData;
};

class CQxNoticeDialog : public CQxDialog {
public:
    CQxNoticeDialog(MessageBoxData* data, CFwWnd* parent) : CQxDialog(IDD_QX_NOTICE, parent), m_pData(data) {
        m_wDialogOptions |= kDialogNoWindowless;
    }
    BOOL OnInitDialog() override;
    // Enter and Esc do not close a notice.
    void OnOK() override {}
    void OnCancel() override {}

protected:
    void OnTimer(UINT_PTR id);
    FW_DECLARE_MESSAGE_MAP()

private:
    MessageBoxData* m_pData;
};

#pragma once
// CKanaIndexToolBar: the kana index in its bar form, a column of check
// buttons "全", "あ" ... "わ", "AB", "他" docked at the right of the frame.
// A button sends its kana row's command (32814 + row) to the frame, which
// narrows the address list to that row; the checked button follows the
// address book's index state whatever changed it.
#include "app/frame/FrameToolBar.h"

class CKanaIndexToolBar : public CFrameToolBar {
public:
    static constexpr UINT kResourceId = 114;
    static constexpr int kRowCount = 13;
    static constexpr SIZE kImageSize{16, 15};

    // Made on the side of its style with the row of the index state checked.
    BOOL Create(CFwFrameWnd& frame, UINT id, HFONT font);
    // Checks the button of the row (0-12), unchecking the others.
    void CheckRow(int row);

    void OnUpdateCmdUI(CFwFrameWnd* target, BOOL disableIfNoHandler) override;

    // The row captions drawn into one strip of 16 x 15 cells on the button
    // face colour.
    static HBITMAP DrawCaptions(HFONT font);
};

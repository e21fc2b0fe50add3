#pragma once
// CQNMultiBitmapLabel ("QNMultiBitmapLabel10"): a label that holds a list of
// bitmaps and shows the current one (a state picture or a small animation
// whose frame the dialog picks by index, from 1).
#include <windows.h>

#include <vector>

#include "controls/dialog/buttons/ControlBitmap.h"
#include "controls/dialog/buttons/QNLabel.h"

class CQNMultiBitmapLabel : public CQNLabel {
    FW_DECLARE_DYNAMIC(CQNMultiBitmapLabel)
public:
    ~CQNMultiBitmapLabel() override { RemoveAll(FALSE); }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // A null id adds an empty entry; false when the bitmap cannot be loaded
    // (nothing is added).
    BOOL AddBitmap(WORD id, BOOL redraw);
    void AddBitmapHandle(HBITMAP bitmap, BOOL redraw, BOOL owned);
    BOOL RemoveAll(BOOL redraw);
    void SetCurrent(int index, BOOL redraw);
    int GetCurrent() const { return m_nCurrent; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    HBITMAP GetBitmapAt(int index) const;
    HBITMAP GetLabelBitmap() const override { return GetBitmapAt(m_nCurrent); }

private:
    void Append(QxControlBitmap entry, BOOL redraw);

    int m_nCurrent = 1;
    std::vector<QxControlBitmap> m_entries;
};

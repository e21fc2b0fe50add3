#pragma once
// CProgressDialog: the small modeless window a long pass shows while it
// works: a bar, the count so far and, where the template has one, 中止.
// Template 2525 counts records (" 3 / 10 件"); a pass with a window of its
// own names its template, bar, count text and how the count reads.
#include <windows.h>

#include <string>

#include "uilib/dialog/QxDialog.h"

class CProgressDialog : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2525;
    static constexpr int kCountText = 10411, kBar = 10413;

    struct Look {
        UINT templateId;
        int bar;
        int countText;
        std::wstring (*format)(int n, int total);
    };
    static const Look kRecords;

    // " %d / %d 件", a leading blank included.
    static std::wstring RecordCount(int n, int total);

    explicit CProgressDialog(CFwWnd* parent, const Look& look = kRecords);
    ~CProgressDialog() override;

    // Makes and shows the window over the parent; false when it cannot.
    bool Open();
    void SetTitle(const std::wstring& text);
    void SetRange(int first, int last);
    // Shows step n at once; nothing after 中止 or past the total.
    void SetPos(int n);
    // Lets waiting messages through; the cancelled flag.
    bool PumpMessages();
    bool Cancelled() const { return m_cancelled; }
    int Total() const { return m_last; }
    void Close();

protected:
    void OnCancel() override;

private:
    CFwWnd* m_parent;
    Look m_look;
    std::wstring m_title;
    bool m_cancelled = false;
    int m_first = 0;
    int m_last = 100;
};

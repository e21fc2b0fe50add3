#pragma once
// CTextReplaceDlg (文字置換): the search dialog with a replacement: replace
// the match under the cursor, or every match as one undo step.
#include "address/dialogs/TextSearchDlg.h"

class CTextReplaceDlg : public CTextSearchDlg {
public:
    static constexpr UINT kTemplateId = 2506;
    static constexpr TextSearchControls kControls{kTemplateId, 10060, 10062, 10063, 10067, 10064, 10070, 10073,
                                                  10061, 10071, 10072};
    static constexpr DWORD kAskRange = 0x0F801099, kReplacedCount = 0x0F802589;
    // The range question's answers.
    static constexpr int kAllRecords = 41, kSelectedRecords = 42, kCancelled = 20;

    explicit CTextReplaceDlg(TextSearchHooks hooks) : CTextSearchDlg(std::move(hooks), kControls) {}

    void ReplaceOne();
    void ReplaceAll();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool Replacement(std::wstring& text) const override;
    void SaveTexts() override;

private:
    // The records replacements left alone because the result would not fit
    // its item: how many, and the first.
    struct ReplaceSkips {
        int count = 0;
        int first = 0;
        void Add();  // those of the last engine walk
    };
    // Names them; true when there were any.
    static bool ReportSkipped(const ReplaceSkips& skips);
};

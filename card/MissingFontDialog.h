#pragma once
// The notice after a load that replaced fonts the computer does not have:
// the list of the card's fonts and their replacements (dialog 514).
#include <windows.h>

#include <string>
#include <vector>

#include "layout/Pcx.h"

struct FontNoticeRecord {
    std::wstring cardFont;     // at most 63 characters
    std::wstring replacement;  // at most 63 characters
};

class CFontNoticeList {
public:
    static constexpr size_t kMaxName = 63;
    void Clear() { m_records.clear(); }
    // Only at the end (index == count); false otherwise.
    bool Append(int index, const FontNoticeRecord* record);
    const FontNoticeRecord* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_records.size()); }
    // The engine's notice of the last load; false when it cannot be read.
    bool ReadFromEngine(PCXDOC document);

private:
    std::vector<FontNoticeRecord> m_records;
};

class CMissingFontDialog {
public:
    static constexpr UINT kTemplateId = 514;
    static constexpr int kIcon = 9264;
    static constexpr int kList = 1010;
    static constexpr DWORD kFontsReplaced = 0x0F80084B;
    explicit CMissingFontDialog(const CFontNoticeList& list) : m_list(list) {}
    INT_PTR DoModal(HWND owner);

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void Fill(HWND dialog);
    const CFontNoticeList& m_list;
};

// After a load with fonts replaced: the dialog, or the message alone when
// the engine's notice is empty or unreadable.
void ShowMissingFontNotice(HWND owner, PCXDOC document);

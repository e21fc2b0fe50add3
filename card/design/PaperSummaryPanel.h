#pragma once
// CPaperSummaryPanel: the paper settings screen's read-only summary of the
// active card's paper (dialog 637): the paper's kind and size, up to five
// rows that depend on the kind of paper, and a drawing of the sheet.
#include <windows.h>

#include <cstdint>
#include <string>

#include "layout/Pcx.h"

// The label count of a card's sheet as it lies ("2 x 6 枚", across first).
std::wstring PaperLabelCountText(const PcxDocumentData& paper);

class CPaperSummaryPanel {
public:
    static constexpr UINT kTemplateId = 637;
    static constexpr int kRowCount = 5;
    static constexpr int kKindValue = 5008, kSizeValue = 5009, kPreview = 6233;
    // Title, colon and value of variable row i.
    static constexpr int Title(int row) { return 5022 + 2 * row; }
    static constexpr int Colon(int row) { return 5023 + 2 * row; }
    static constexpr int Value(int row) { return 5010 + row; }

    CPaperSummaryPanel() = default;
    ~CPaperSummaryPanel();
    CPaperSummaryPanel(const CPaperSummaryPanel&) = delete;
    CPaperSummaryPanel& operator=(const CPaperSummaryPanel&) = delete;

    HWND Create(HWND parent);
    // Whether the summary can describe the card's paper (Load fills it).
    static bool Describes(PCXDOC document);
    HWND Window() const { return m_window; }
    // Fills the rows from the card's paper; false for a paper it cannot
    // describe (the rows are then left as they were).
    bool Load(PCXDOC document);
    // Puts the paper the rows were loaded from back on the card (its paper,
    // direction, side, digits and where the sender's postal code goes), as
    // one undo step. 0x0F800001 when that paper is not in the paper
    // dictionary (the user's own size), else 0 or the engine's code.
    std::uint32_t Apply(PCXDOC document) const;
    void ShowRow(int row, bool show);
    void EnableRow(int row, bool enable);
    std::wstring RowTitle(int row) const;
    std::wstring RowValue(int row) const;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void SetRow(int row, const wchar_t* title, const std::wstring& value);
    void DrawPreview(const DRAWITEMSTRUCT& item) const;

    HWND m_window = nullptr;
    PcxDocumentData m_paper{};
    bool m_hasPaper = false;
    int m_paperType = -1;
    // The sender frame's postal-code line when loaded: 1 on the address's
    // line, 0 a line of its own, -1 no sender frame.
    std::int32_t m_senderPostalLine = -1;
};


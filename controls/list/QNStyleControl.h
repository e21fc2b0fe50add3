#pragma once
// CQNStyleControl: what the owner-drawn style lists (list boxes) and selects
// (drop-down combo boxes) share. Each attaches to a standard list box or
// combo box, draws every row itself and answers the row-text messages with a
// name composed for the row, since its rows hold no text of their own.
#include <windows.h>

#include <memory>
#include <string>

#include "uilib/controls/QxCustomControl.h"

class CQNStyleSelectAccessible;

class CQNStyleControl : public CQxCustomControl {
    FW_DECLARE_DYNAMIC(CQNStyleControl)
public:
    // Colours of one row.
    struct RowColours {
        COLORREF background;
        COLORREF foreground;
    };

    bool IsSelect() const { return m_bSelect; }
    int RowCount() const;
    int CurSel() const;
    // -1 clears the selection; false when the row does not exist.
    bool SetCurSel(int row);
    LPARAM RowData(int row) const;
    // The row's composed name ("罫線3", "なし" ...); false when the row has none.
    virtual bool RowName(int row, std::wstring& name) const;
    // The height of a row: the text height of the control's font.
    int TextHeight() const;
    // Visible rows of a select's drop-down list; a new value resizes it.
    int VisibleRows() const { return m_nVisibleRows; }
    void SetVisibleRows(int rows);

    // Draws one row; the reflected WM_DRAWITEM comes here.
    virtual void DrawItem(const DRAWITEMSTRUCT& item) = 0;

    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void PreSubclassWindow() override;

protected:
    explicit CQNStyleControl(bool select);
    ~CQNStyleControl() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    virtual void MeasureItem(MEASUREITEMSTRUCT& item);
    virtual void DeleteItem(const DELETEITEMSTRUCT&) {}
    // A reflected WM_COMMAND notification; true when handled.
    virtual bool OnCommandCode(UINT) { return false; }
    // After attaching: the input method goes, rows get the text height
    // and a select sizes itself.
    virtual void OnAttached();
    // Whether the input method is detached from the window.
    virtual bool DetachesInputMethod() const { return true; }

    int AddRow(const wchar_t* text, LPARAM data);
    int InsertRow(int row, const wchar_t* text, LPARAM data);
    void DeleteRow(int row);
    void ResetRows();
    std::wstring RowText(int row) const;
    // The standard control's wide procedure, for the rows' texts.
    WNDPROC TextProc() const;
    // The first row after the given one that begins with text (or is the
    // text, when whole), case-insensitive; -1 when none.
    int FindRow(const std::wstring& text, int after, bool whole) const;
    int FindRowPrefix(const std::wstring& text, int after = -1) const { return FindRow(text, after, false); }
    bool IsDroppedDown() const;

    // Row colours by the item state: disabled rows grey on the window
    // colour in a list, on the button face in a select.
    RowColours ColoursFor(UINT itemState) const;
    // The row's focus rectangle, grown by a pixel in a select on the old
    // platform.
    void DrawFocus(HDC dc, RECT rect) const;
    // A select: rows at the text height, the field a little higher, the
    // window tall enough for the visible rows.
    void SizeSelect(int rows);

    // The library's text of a string resource.
    static std::wstring LibraryText(UINT id);

    bool m_bSelect;
    // Windows NT before version 4: the field is taller and disabled rows
    // use the window colour. Never true on today's systems.
    bool m_bOldPlatform = false;
    int m_nVisibleRows = 7;

private:
    // A select's accessible object, made on the first request.
    std::unique_ptr<CQNStyleSelectAccessible> m_accessible;

    // LB_GETTEXT and the like for a row with a composed name; false lets
    // the standard control answer with the row's own text.
    bool AnswerRowText(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    UINT Msg(UINT listMessage, UINT comboMessage) const { return m_bSelect ? comboMessage : listMessage; }
};

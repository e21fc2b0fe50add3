#pragma once
// CQNEditText ("QNEditText10"): the dialogs' UTF-16 edit box, single- or
// multi-line. The engine does the editing; the control routes messages,
// keeps the properties, raises events (1 text changed, 3 selection on/off,
// KeyDown for Enter in a multi-line box), keeps a text set before its window
// exists, and reports readings of input-method results to its parent.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "controls/dialog/text/CompositionReadings.h"
#include "controls/dialog/text/QxEditEngine.h"
#include "uilib/controls/QxCustomControl.h"

class CQNEditTextAccessible;

class CQNEditText : public CQxCustomControl {
    FW_DECLARE_DYNAMIC(CQNEditText)
public:
    CQNEditText();
    ~CQNEditText() override;

    // Whole text (null: empty). Without a window it is kept until the first paint.
    void SetText(const wchar_t* text);
    std::wstring GetText() const;

    CQxEditEngine& Engine() { return m_engine; }
    bool SetReadOnly(bool on);
    bool SetPasswordMode(bool on);
    void SetEnabledKana(bool on);
    bool IsEnabledKana() const { return m_enabledKana; }
    bool SetMaxLength(int length);
    bool SetScrollBars(int mode);
    bool SetMultiLine(bool on);
    bool SetBorderStyle(int style);
    // Edits as the user makes them: refresh, modified, event 1 on change.
    bool ReplaceSelection(const wchar_t* text);
    bool DeleteSelection();
    // EM_SETSEL: UTF-16 units from start to end (end -1: the end of the text).
    void SelectUnits(int start, int end);
    // The whole text replaced as by the user (unless read-only).
    bool ReplaceAll(const wchar_t* text);
    bool RunEditCommand(UINT id);  // 32001-32006

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                   va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;
    int GetControlKind() override { return 2; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

private:
    void Setup();
    void NotifyChange();
    void NotifyReading(const wchar_t* reading);
    bool InsertLine();
    LRESULT OnImeComposition(WPARAM wParam, LPARAM lParam);
    void ShowEditMenu(LPARAM point);
    void Edited(bool changed);

    CQxEditEngine m_engine;
    std::optional<std::wstring> m_pendingText;
    std::optional<std::wstring> m_pendingReading;
    CCompositionReadings m_reading;
    bool m_mouseDown = false;
    bool m_enabledMenu = true;
    bool m_enabledMousePointer = true;
    bool m_enabledKana = false;
    bool m_focusByKeyboard = true;
    std::unique_ptr<CQNEditTextAccessible> m_accessible;
};

// A text control's font set from outside, as a view that zooms does: the
// text is measured and drawn with it at once, and the control keeps it when it
// takes the focus. The caller keeps the font alive while the control uses it.
// False when the window is no text control.
bool SetEditFont(HWND window, HFONT font);

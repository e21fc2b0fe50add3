#pragma once
// Message boxes raised by message code: the code selects a record of a
// registered message table (text, kind, buttons, inserts, help).
#include <windows.h>

#include <span>

#include "framework/String.h"
#include "uilib/base/MessageTable.h"

struct MessageBoxButton {
    CString caption;
    CString key;
};

// What one box shows; built per call and handed to the dialog.
struct MessageBoxData {
    int kind = 0;  // shown: 1 error, 2 warning, 3 confirmation, 4 information, 5 notice, 6 question
    CString lines[8];
    int lineCount = 0;
    MessageBoxButton buttons[6];
    WORD captionIds[6] = {};
    int buttonCount = 0;
    int defaultButton = 1;  // 1-based
    CString title;
    DWORD helpContext = 0;
    CString helpFile;  // file, optionally ">" and a window name
    int helpCommand = 0;
    int reserved = 0;
    BOOL failed = FALSE;
    HMODULE module = nullptr;
    QxMessageRecord record;
};

// Result: the chosen button's result code (1 for any button of set -1); -1
// when the message is missing, the box is closed without a button, for a
// notice and when memory runs out; 0 for a message without a button table.
// buttonSet 1-3 picks a row, -1 one "確認" button, anything else is row 1.
// Only the pairs handed in are read for the inserts.
int QxMessageBox(DWORD code, std::span<const QxMessageInsert> inserts, int buttonSet, int reserved,
                 DWORD helpContext = 0, const CString& helpFile = CString(), BOOL question = FALSE);

int ShowMessageCode(DWORD code, std::span<const QxMessageInsert> inserts = {}, int buttonSet = 1, int reserved = 1);
int ShowErrorCode(DWORD code, std::span<const QxMessageInsert> inserts = {}, int buttonSet = 1, int reserved = 1);
// The answers of the standard button rows.
enum : int { kAnswerCancel = 4, kAnswerYes = 5, kAnswerNo = 6 };

// Callers treat 5 as the positive answer.
int AskMessageCode(DWORD code, std::span<const QxMessageInsert> inserts = {}, int buttonSet = 1, int reserved = 1);
int AskQuestionCode(DWORD code, std::span<const QxMessageInsert> inserts = {}, int buttonSet = 1, int reserved = 1);
int ShowMessageCodeEx(DWORD code, std::span<const QxMessageInsert> inserts, int value);
int ShowMessageCodeSimple(DWORD code, std::span<const QxMessageInsert> inserts = {});
int ShowFixedMessageCode();
DWORD SetPendingErrorCode(DWORD code);
void ShowPendingErrorCode();
void MessageBeepOk();

// True while a box runs (a second one is then answered without showing).
bool IsMessageBoxBusy();

// Called when a box has laid itself out (before it runs its loop), so that
// tests can look at it and press its buttons.
using QxMessageBoxObserver = void (*)(HWND dialog, const MessageBoxData& data);
void SetMessageBoxObserver(QxMessageBoxObserver observer);
QxMessageBoxObserver GetMessageBoxObserver();

// The program string ids the boxes use.
enum : UINT {
    kIdsProductTitle = 24578,
    kIdsConfirmButton = 65323,  // "C確認"
    kIdsHelpButton = 65324,     // "ﾍﾙﾌﾟ"
};

/*
 * Shows message boxes by message code and turns the button chosen into a result number. The show
 * and ask functions end in QxMessageBox, which catches exceptions around RunBox. RunBox loads the
 * message, fills in help, title and buttons, shows a notice or a message dialog and maps the
 * choice through the button table. One flag lets a single box be open; a request made meanwhile
 * gets its answer from BusyAnswer at once, without a dialog.
 */
#include "uilib/dialog/QxMessageBox.h"

#include <mbstring.h>

#include <new>

#include "framework/FwException.h"
#include "framework/FwState.h"
#include "framework/FwWinApp.h"
#include "uilib/dialog/QxMessageDialog.h"
#include "uilib/base/QxWinApp.h"
#include "uilib/base/ResourceChain.h"

namespace {

bool g_busy = false;
DWORD g_pendingError = 0;
QxMessageBoxObserver g_observer = nullptr;

constexpr DWORD kInformationCode = 0x0F8011CE;
constexpr DWORD kFixedMessageCode = 0x0F8011FA;

CString LoadTitle() {
    CString title;
    if (LoadChainString(title, kIdsProductTitle))
        return title;
    if (CQxWinApp* app = CQxWinApp::GetQxApp()) {
        // Zeroed first, so a call that writes nothing leaves an empty name and the application
        // name is used.
        char buffer[260] = {};
        app->GetProductDetail(buffer, sizeof buffer);
        if (buffer[0])
            return CString(buffer);
    }
    return CString(FwGetAppName());
}

void SplitCaption(const CString& text, MessageBoxButton& button) {
    const char* p = text.GetString();
    // The key is the first character, two bytes long if it starts with a lead byte; "YYes" gives
    // key Y and caption Yes. An empty text gives two empty strings.
    int keyLength = *p ? static_cast<int>(_mbclen(reinterpret_cast<const unsigned char*>(p))) : 0;
    button.key = CString(p, keyLength);
    button.caption = CString(p + keyLength);
}

// What a box that cannot be shown answers: the table's default button for
// errors and warnings, its fallback button for confirmations (the tables make
// that the cautious answer), 1 for information, -1 for a notice.
int BusyAnswer(const MessageBoxData& d, const QxButtonRow* row, bool confirmSet) {
    // Button numbers count from 1, the ids from 0: number 2 reads captionIds[1]. No row or a
    // number out of range answers 0.
    auto resultOf = [&](int number) {
        if (!row || number < 1 || static_cast<size_t>(number) > row->captionIds.size())
            return 0;
        return MapButtonResult(d.module, row->captionIds[number - 1]);
    };
    switch (d.record.kind) {
    case 1:
    case 2:
        return confirmSet ? 1 : resultOf(row ? row->defaultButton : 0);
    case 3:
        return confirmSet ? -1 : resultOf(row ? row->fallbackButton : 0);
    case 4:
        return 1;
    default:
        return -1;
    }
}

int RunBox(DWORD code, std::span<const QxMessageInsert> inserts, int buttonSet, int reserved, DWORD helpContext,
           const CString& helpFile, BOOL question) {
    QxMessage message;
    // A code that cannot be loaded answers -1, even while another box is open.
    if (!LoadMessage(code, inserts.data(), static_cast<int>(inserts.size()), message))
        return -1;
    MessageBoxData d;
    d.module = message.module;
    d.record = message.record;
    d.reserved = reserved;
    d.lineCount = static_cast<int>(message.lines.size());
    for (int i = 0; i < d.lineCount; ++i)
        d.lines[i] = message.lines[i];
    d.kind = d.record.kind;
    d.helpContext = helpContext ? helpContext : d.record.helpContext;
    d.helpCommand = d.helpContext ? 1 : 0;
    // The record's file is loaded only if the record has a context of its own; the caller's
    // context alone does not fetch it.
    if (d.record.helpContext) {
        LoadTableString(d.module, d.record.helpFileId, 511, d.helpFile);
        CString window;
        if (LoadTableString(d.module, d.record.helpWindowId, 511, window) && !window.IsEmpty()) {
            d.helpFile += ">";
            d.helpFile += window;
        }
    }
    // The caller's file replaces the whole string, including a window part added after the file
    // name.
    if (!helpFile.IsEmpty())
        d.helpFile = helpFile;
    d.title = LoadTitle();

    QxButtonRow row;
    const QxButtonRow* usedRow = nullptr;
    if (buttonSet == -1) {
        CString caption;
        LoadChainString(caption, kIdsConfirmButton);
        SplitCaption(caption, d.buttons[0]);
        d.buttonCount = 1;
        d.defaultButton = 1;
    } else {
        // Unknown sets fall back to the first, so the 8 passed by ShowMessageCodeEx becomes 1.
        if (buttonSet < 1 || buttonSet > 3)
            buttonSet = 1;
        if (LoadButtonRow(d.module, d.record.buttonTableId, buttonSet, row)) {
            usedRow = &row;
            for (WORD id : row.captionIds) {
                CString caption;
                // Stopping at the first missing caption keeps captionIds and buttons side by side,
                // with no gap in the numbering.
                if (!LoadTableString(d.module, id, 31, caption) || caption.IsEmpty())
                    break;
                d.captionIds[d.buttonCount] = id;
                SplitCaption(caption, d.buttons[d.buttonCount++]);
            }
            d.defaultButton = row.defaultButton;
        }
    }
    // Help comes after the table's buttons, so their numbers stay the same.
    if (d.helpCommand) {
        CString caption;
        LoadChainString(caption, kIdsHelpButton);
        d.buttons[d.buttonCount].caption = caption;
        d.buttons[d.buttonCount].key = "H";
        ++d.buttonCount;
    }

    // Checked only now, because BusyAnswer needs the module, the record and the button row loaded
    // above.
    if (g_busy)
        return BusyAnswer(d, usedRow, buttonSet == -1);

    struct BusyScope {
        BusyScope() { g_busy = true; }
        // Runs on every way out, exceptions too; a flag left set would make later boxes answer
        // without being shown.
        ~BusyScope() { g_busy = false; }
    } busy;
    // No parent: the box is owned by the window the user works in (a dialog
    // over the main window, a modeless one too), so that closing it hands
    // the activation back there.
    CFwWnd* parent = nullptr;
    if (d.record.kind == 5) {
        CQxNoticeDialog notice(&d, parent);
        notice.DoModal();
        return -1;
    }
    if (code == kInformationCode)
        d.kind = 4;
    // Comes last, so a question overrides the information kind.
    if (question)
        d.kind = 6;
    CQxMessageDialog box(&d, parent);
    if (box.DoModal() == -1)
        return -1;
    int b = box.m_nChosen;
    if (b < 1)
        return -1;
    if (buttonSet == -1)
        return 1;
    if (!d.record.buttonTableId || b > d.buttonCount)
        return 0;
    // Maps back through the ids stored in button order, so choice 2 uses captionIds[1].
    return MapButtonResult(d.module, d.captionIds[b - 1]);
}

}  // namespace

int QxMessageBox(DWORD code, std::span<const QxMessageInsert> inserts, int buttonSet, int reserved,
                 DWORD helpContext, const CString& helpFile, BOOL question) {
    try {
        return RunBox(code, inserts, buttonSet, reserved, helpContext, helpFile, question);
    } catch (const std::bad_alloc&) {
    } catch (CFwException* e) {
        // Framework exceptions arrive as pointers, and the catcher has to dispose of them.
        e->Delete();
    }
    ::MessageBeep(0);
    return -1;
}

// The main frame's hold counter belongs to the frame; these callers hold it
// once it exists.
int ShowMessageCode(DWORD code, std::span<const QxMessageInsert> inserts, int buttonSet, int reserved) {
    return QxMessageBox(code, inserts, buttonSet, reserved);
}

int ShowErrorCode(DWORD code, std::span<const QxMessageInsert> inserts, int buttonSet, int reserved) {
    return QxMessageBox(code, inserts, buttonSet, reserved);
}

int AskMessageCode(DWORD code, std::span<const QxMessageInsert> inserts, int buttonSet, int reserved) {
    return QxMessageBox(code, inserts, buttonSet, reserved);
}

int AskQuestionCode(DWORD code, std::span<const QxMessageInsert> inserts, int buttonSet, int reserved) {
    return QxMessageBox(code, inserts, buttonSet, reserved, 0, CString(), TRUE);
}

int ShowMessageCodeEx(DWORD code, std::span<const QxMessageInsert> inserts, int value) {
    return QxMessageBox(code, inserts, 8, value);
}

int ShowMessageCodeSimple(DWORD code, std::span<const QxMessageInsert> inserts) {
    return QxMessageBox(code, inserts, 1, 1);
}

int ShowFixedMessageCode() { return ShowMessageCode(kFixedMessageCode, {}, 1, 1); }

DWORD SetPendingErrorCode(DWORD code) {
    g_pendingError = code;
    // Handed back so that a caller can store and return the code in one statement.
    return code;
}

void ShowPendingErrorCode() {
    // Zero means no error is waiting, and no box appears.
    if (g_pendingError)
        ShowErrorCode(g_pendingError, {}, 1, 1);
    g_pendingError = 0;
}

void MessageBeepOk() { ::MessageBeep(MB_OK); }

bool IsMessageBoxBusy() { return g_busy; }

void SetMessageBoxObserver(QxMessageBoxObserver observer) { g_observer = observer; }
QxMessageBoxObserver GetMessageBoxObserver() { return g_observer; }

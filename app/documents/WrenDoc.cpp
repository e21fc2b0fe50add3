/*
 * Passes the document's close and save commands on to the main frame and starts the engine session
 * when a document is created or opened. A command id is translated by DocumentCommandForMode for
 * the frame's current mode and sent to the frame as WM_COMMAND; a result of 0 drops it.
 */
#include "app/documents/WrenDoc.h"

#include "app/frame/MainFrame.h"
#include "services/panes/CardSessionLink.h"
#include "services/panes/ScreenManager.h"
#include "commands/CommandIds.h"

FW_IMPLEMENT_DYNCREATE(CWrenDoc, CFwDocument)

FW_BEGIN_MESSAGE_MAP(CWrenDoc, CFwDocument)
    FW_ON_COMMAND_RANGE(CWrenDoc::kCmdClose, CWrenDoc::kCmdSaveAs, OnFileCommand)
FW_END_MESSAGE_MAP()

UINT DocumentCommandForMode(UINT command, int mode) {
    const bool card = mode == kModeFront || mode == kModeBack;
    const bool address = mode == kModeAddressBook;
    switch (command) {
    // Close has a counterpart in the card modes only; in the address book mode it gives 0 and
    // nothing is sent.
    case CWrenDoc::kCmdClose: return card ? static_cast<UINT>(ID_閉じる) : 0u;
    case CWrenDoc::kCmdSave: return card ? static_cast<UINT>(ID_はがき上書き保存) : address ? static_cast<UINT>(ID_住所録上書き保存) : 0u;
    case CWrenDoc::kCmdSaveAs: return card ? static_cast<UINT>(ID_はがき名前を付けて保存) : address ? static_cast<UINT>(ID_住所録名前を付けて保存) : 0u;
    default: return 0;
    }
}

CWrenDoc::CWrenDoc() = default;

BOOL CWrenDoc::OnNewDocument() {
    if (!CFwDocument::OnNewDocument())
        return FALSE;
    // Linked only once the base class has succeeded, so a failed creation leaves the engine
    // session as it was.
    LinkEngineSession();
    return TRUE;
}

BOOL CWrenDoc::OnOpenDocument(const char* path) {
    if (!CFwDocument::OnOpenDocument(path))
        return FALSE;
    LinkEngineSession();
    return TRUE;
}

void CWrenDoc::LinkEngineSession() {
    CScreenManager* table = GetScreenManager();
    // The cast gives null both for a missing pane and for one without the link interface; either
    // way the session is skipped.
    auto* link = table ? dynamic_cast<CCardSessionLink*>(table->GetPane(CScreenManager::kCardPane)) : nullptr;
    if (!link)
        return;
    // The command status offers no COM interface yet: the engine takes null.
    link->EstablishEngineSession(nullptr);
}

void CWrenDoc::OnFileCommand(UINT id) {
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    if (UINT command = DocumentCommandForMode(id, frame->GetMode()))
        frame->SendMessage(WM_COMMAND, command, 0);
}

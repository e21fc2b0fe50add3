#include "app/documents/WrenDoc.h"

#include "app/frame/MainFrame.h"
#include "app/frame/ScreenManager.h"

FW_IMPLEMENT_DYNCREATE(CWrenDoc, CFwDocument)

FW_BEGIN_MESSAGE_MAP(CWrenDoc, CFwDocument)
    FW_ON_COMMAND_RANGE(CWrenDoc::kCmdClose, CWrenDoc::kCmdSaveAs, OnFileCommand)
FW_END_MESSAGE_MAP()

UINT DocumentCommandForMode(UINT command, int mode) {
    const bool card = mode == kModeFront || mode == kModeBack;
    const bool address = mode == kModeAddressBook;
    switch (command) {
    case CWrenDoc::kCmdClose: return card ? 32896u : 0u;
    case CWrenDoc::kCmdSave: return card ? 32772u : address ? 32777u : 0u;
    case CWrenDoc::kCmdSaveAs: return card ? 32773u : address ? 32778u : 0u;
    default: return 0;
    }
}

CWrenDoc::CWrenDoc() = default;

BOOL CWrenDoc::OnNewDocument() {
    if (!CFwDocument::OnNewDocument())
        return FALSE;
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

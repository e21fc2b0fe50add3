#pragma once
// CWrenDoc: the one document class of both templates. It holds no data of
// its own (address books and cards have their own stores); a new or opened
// document links the card's layout-engine document with the command status,
// and the file commands go to the main frame's commands of the mode.
#include <windows.h>

#include "framework/FwDocument.h"

// The main frame command a document command stands for in a screen mode;
// 0 when the mode has none.
UINT DocumentCommandForMode(UINT command, int mode);

class CWrenDoc : public CFwDocument {
    FW_DECLARE_DYNCREATE(CWrenDoc)
public:
    static constexpr UINT kCmdClose = 57602;
    static constexpr UINT kCmdSave = 57603;
    static constexpr UINT kCmdSaveAs = 57604;

    CWrenDoc();
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* path) override;

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnFileCommand(UINT id);
    // Skipped while the card window's side view does not exist.
    void LinkEngineSession();
};

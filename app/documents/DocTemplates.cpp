/*
 * Registers the document templates in a fixed order, list window first, and opens files through a
 * function pointer set from outside. The order matters: after a successful open the document is
 * looked up in template 0, so the list template has to be added before the card template.
 */
#include "app/documents/DocTemplates.h"

#include <memory>
#include <new>

#include "app/documents/AddressListView.h"
#include "app/documents/ChildFrame.h"
#include "app/documents/DummyView.h"
#include "app/documents/SpltRowFrame.h"
#include "app/documents/WrenDoc.h"
#include "framework/FwDocTemplate.h"
#include "framework/FwWinApp.h"

namespace {
DroppedFileOpener g_opener = nullptr;

bool AddTemplate(CFwWinApp& app, UINT id, const CFwRuntimeClass* frame, const CFwRuntimeClass* view) {
    std::unique_ptr<CFwMdiDocTemplate> docTemplate;
    try {
        docTemplate = std::make_unique<CFwMdiDocTemplate>(id, FW_RUNTIME_CLASS(CWrenDoc), frame, view);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (docTemplate->m_hMenuShared && ::IsMenu(docTemplate->m_hMenuShared))
        ::DestroyMenu(docTemplate->m_hMenuShared);
    // Cleared after the destroy so that the template keeps no handle to a dead menu.
    docTemplate->m_hMenuShared = nullptr;
    app.AddDocTemplate(docTemplate.release());
    return true;
}
}  // namespace

bool AddProgramDocTemplates(CFwWinApp& app) {
    return AddTemplate(app, kListTemplateId, FW_RUNTIME_CLASS(CChildFrame), FW_RUNTIME_CLASS(CAddressListView)) &&
           AddTemplate(app, kCardTemplateId, FW_RUNTIME_CLASS(CSpltRowFrame), FW_RUNTIME_CLASS(CDummyView));
}

void SetDroppedFileOpener(DroppedFileOpener opener) { g_opener = opener; }

CFwDocument* OpenProgramDocumentFile(CFwWinApp& app, const char* path) {
    // The opener's result is tested before the lookup, so a failed open gives null even when a
    // list document already exists.
    if (!path || !g_opener || g_opener(path, true) <= 0)
        return nullptr;
    CFwDocTemplate* list = app.GetTemplateAt(0);
    return list && list->GetDocumentCount() > 0 ? list->GetDocumentAt(0) : nullptr;
}

/*
 * Creates a document from its runtime class, then a frame that learns of it through a creation
 * context, then fills the document and runs the frame's first update. The base class keeps the
 * resources loaded for its id and the link from document to template; the MDI class adds a list of
 * open documents. That list does not own them: a destroyed document takes itself off through
 * RemoveDocument.
 */
#include "framework/FwDocTemplate.h"

#include <algorithm>

#include "framework/FwDocument.h"
#include "framework/FwFrameWnd.h"
#include "framework/FwState.h"

FW_IMPLEMENT_DYNAMIC(CFwDocTemplate, CFwCmdTarget)
FW_IMPLEMENT_DYNAMIC(CFwMdiDocTemplate, CFwDocTemplate)

CFwDocTemplate::CFwDocTemplate(UINT resId, const CFwRuntimeClass* docClass, const CFwRuntimeClass* frameClass,
                               const CFwRuntimeClass* viewClass)
    : m_nIDResource(resId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {
    // The resource id must be set by now. Called from a constructor, this runs the version of this
    // class, not a derived override.
    LoadTemplate();
}

CFwDocTemplate::~CFwDocTemplate() {
    // The handle may be stale by now; IsMenu avoids destroying the menu a second time.
    if (m_hMenuShared && ::IsMenu(m_hMenuShared)) {
        ::DestroyMenu(m_hMenuShared);
    }
    if (m_hAccelTable) {
        ::DestroyAcceleratorTable(m_hAccelTable);
    }
}

void CFwDocTemplate::LoadTemplate() {
    m_strDocStrings = FwLoadFrameString(m_nIDResource);
    LPCSTR name = MAKEINTRESOURCEA(m_nIDResource);
    // Handles already held are kept, so a second call rereads the string without loading another
    // menu or table over them.
    if (!m_hMenuShared) {
        if (HINSTANCE inst = FwFindResourceInstance(name, MAKEINTRESOURCEA(4) /* RT_MENU */)) {
            m_hMenuShared = ::LoadMenuA(inst, name);
        }
    }
    if (!m_hAccelTable) {
        if (HINSTANCE inst = FwFindResourceInstance(name, MAKEINTRESOURCEA(9) /* RT_ACCELERATOR */)) {
            m_hAccelTable = ::LoadAcceleratorsA(inst, name);
        }
    }
}

// Skips index separators, then takes the text up to the next one or the end. With
// "Main\nDoc\nFile" and docName (1), start becomes 5 and end 8, giving "Doc". A missing part and
// an empty one both give FALSE and empty text.
BOOL CFwDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
    int start = 0;
    for (int i = 0; i < static_cast<int>(index); ++i) {
        int nl = m_strDocStrings.Find('\n', start);
        if (nl < 0) {
            text = CString();
            return FALSE;
        }
        start = nl + 1;
    }
    int end = m_strDocStrings.Find('\n', start);
    text = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !text.IsEmpty();
}

HMENU CFwDocTemplate::GetSharedMenu() const {
    // The program may destroy the template's menu right after start.
    return m_hMenuShared && ::IsMenu(m_hMenuShared) ? m_hMenuShared : nullptr;
}

void CFwDocTemplate::AddDocument(CFwDocument* doc) {
    doc->m_pDocTemplate = this;
}

void CFwDocTemplate::RemoveDocument(CFwDocument* doc) {
    // The document may have been added to another template since; that newer link must stay.
    if (doc->m_pDocTemplate == this) {
        doc->m_pDocTemplate = nullptr;
    }
}

CFwDocument* CFwDocTemplate::CreateNewDocument() {
    if (!m_pDocClass) {
        return nullptr;
    }
    CFwObject* object = m_pDocClass->CreateObject();
    if (!object) {
        return nullptr;
    }
    // The class is chosen at run time, so the cast below is valid only after this check.
    if (!object->IsKindOf(FW_RUNTIME_CLASS(CFwDocument))) {
        delete object;
        return nullptr;
    }
    auto* doc = static_cast<CFwDocument*>(object);
    AddDocument(doc);
    return doc;
}

CFwFrameWnd* CFwDocTemplate::CreateNewFrame(CFwDocument* doc, CFwFrameWnd* other) {
    if (!m_pFrameClass) {
        return nullptr;
    }
    CFwCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CFwObject* object = m_pFrameClass->CreateObject();
    if (!object) {
        return nullptr;
    }
    if (!object->IsKindOf(FW_RUNTIME_CLASS(CFwFrameWnd))) {
        delete object;
        return nullptr;
    }
    auto* frame = static_cast<CFwFrameWnd*>(object);
    // A failed load has deleted the frame already.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        return nullptr;
    }
    return frame;
}

void CFwDocTemplate::InitialUpdateFrame(CFwFrameWnd* frame, CFwDocument* doc, BOOL makeVisible) {
    if (frame) {
        frame->InitialUpdateFrame(doc, makeVisible);
    }
}

BOOL CFwDocTemplate::SaveAllModified() {
    for (int i = 0; i < GetDocumentCount(); ++i) {
        if (!GetDocumentAt(i)->SaveModified()) {
            return FALSE;
        }
    }
    return TRUE;
}

void CFwDocTemplate::CloseAllDocuments(BOOL) {
    // Closing can delete a document, whose destructor calls RemoveDocument and shifts the later
    // indices. Walking the live list would then skip documents, so the pointers are gathered
    // first.
    std::vector<CFwDocument*> docs;
    for (int i = 0; i < GetDocumentCount(); ++i) {
        docs.push_back(GetDocumentAt(i));
    }
    for (CFwDocument* doc : docs) {
        doc->OnCloseDocument();
    }
}

// ---------------------------------------------------------------------------

CFwMdiDocTemplate::~CFwMdiDocTemplate() {
    // Documents can outlive the template; without this their destructors would call RemoveDocument
    // on a destroyed object.
    for (CFwDocument* doc : m_docs) {
        doc->m_pDocTemplate = nullptr;
    }
}

CFwDocument* CFwMdiDocTemplate::GetDocumentAt(int index) const {
    return index >= 0 && index < GetDocumentCount() ? m_docs[static_cast<size_t>(index)] : nullptr;
}

void CFwMdiDocTemplate::AddDocument(CFwDocument* doc) {
    CFwDocTemplate::AddDocument(doc);
    if (std::find(m_docs.begin(), m_docs.end(), doc) == m_docs.end()) {
        m_docs.push_back(doc);
    }
}

void CFwMdiDocTemplate::RemoveDocument(CFwDocument* doc) {
    m_docs.erase(std::remove(m_docs.begin(), m_docs.end(), doc), m_docs.end());
    CFwDocTemplate::RemoveDocument(doc);
}

CFwDocument* CFwMdiDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible) {
    CFwDocument* doc = CreateNewDocument();
    if (!doc) {
        return nullptr;
    }
    // With auto-delete on, losing its last view would make the document delete itself through
    // OnCloseDocument, and the delete below would be a second one.
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;  // a failing frame must not take the document with it
    CFwFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        delete doc;
        return nullptr;
    }
    if (!path) {
        CString name;
        GetDocString(name, docName);
        CString title;
        // Counted per template: a docName of "Doc" gives "Doc1", then "Doc2". A number is used up
        // even when OnNewDocument then fails.
        title.Format("%s%u", name.IsEmpty() ? "Untitled" : name.GetString(), ++m_nUntitledCount);
        doc->SetTitle(title);
        if (!doc->OnNewDocument()) {
            // Auto-delete is back in force, so if this removes the last view the document may
            // delete itself; doc must not be used afterwards.
            frame->DestroyWindow();
            return nullptr;
        }
    } else {
        if (!doc->OnOpenDocument(path)) {
            frame->DestroyWindow();
            return nullptr;
        }
        doc->SetPathName(path);
    }
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

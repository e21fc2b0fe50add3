#pragma once
// Document templates: which document, frame and view classes make up one
// kind of window, and the documents open in it. Two templates may share one
// document class; each keeps its own documents.
#include <vector>
#include <windows.h>

#include "framework/FwCmdTarget.h"
#include "framework/String.h"

class CFwDocument;
class CFwFrameWnd;
struct CFwRuntimeClass;

class CFwDocTemplate : public CFwCmdTarget {
    FW_DECLARE_DYNAMIC(CFwDocTemplate)
public:
    // Parts of the document string (separated by '\n').
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CFwDocTemplate(UINT resId, const CFwRuntimeClass* docClass, const CFwRuntimeClass* frameClass,
                   const CFwRuntimeClass* viewClass);
    ~CFwDocTemplate() override;

    // Loads the document string, shared menu and accelerators of the resource id.
    virtual void LoadTemplate();
    BOOL GetDocString(CString& text, DocStringIndex index) const;

    virtual int GetDocumentCount() const = 0;
    virtual CFwDocument* GetDocumentAt(int index) const = 0;
    virtual void AddDocument(CFwDocument* doc);
    virtual void RemoveDocument(CFwDocument* doc);

    virtual CFwDocument* CreateNewDocument();
    // A frame of this template for doc (doc may come from another template):
    // created from the frame class and loaded with this template's resource
    // id and a context. Null on failure.
    virtual CFwFrameWnd* CreateNewFrame(CFwDocument* doc, CFwFrameWnd* other);
    CFwFrameWnd* CreateFrameForDocument(CFwDocument* doc, CFwFrameWnd* other) { return CreateNewFrame(doc, other); }
    virtual void InitialUpdateFrame(CFwFrameWnd* frame, CFwDocument* doc, BOOL makeVisible = TRUE);
    void RunInitialUpdate(CFwFrameWnd* frame, CFwDocument* doc, BOOL makeVisible = TRUE) {
        InitialUpdateFrame(frame, doc, makeVisible);
    }
    // Null path: a new document.
    virtual CFwDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) = 0;

    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);

    // The shared menu, or null when none was loaded or it was destroyed since.
    HMENU GetSharedMenu() const;
    HACCEL GetSharedAccelerators() const { return m_hAccelTable; }

    UINT m_nIDResource;
    const CFwRuntimeClass* m_pDocClass;
    const CFwRuntimeClass* m_pFrameClass;
    const CFwRuntimeClass* m_pViewClass;
    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;
    CString m_strDocStrings;
    UINT m_nUntitledCount = 0;
};

class CFwMdiDocTemplate : public CFwDocTemplate {
    FW_DECLARE_DYNAMIC(CFwMdiDocTemplate)
public:
    using CFwDocTemplate::CFwDocTemplate;
    ~CFwMdiDocTemplate() override;

    int GetDocumentCount() const override { return static_cast<int>(m_docs.size()); }
    CFwDocument* GetDocumentAt(int index) const override;
    void AddDocument(CFwDocument* doc) override;
    void RemoveDocument(CFwDocument* doc) override;
    CFwDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) override;

private:
    std::vector<CFwDocument*> m_docs;
};

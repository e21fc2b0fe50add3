#pragma once
// CFwDocument: the data behind one or more views. Views register with it;
// it routes commands after its views and before its template.
#include <vector>

#include "framework/FwCmdTarget.h"
#include "framework/String.h"

class CFwDocTemplate;
class CFwFrameWnd;
class CFwView;

class CFwDocument : public CFwCmdTarget {
    FW_DECLARE_DYNCREATE(CFwDocument)
public:
    CFwDocument();
    ~CFwDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* title);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const char* path);
    CFwDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    // Base: clear the contents and the modified flag. Opening reads no
    // file here: the program opens its files itself.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char* path);
    virtual void DeleteContents();
    // Destroys the frames of every view, then the document when auto-delete.
    virtual void OnCloseDocument();
    // Base: nothing to save unless modified; modified documents ask nobody
    // here and answer TRUE (the program's documents ask their own questions).
    virtual BOOL SaveModified();
    // Another frame shows this document: the frame may close without asking.
    virtual BOOL CanCloseFrame(CFwFrameWnd* frame);
    // Number of distinct frames that show this document.
    int CountFramesOf() const;

    void AddView(CFwView* view);
    void RemoveView(CFwView* view);
    int GetViewCount() const { return static_cast<int>(m_views.size()); }
    CFwView* GetViewAt(int index) const;
    // OnUpdate of every view but sender.
    void UpdateAllViews(CFwView* sender, LPARAM hint = 0, CFwObject* data = nullptr);
    // A view came or went; the last one leaving closes an auto-delete document.
    virtual void OnChangedViewList();

    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;

    BOOL m_bAutoDelete = TRUE;
    CFwDocTemplate* m_pDocTemplate = nullptr;

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    BOOL m_bClosing = FALSE;
    std::vector<CFwView*> m_views;
};

/*
 * Holds the data side of a window and the list of views showing it. Views join and leave through
 * AddView and RemoveView, and an auto-deleting document closes when the last one leaves. Closing
 * destroys the frames around the views, empties the document and may delete it, so callers must
 * not rely on the object afterwards. Commands not handled here go on to the template.
 */
#include "framework/FwDocument.h"

#include <algorithm>

#include "framework/FwDocTemplate.h"
#include "framework/FwFrameWnd.h"
#include "framework/FwView.h"

FW_IMPLEMENT_DYNCREATE(CFwDocument, CFwCmdTarget)

CFwDocument::CFwDocument() = default;

CFwDocument::~CFwDocument() {
    // Views may still exist; they must not keep a pointer to the destroyed document.
    for (CFwView* view : m_views) {
        view->m_pDocument = nullptr;
    }
    if (m_pDocTemplate) {
        m_pDocTemplate->RemoveDocument(this);
    }
}

void CFwDocument::SetTitle(const char* title) {
    m_strTitle = title;
    for (CFwView* view : m_views) {
        if (CFwFrameWnd* frame = view->GetParentFrameWnd()) {
            // Only marks the frames; the caption is not redrawn here.
            frame->m_nIdleFlags |= FW_IDLE_TITLE;
        }
    }
}

void CFwDocument::SetPathName(const char* path) {
    m_strPathName = path;
    CString name = m_strPathName;
    // Finds the last separator: in "C:\dir\a.txt" it is at index 6, so the title is "a.txt".
    // Without one, -1 + 1 takes the whole string.
    int slash = -1;
    for (int i = 0; i < name.GetLength(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (::IsDBCSLeadByte(c) && i + 1 < name.GetLength()) {
            ++i;  // a trail byte may look like a separator
        } else if (c == '\\' || c == '/') {
            slash = i;
        }
    }
    SetTitle(name.Mid(slash + 1));
}

BOOL CFwDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName = CString();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CFwDocument::OnOpenDocument(const char*) {
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CFwDocument::DeleteContents() {}

BOOL CFwDocument::SaveModified() {
    return TRUE;
}

// Counts distinct frames, so two views in one frame count once and views without a frame not at
// all.
int CFwDocument::CountFramesOf() const {
    std::vector<CFwFrameWnd*> frames;
    for (CFwView* view : m_views) {
        CFwFrameWnd* frame = view->GetParentFrameWnd();
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) {
            frames.push_back(frame);
        }
    }
    return static_cast<int>(frames.size());
}

// Asks to save only when this is the last frame, since otherwise the document stays open in
// another.
BOOL CFwDocument::CanCloseFrame(CFwFrameWnd*) {
    return CountFramesOf() > 1 || SaveModified();
}

void CFwDocument::OnCloseDocument() {
    if (m_bClosing) {
        return;
    }
    // Destroying the frames can remove views and lead back here through OnChangedViewList; the
    // flag stops a second close and an early delete.
    m_bClosing = TRUE;
    // Gathered first because destroying a frame can change m_views during the walk.
    std::vector<CFwFrameWnd*> frames;
    for (CFwView* view : m_views) {
        CFwFrameWnd* frame = view->GetParentFrameWnd();
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) {
            frames.push_back(frame);
        }
    }
    for (CFwFrameWnd* frame : frames) {
        frame->DestroyWindow();
    }
    DeleteContents();
    m_bClosing = FALSE;
    if (m_bAutoDelete) {
        delete this;
    }
}

void CFwDocument::AddView(CFwView* view) {
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) {
        m_views.push_back(view);
        view->m_pDocument = this;
        OnChangedViewList();
    }
}

void CFwDocument::RemoveView(CFwView* view) {
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end()) {
        return;
    }
    m_views.erase(it);
    // Cleared before the notification, which may delete this document; nothing may touch members
    // after it.
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

CFwView* CFwDocument::GetViewAt(int index) const {
    return index >= 0 && index < GetViewCount() ? m_views[static_cast<size_t>(index)] : nullptr;
}

void CFwDocument::UpdateAllViews(CFwView* sender, LPARAM hint, CFwObject* data) {
    // A copy, so an OnUpdate that adds or removes views does not disturb the loop.
    std::vector<CFwView*> views = m_views;
    for (CFwView* view : views) {
        if (view != sender) {
            view->OnUpdate(sender, hint, data);
        }
    }
}

void CFwDocument::OnChangedViewList() {
    if (m_views.empty() && m_bAutoDelete && !m_bClosing) {
        OnCloseDocument();
    }
}

BOOL CFwDocument::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) {
    if (CFwCmdTarget::OnCmdMsg(id, code, extra, info)) {
        return TRUE;
    }
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(id, code, extra, info);
}

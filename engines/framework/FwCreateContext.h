#pragma once
// What a frame needs to build its client: the view class to create, the
// document it shows, the template that asked and the frame being built.
struct CFwRuntimeClass;
class CFwDocument;
class CFwDocTemplate;
class CFwView;
class CFwFrameWnd;

struct CFwCreateContext {
    const CFwRuntimeClass* m_pNewViewClass = nullptr;
    CFwDocument* m_pCurrentDoc = nullptr;
    CFwDocTemplate* m_pNewDocTemplate = nullptr;
    CFwView* m_pLastView = nullptr;
    CFwFrameWnd* m_pCurrentFrame = nullptr;
};

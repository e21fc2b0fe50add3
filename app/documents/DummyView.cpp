#include "app/documents/DummyView.h"

#include "services/panes/ScreenManager.h"

FW_IMPLEMENT_DYNCREATE(CDummyView, CFwFormView)

CDummyView::CDummyView() : CFwFormView(kTemplateId) {}

CDummyView::~CDummyView() {
    // A column may still name this placeholder.
    if (CScreenManager* table = GetScreenManager())
        table->ForgetWindow(this);
}

#pragma once
// CDummyView: the empty placeholder in a splitter column until a pane is
// swapped in (form view on the empty dialog template 110).
#include "framework/FwFormView.h"

class CDummyView : public CFwFormView {
    FW_DECLARE_DYNCREATE(CDummyView)
public:
    static constexpr UINT kTemplateId = 110;
    CDummyView();
    ~CDummyView() override;
};

#pragma once
// CSplt3wayInnerWnd: the inner splitter of the three-way frame (two rows in
// the right column of the outer one).
#include "framework/FwSplitterWnd.h"

class CSplt3wayInnerWnd : public CFwSplitterWnd {
public:
    CFwWnd* GetActivePane(int* row = nullptr, int* col = nullptr) override;
};

#pragma once
// CQNBitmapListAccessible: the bitmap list's pictures for accessibility
// clients, named "ビットマップ" and their number.
#include "controls/list/GridListAccessible.h"

class CQNBitmapList;

class CQNBitmapListAccessible : public CQxGridListAccessible {
public:
    explicit CQNBitmapListAccessible(CQNBitmapList& list) : m_list(list) {}

protected:
    CQxListEngineBase& Engine() const override;
    HRESULT ChildName(long child, BSTR* name) const override;
    void DoDefaultAction() override;
    void TakeCurrent(long child) override;

private:
    CQNBitmapList& m_list;
};

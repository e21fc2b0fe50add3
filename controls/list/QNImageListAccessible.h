#pragma once
// CQNImageListAccessible: the image list's thumbnails for accessibility
// clients, named by their caption or "画像" and their number.
#include "controls/list/GridListAccessible.h"

class CQNImageList;

class CQNImageListAccessible : public CQxGridListAccessible {
public:
    explicit CQNImageListAccessible(CQNImageList& list) : m_list(list) {}

protected:
    CQxListEngineBase& Engine() const override;
    long CurrentChild() const override;
    HRESULT ChildName(long child, BSTR* name) const override;
    void DoDefaultAction() override;
    void TakeCurrent(long child) override;

private:
    CQNImageList& m_list;
};

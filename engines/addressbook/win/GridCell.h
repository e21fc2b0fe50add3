#pragma once
// The cell object the list's events carry: answers, by number, 1 item id,
// 2 kind, 3 role, 22 record id, 23 display position and 24 the shown text,
// either as the one argument of a call or as the member's number.
#include <windows.h>
#include <oaidl.h>

#include <string>

namespace qn::adl {

class Book;

class GridCell final : public IDispatch {
public:
    // A new object with one reference, or null.
    static GridCell* Make(Book& book, int rid, int item);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override;

private:
    GridCell() = default;
    ~GridCell() = default;

    LONG references_ = 1;
    int item_ = 0, kind_ = 0, role_ = 0, rid_ = 0, position_ = 0;
    std::u16string text_;
};

// The text a cell shows (dates as YYYY/MM/DD, send/receive marks, "" for none).
std::u16string ShownCellText(Book& book, int rid, int item);

}  // namespace qn::adl

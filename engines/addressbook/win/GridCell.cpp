/*
 * Takes a snapshot of one cell and answers its values by number through IDispatch. Make copies the
 * numbers and the text out of the book, so Invoke never goes back to it and its answers stay the
 * same when the record changes later. The caller of Make owns the first reference, and the last
 * Release deletes the object.
 */
#include "addressbook/win/GridCell.h"

#include <new>

#include "addressbook/core/Book.h"
#include "addressbook/core/CellText.h"
#include "addressbook/core/ValueText.h"

namespace qn::adl {

std::u16string ShownCellText(Book& book, int rid, int item)
{
    const ItemDef* def = book.items().find(item);
    if (!def) return {};
    // Stored text wins over the item's value. Without a record or stored text, readItem decides,
    // and its failure gives an empty string.
    if (const Record* r = book.records().find(rid)) {
        if (const std::u16string* stored = StoredCellText(*def, *r)) return *stored;
    }
    Value v;
    if (!book.readItem(rid, item, v)) return {};
    return ShownText(v);
}

GridCell* GridCell::Make(Book& book, int rid, int item)
{
    auto* cell = new (std::nothrow) GridCell();
    if (!cell) return nullptr;
    cell->item_ = item;
    cell->rid_ = rid;
    // For an item id the book doesn't define, kind and role stay 0.
    if (const ItemDef* def = book.items().find(item)) {
        cell->kind_ = static_cast<int>(def->kind);
        cell->role_ = def->role;
    }
    cell->position_ = book.positionOf(rid);
    cell->text_ = ShownCellText(book, rid, item);
    return cell;
}

HRESULT GridCell::QueryInterface(REFIID iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IDispatch) return E_NOINTERFACE;
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

ULONG GridCell::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG GridCell::Release()
{
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT GridCell::GetTypeInfoCount(UINT* count)
{
    if (count) *count = 0;
    return S_OK;
}

HRESULT GridCell::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT GridCell::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return DISP_E_UNKNOWNNAME; }

HRESULT GridCell::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*)
{
    // A single argument replaces the member number: id 0 with argument 22 answers the record id,
    // as does id 22 without arguments. With two or more arguments the id counts.
    long what = id;
    if (params && params->cArgs == 1) {
        VARIANT n;
        VariantInit(&n);
        if (FAILED(VariantChangeType(&n, &params->rgvarg[0], 0, VT_I4))) return DISP_E_TYPEMISMATCH;
        what = n.lVal;
    }
    if (!result) return S_OK;
    VariantInit(result);
    result->vt = VT_I4;
    switch (what) {
    case 1: result->lVal = item_; break;
    case 2: result->lVal = kind_; break;
    case 3: result->lVal = role_; break;
    case 22: result->lVal = rid_; break;
    case 23: result->lVal = position_; break;
    case 24:
        result->vt = VT_BSTR;
        // The length is passed explicitly, so the text is copied whole even with a null character
        // inside; the caller frees the string.
        result->bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text_.data()),
                                            static_cast<UINT>(text_.size()));
        break;
    default: result->vt = VT_EMPTY; return DISP_E_MEMBERNOTFOUND;
    }
    return S_OK;
}

}  // namespace qn::adl

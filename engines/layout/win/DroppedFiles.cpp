/*
 * Serves a list of file paths to automation callers and builds such a list from a shell drop.
 * PathsOfDrop copies the paths out of the drop handle, and a DroppedFiles made from them answers
 * Count and Item from its own copy, so it does not need the handle any more.
 */
#include "layout/win/DroppedFiles.h"

#include <shellapi.h>

namespace qn::pcx {
namespace {

constexpr DISPID kCount = 1;

}  // namespace

DroppedFiles::DroppedFiles(std::vector<std::wstring> paths) : paths_(std::move(paths)) {}

HRESULT DroppedFiles::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (!names || !ids || count != 1)
        return E_INVALIDARG;
    // Item shares the default member's id, so a caller may index the object directly or name Item.
    if (lstrcmpiW(names[0], L"Item") == 0)
        ids[0] = DISPID_VALUE;
    else if (lstrcmpiW(names[0], L"Count") == 0)
        ids[0] = kCount;
    else
        return ids[0] = DISPID_UNKNOWN, DISP_E_UNKNOWNNAME;
    return S_OK;
}

HRESULT DroppedFiles::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                             UINT*)
{
    if (!(flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) || !result)
        return DISP_E_MEMBERNOTFOUND;
    VariantInit(result);
    if (id == kCount) {
        result->vt = VT_I4;
        result->lVal = static_cast<LONG>(paths_.size());
        return S_OK;
    }
    if (id != DISPID_VALUE || !params || params->cArgs != 1)
        return DISP_E_BADPARAMCOUNT;
    VARIANT index;
    VariantInit(&index);
    // Converts whatever type the caller passed, so a numeric string or a double works as an index
    // too.
    if (FAILED(VariantChangeType(&index, &params->rgvarg[0], 0, VT_I4)))
        return DISP_E_TYPEMISMATCH;
    // Indexes run from 1: with three files, 3 reads paths_[2], while 0 and 4 give DISP_E_BADINDEX.
    // Testing for less than 1 first keeps a negative index from becoming a huge unsigned one.
    if (index.lVal < 1 || static_cast<std::size_t>(index.lVal) > paths_.size())
        return DISP_E_BADINDEX;
    result->vt = VT_BSTR;
    // The caller owns this string and frees it with the variant.
    result->bstrVal = SysAllocString(paths_[static_cast<std::size_t>(index.lVal) - 1].c_str());
    return result->bstrVal ? S_OK : E_OUTOFMEMORY;
}

std::vector<std::wstring> PathsOfDrop(HDROP drop)
{
    std::vector<std::wstring> paths;
    // The index 0xFFFFFFFF asks for the number of files instead of a path.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        // The reported length leaves out the terminating null, which the copy writes as well; the
        // extra place holds it and the resize below drops it. The handle is not released here.
        std::wstring path(length + 1, L'\0');
        DragQueryFileW(drop, i, path.data(), length + 1);
        path.resize(length);
        paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace qn::pcx

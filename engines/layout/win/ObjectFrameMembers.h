#pragma once
// The members of an object frame's automation object that the object dialogs
// use: its class, type and icon, its link, and conversion. Icon names put
// before "DisplayAsIcon" are kept until it turns the icon on.
#include <windows.h>
#include <oaidl.h>

#include <optional>
#include <string>

#include "layout/core/Document.h"

namespace qn::pcx {

struct PendingIcon {
    std::optional<std::u16string> file;
    std::optional<std::u16string> label;
    std::optional<std::int32_t> index;
};

// The member's id; DISPID_UNKNOWN for another name.
DISPID ObjectMemberId(const wchar_t* name);
bool IsObjectMember(DISPID id);
// Runs the member for object frame `index` of the document.
HRESULT InvokeObjectMember(PCXDOC handle, Document& document, int index, DISPID id, WORD flags,
                           const DISPPARAMS* params, VARIANT* result, PendingIcon& pending);

}  // namespace qn::pcx

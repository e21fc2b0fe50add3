#pragma once
// The file list of a drop on the card view (event 12): an automation object
// whose indexed value (1 to the count) is each file's path, and "Count".
#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

#include "layout/win/AutomationObject.h"

namespace qn::pcx {

class DroppedFiles final : public AutomationObject {
public:
    explicit DroppedFiles(std::vector<std::wstring> paths);

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override;

private:
    ~DroppedFiles() override = default;
    std::vector<std::wstring> paths_;
};

// The paths of a shell drop.
std::vector<std::wstring> PathsOfDrop(HDROP drop);

}  // namespace qn::pcx

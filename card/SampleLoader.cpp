#include "card/SampleLoader.h"

#include "card/CardDocument.h"
#include "layout/Pcx.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {
constexpr std::uint32_t kQuietRefusal = 20;
}  // namespace

int CSampleLoader::LoadSample(bool interactive) {
    PCXDOC active = m_document.GetActiveDoc();
    if (!active)
        return 0;
    PCX_SetLongValue(active, 5, 0);
    CardFileRequest request;
    request.path = m_file;
    request.openMode = -1;
    std::uint32_t code = 0;
    if (!m_document.LoadFromPackage(request, code)) {
        if (code != kQuietRefusal)
            ShowErrorCode(code);
        return 0;
    }
    if (interactive && code >= 10 && code <= 15)
        ShowErrorCode(kLoadedWithNotice);
    return 1;
}

#include "address/ListEditorSetup.h"
#include "services/records/RecordItems.h"

#include "addressbook/Adl.h"
#include "address/EngineValues.h"
#include "ime/core/ImeReading.h"

namespace {

constexpr int kDateMaxLength = 20;  // typed dates may be long ("令和7年12月15日" and the like)

}  // namespace

DWORD ListEditorImeMode(int inputMode)
{
    switch (inputMode) {
    case 0:
    case 2: return qn::ime::kImeModeClosed;
    case 4: return qn::ime::kImeModeHiragana;
    case 5: return qn::ime::kImeModeKatakana;
    case 6: return qn::ime::kImeModeWideLatin;
    case 7: return qn::ime::kImeModeHalfKatakana;
    case 8: return qn::ime::kImeModeLatin;
    default: return 0;
    }
}

ListEditorSetup ReadListEditorSetup(int item)
{
    ListEditorSetup setup;
    CSprData attributes;
    if (item == kItemLastUpdate || ADL_GetMandataCol(2, item, attributes) != 0)
        return setup;
    const int kind = IntOf(attributes, 2);
    const int maxLength = IntOf(attributes, 7);
    switch (kind) {
    case 1:
    case 8:
        setup.editor = ListEditorKind::Text;
        setup.maxLength = maxLength;
        break;
    case 4:
        setup.editor = ListEditorKind::Text;
        setup.maxLength = kDateMaxLength;
        break;
    case 2:
        setup.editor = ListEditorKind::Choice;
        setup.maxLength = maxLength;
        break;
    default: return setup;
    }
    setup.imeMode = ListEditorImeMode(IntOf(attributes, 6));
    setup.twoLines = kind != 4 && IntOf(attributes, 9) == 1;
    return setup;
}

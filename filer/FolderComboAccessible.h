#pragma once
// The folder box as a screen reader sees it: the combo box's own object,
// whose value (of the box and of its text field) is the name of the folder
// shown, which the owner-drawn box does not hold as text.
#include "uilib/accessibility/QxAccessibleBase.h"

namespace filer {

class CFilerFolderCombo;

class CFolderComboAccessible : public CQxAccessibleObject {
public:
    explicit CFolderComboAccessible(const CFilerFolderCombo& combo) : m_combo(combo) { SetForwardAll(true); }

    // Empty, left out, or 0 up to the child count.
    bool IsValidChild(const VARIANT& child) const override;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;

private:
    const CFilerFolderCombo& m_combo;
};

}  // namespace filer

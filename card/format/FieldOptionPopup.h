#pragma once
// CFieldOptionPopup: the small option pane of the item frames dialog for one
// kind of item (name format, line-break character, joining, family name of
// joint names, date or age, date format, or none). It sits over the dialog's
// placeholder and is kept, hidden, while another item is chosen.
#include <functional>

#include "card/DraftDialog.h"
#include "card/LongDialogProfile.h"

using CInsertFieldProfile = CLongDialogProfile<13>;

class CFieldOptionPopup : public CDraftDialog {
public:
    static constexpr int kNameCombo = 8133, kLineBreakCombo = 8134, kJoinBreakCombo = 8136, kJoinCombo = 8143,
                         kJointNameCheck = 8137, kDateRadio = 8140, kAgeRadio = 8141, kDateCombo = 8138,
                         kAgeCombo = 8139, kDateFormatCombo = 8142, kNoOptionLabel = 8144;

    // popup: 1547-1554 (1554, picture data, uses the 1553 pane).
    CFieldOptionPopup(int popup, CInsertFieldProfile& profile, std::function<void()> changed);
    int Popup() const { return m_popup; }
    // The format code and line-break code the controls give.
    void Read(int& format, int& wrapCode) const;
    // Sets the controls from a frame's format and line-break code.
    void Show(int format, int wrapCode);
    // The controls into the profile's values 5-13.
    void Store() const;

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;

private:
    void ShowDateOrAge();
    int Position(int id) const;
    void Select(int id, int position);

    int m_popup;
    CInsertFieldProfile& m_profile;
    std::function<void()> m_changed;
};

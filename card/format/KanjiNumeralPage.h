#pragma once
// The pages of the number conversion dialog: one writing direction's
// automatic-conversion box and a list per item group. A page is a child
// dialog that any tab host can show; it edits its owner's settings.
#include <windows.h>

#include "card/format/FormatPage.h"
#include "card/format/NumberSettings.h"

class INumberSettingsOwner {
public:
    virtual CNumberSettings& WorkingSettings() = 0;
    // A value changed (the owner previews it).
    virtual void SettingsChanged() = 0;
    virtual void OnPageOk() = 0;
    virtual void OnPageCancel() = 0;

protected:
    ~INumberSettingsOwner() = default;
};

class CKanjiNumeralPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2062;
    static constexpr int kAutoBox = 9379;
    // The group lists and their labels, in the order of the item groups
    // (address 1, address 2, company group, remark, contact numbers, postal code).
    static constexpr int kLists[6] = {9384, 9386, 9388, 9389, 9391, 9392};
    static constexpr int kLabels[6] = {9393, 9394, 9395, 9396, 9397, 9398};

    explicit CKanjiNumeralPage(INumberSettingsOwner& owner) : CKanjiNumeralPage(owner, kTemplateId, true) {}
    bool IsVertical() const { return m_vertical; }
    void Refresh() override;

protected:
    CKanjiNumeralPage(INumberSettingsOwner& owner, UINT templateId, bool vertical)
        : CFormatPage(templateId), m_owner(owner), m_vertical(vertical) {}
    void OnInit() override;
    void OnCommand(int id, int code) override;

private:
    void EnableLists(bool on);
    // The settings' value index of the list at position i.
    int ValueIndex(int i) const;

    INumberSettingsOwner& m_owner;
    bool m_vertical;
};

class CKanjiNumeralPage2 : public CKanjiNumeralPage {
public:
    static constexpr UINT kTemplateId = 9390;
    explicit CKanjiNumeralPage2(INumberSettingsOwner& owner) : CKanjiNumeralPage(owner, kTemplateId, false) {}
};

#pragma once
// CNumberConversionDialog: the number conversion settings of the active card
// ("宛先・差出人の数字変換設定"), a page per writing direction. With preview on
// every change shows on the card at once; Cancel puts back what the card
// held, OK keeps the settings and remembers them for new cards.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "card/NumberConversionProfile.h"
#include "card/format/FormatDialog.h"
#include "card/format/KanjiNumeralPage.h"
#include "card/format/NumberSettings.h"

class CNumberConversionDialog : public CFormatDialog, private INumberSettingsOwner {
public:
    static constexpr UINT kTemplateId = 2012;
    static constexpr int kTab = 9382;

    // report shows a failed preview by its code.
    CNumberConversionDialog(PCXDOC document, std::function<void(std::uint32_t)> report);
    ~CNumberConversionDialog() override { Close(); }

    CKanjiNumeralPage& Page(int index) { return index == 0 ? *m_vertical : *m_horizontal; }
    int ShownPage() const { return m_shown; }

private:
    bool OnInit() override;
    void OnTab(int index) override { ShowPage(index); }
    void OnPreview(bool on) override;
    void OnOk() override;
    void OnCancel() override;
    void OnDestroy() override;
    void ShowPage(int index);
    void Apply(const CNumberSettings& settings);
    // INumberSettingsOwner
    CNumberSettings& WorkingSettings() override { return m_current; }
    void SettingsChanged() override;
    void OnPageOk() override { OnOk(); }
    void OnPageCancel() override { OnCancel(); }

    PCXDOC m_document;
    std::function<void(std::uint32_t)> m_report;
    CNumberConversionProfile m_profile;
    CNumberSettings m_current;
    bool m_preview = true;
    CNumberSettings m_initial;
    std::unique_ptr<CKanjiNumeralPage> m_vertical;
    std::unique_ptr<CKanjiNumeralPage> m_horizontal;
    int m_shown = -1;
};

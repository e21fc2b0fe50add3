#pragma once
// CStampSettingsDialog ("住所氏名印の設定", 2153): the selected address-and-
// name stamps' settings on five pages. It edits one working set of
// settings; with preview on every change shows on the card at once; Cancel
// puts every edited stamp back as it was; OK keeps the settings as the ones
// new stamps start with.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "card/StampProfile.h"
#include "card/StampSettingsSet.h"
#include "card/format/FormatDialog.h"
#include "card/format/StampSettingsPages.h"
#include "layout/Pcx.h"

class CStampSettingsDialog : public CFormatDialog, private IStampSettingsOwner {
public:
    static constexpr UINT kTemplateId = 2153;
    static constexpr int kTab = 9527;
    static constexpr int kPageCount = 5;
    static constexpr std::uint32_t kStampFailed = 0x01010001;

    CStampSettingsDialog(PCXDOC document, const ISenderSource* sender);
    ~CStampSettingsDialog() override { Close(); }

    CFormatPage& Page(int index);
    int ShownPage() const { return m_shown; }
    const CStampSettingsSet& Set() const { return m_set; }
    qn::ctl::StampSettings& Working() override { return m_set.working; }

private:
    bool OnInit() override;
    void OnTab(int index) override;
    void OnPreview(bool on) override;
    void OnOk() override;
    void OnCancel() override;
    void OnDestroy() override;
    // IStampSettingsOwner
    void ApplyIfPreview() override;
    const ISenderSource* Sender() const override { return m_sender; }

    PCXDOC m_document;
    const ISenderSource* m_sender;
    CStampSettingsSet m_set;
    CStampProfile m_profile;
    std::unique_ptr<CStampDesignPage> m_design;
    std::unique_ptr<CStampTextPage> m_text;
    std::unique_ptr<CStampFontPage> m_font;
    std::unique_ptr<CStampSizePage> m_size;
    std::unique_ptr<CStampAlignPage> m_align;
    bool m_preview = true;
    bool m_pages = false;
    int m_shown = -1;
};

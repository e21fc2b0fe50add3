#pragma once
// CSenderLayoutDialog: the layout of the sender frame ("差出人のレイアウト").
// It edits a working copy; with preview on each change shows on the card at
// once, Cancel puts back what the frame held, OK keeps the layout and
// remembers it for new sender frames.
#include <windows.h>

#include <memory>

#include "card/design/AddressLayoutProfiles.h"
#include "card/format/FormatDialog.h"
#include "card/format/LayoutTunePage.h"
#include "card/format/SenderLayoutPages.h"

class CSenderLayoutDialog : public CFormatDialog, private ILayoutStepOwner {
public:
    static constexpr UINT kTemplateId = 2024;
    static constexpr int kTab = 9275;
    static constexpr int kPageCount = 4;
    static constexpr std::uint32_t kNoFrame = 0x0F8010AD;

    explicit CSenderLayoutDialog(PCXDOC document);
    ~CSenderLayoutDialog() override { Close(); }

    CFormatPage& Page(int index);
    CSenderTunePage& TunePage() { return m_tune; }
    int ShownPage() const { return m_shown; }
    bool ApplyLayout(const PcxAreaRecord& values);

private:
    bool OnInit() override;
    void OnTab(int index) override;
    void OnPreview(bool on) override;
    void OnOk() override;
    void OnCancel() override;
    void OnDestroy() override;
    // ILayoutStepOwner
    PcxAreaRecord& WorkingRecord() override { return m_working; }
    std::int32_t InitialValue(int item, int entry) const override;
    void LayoutChanged() override;
    void OnPageOk() override { OnOk(); }
    void OnPageCancel() override { OnCancel(); }

    PCXDOC m_document;
    int m_area = -1;
    PcxAreaRecord m_initial{};
    PcxAreaRecord m_working{};
    CSenderBasicPage m_basic;
    CSenderOrderPage m_order;
    CSenderStartPage m_start;
    CSenderTunePage m_tune;
    int m_shown = -1;
    CSenderLayoutProfile m_profile;
    bool m_preview = true;
};

#pragma once
// CAddresseeLayoutDialog: the layout of the addressee's name and address
// frames ("宛先のレイアウト"). It edits a working copy; with preview on each
// change shows on the card at once, Cancel puts back what the frames held,
// OK keeps the layout and remembers it for new frames.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "card/design/AddressLayoutProfiles.h"
#include "card/format/AddresseeItemPage.h"
#include "card/format/AddresseeLayoutPages.h"
#include "card/format/LayoutTunePage.h"
#include "card/format/FormatDialog.h"

class CAddresseeLayoutDialog : public CFormatDialog, private IAddresseeLayoutOwner {
public:
    static constexpr UINT kTemplateId = 2013;
    static constexpr int kTab = 9467;
    static constexpr std::uint32_t kNoFrame = 0x0F8010AD;

    // refill: the addressee side is filled again from the current record
    // (the joint-names option decides which elements show).
    CAddresseeLayoutDialog(PCXDOC document, std::function<void()> refill);
    ~CAddresseeLayoutDialog() override { Close(); }

    static constexpr int kPageCount = 4;
    CFormatPage& Page(int index);
    CAddresseeTunePage& TunePage() { return *m_tune; }
    int ShownPage() const { return m_shown; }

    // The layout of the card's first name and address frames (-1: none),
    // and its writing back into them.
    static void ReadLayout(PCXDOC document, int nameArea, int addressArea, AddresseeLayoutValues& out);
    static void WriteLayout(PCXDOC document, int nameArea, int addressArea, const AddresseeLayoutValues& values);
    bool ApplyLayout(const AddresseeLayoutValues& values);

private:
    bool OnInit() override;
    void OnTab(int index) override;
    void OnPreview(bool on) override;
    void OnOk() override;
    void OnCancel() override;
    void OnDestroy() override;
    // IAddresseeLayoutOwner
    AddresseeLayoutValues& WorkingLayout() override { return m_working; }
    const CAddresseeLayoutProfile& LayoutProfile() const override { return m_profile; }
    PcxAreaRecord& WorkingRecord() override { return m_working.layout; }
    std::int32_t InitialValue(int item, int entry) const override;
    void LayoutChanged() override;
    void OnPageOk() override { OnOk(); }
    void OnPageCancel() override { OnCancel(); }

    PCXDOC m_document;
    std::function<void()> m_refill;
    AddresseeLayoutValues m_initial;
    std::int32_t m_appliedJointNames = 0;
    AddresseeLayoutValues m_working;
    std::unique_ptr<CAddresseeBasicPage> m_basic;
    std::unique_ptr<CAddresseeWorkPage> m_work;
    std::unique_ptr<CAddresseeItemPage> m_item;
    std::unique_ptr<CAddresseeTunePage> m_tune;
    int m_shown = -1;
    int m_nameArea = -1;
    int m_addressArea = -1;
    CAddresseeLayoutProfile m_profile;
    bool m_preview = true;
};

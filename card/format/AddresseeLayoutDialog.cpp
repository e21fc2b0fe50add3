/*
 * Edits the layout of a card's name and address frames through four tab pages that work on one
 * shared copy. OnInit finds the frames and reads them into m_initial, which stays unchanged, and
 * m_working, which the pages edit. A page reports an edit through LayoutChanged, and ApplyLayout
 * writes the copy into the frames and lays them out again while preview is on. OK makes sure the
 * working copy is on the card and saves it in the profile; Cancel applies m_initial again if
 * preview was on.
 */
#include "card/format/AddresseeLayoutDialog.h"

#include <cstring>

#include "addressbook/Adl.h"
#include "card/CardDocument.h"
#include "card/LayoutDataHelpers.h"

namespace {

constexpr DWORD kLayoutPageHelpIds[CAddresseeLayoutDialog::kPageCount] = {10182, 11017, 11018, 11042};

// The fields of the address frame; the rest belong to the name frame.
void CopyAddressFields(const PcxAreaRecord& from, PcxAreaRecord& to) {
    to.autoWrapAddress = from.autoWrapAddress;
    to.prefectureFlags = from.prefectureFlags;
    to.wrapAddress1 = from.wrapAddress1;
    to.wrapAddress2 = from.wrapAddress2;
    to.address2Start = from.address2Start;
    to.address2Indent = from.address2Indent;
    // Entry 0 is the only item layout that goes with the address; the others are left untouched in
    // the target.
    std::memcpy(to.itemLayout[0], from.itemLayout[0], sizeof to.itemLayout[0]);
}

std::vector<std::wstring> HonorificList() {
    std::vector<std::wstring> entries;
    CSprData list;
    const int count = ADL_GetListArray(2, 16, list);
    // The list counts from 1, and numbers without an entry are skipped, so the result may be
    // shorter than count.
    for (int i = 1; i <= count; ++i)
        if (const CSprData* entry = list.Find(i)) {
            const std::u16string text = entry->ToText().Str();
            entries.emplace_back(text.begin(), text.end());
        }
    return entries;
}

}  // namespace

CAddresseeLayoutDialog::CAddresseeLayoutDialog(PCXDOC document, std::function<void()> refill)
    : CFormatDialog(kTemplateId, kTab),
      m_document(document),
      m_refill(std::move(refill)),
      m_basic(std::make_unique<CAddresseeBasicPage>(static_cast<IAddresseeLayoutOwner&>(*this))),
      m_work(std::make_unique<CAddresseeWorkPage>(static_cast<IAddresseeLayoutOwner&>(*this), HonorificList())),
      m_item(std::make_unique<CAddresseeItemPage>(static_cast<IAddresseeLayoutOwner&>(*this))),
      m_tune(std::make_unique<CAddresseeTunePage>(static_cast<IAddresseeLayoutOwner&>(*this))) {}

CFormatPage& CAddresseeLayoutDialog::Page(int index) {
    switch (index) {
    case 0: return *m_basic;
    case 1: return *m_work;
    case 2: return *m_item;
    default: return *m_tune;
    }
}

void CAddresseeLayoutDialog::ReadLayout(PCXDOC document, int nameArea, int addressArea, AddresseeLayoutValues& out) {
    // Cleared first, so layout fields that neither frame supplies read as zero.
    std::memset(&out.layout, 0, sizeof out.layout);
    const PcxAreaRecord* name = nameArea >= 0 ? PCX_GetAreaData(document, nameArea) : nullptr;
    const PcxAreaRecord* address = addressArea >= 0 ? PCX_GetAreaData(document, addressArea) : nullptr;
    if (name) {
        out.TakeFrom(*name);
        out.layout.writingDirection = name->writingDirection;
        // A name frame alone: the address fields stay zero.
        PcxAreaRecord none{};
        // With both frames present, the name frame supplies the general fields and the address
        // frame replaces the address fields.
        CopyAddressFields(address ? *address : none, out.layout);
    } else if (address) {
        out.TakeFrom(*address);
        out.layout.writingDirection = address->writingDirection;
    }
    if (const PcxDocumentData* data = PCX_GetDocumentData(document))
        out.TakeFrom(*data);
}

void CAddresseeLayoutDialog::WriteLayout(PCXDOC document, int nameArea, int addressArea,
                                         const AddresseeLayoutValues& values) {
    if (PcxAreaRecord* name = nameArea >= 0 ? PCX_GetAreaData(document, nameArea) : nullptr) {
        // The name frame's own address fields are set aside and put back, so it keeps them
        // whatever ApplyTo writes.
        PcxAreaRecord keep{};
        CopyAddressFields(*name, keep);
        values.ApplyTo(*name);
        CopyAddressFields(keep, *name);
    }
    if (PcxAreaRecord* address = addressArea >= 0 ? PCX_GetAreaData(document, addressArea) : nullptr) {
        // The address frame takes just its own fields and the two settings below, not the rest of
        // the layout, which describes the name frame.
        CopyAddressFields(values.layout, *address);
        address->expandCorporate = values.layout.expandCorporate;
        address->wrapChar = values.layout.wrapChar;
    }
    if (PcxDocumentData* data = PCX_GetDocumentData(document))
        values.ApplyTo(*data);
}

bool CAddresseeLayoutDialog::ApplyLayout(const AddresseeLayoutValues& values) {
    WriteLayout(m_document, m_nameArea, m_addressArea, values);
    bool laidOut = true;
    // A changed joint-names option changes which elements show, so laying out the old ones again
    // is not enough and the side is refilled. Example: the card starts at 0 and a preview applies
    // 1, which refills; Cancel then applies 0 against the stored 1 and refills again.
    if (values.jointNamesWithCompany == m_appliedJointNames || !m_refill) {
        // LayoutArea stands before the && so that the second frame is laid out even if the first
        // one failed.
        for (int area : {m_nameArea, m_addressArea})
            if (area >= 0)
                laidOut = CCardDocument::LayoutArea(m_document, area) && laidOut;
    } else {
        m_refill();
    }
    // Holds what the card shows now, not what the dialog began with; the next call compares
    // against it.
    m_appliedJointNames = values.jointNamesWithCompany;
    PCX_BackupData(m_document, -1);
    return laidOut;
}

bool CAddresseeLayoutDialog::OnInit() {
    if (!m_document || !PCX_GetDocumentData(m_document)) {
        // Without a document there is none to ask for an error, so the code for a missing frame is
        // reported.
        Fail(m_document ? PCX_GetLastError(m_document) : kNoFrame);
        return false;
    }
    m_nameArea = FindAreaOfType(m_document, 2);
    m_addressArea = FindAreaOfType(m_document, 1);
    // One of the two frames is enough; the missing one keeps index -1, which reading, writing and
    // laying out skip.
    if (m_nameArea < 0 && m_addressArea < 0) {
        Fail(kNoFrame);
        return false;
    }
    InsertTabs(::GetDlgItem(m_window, kTab), {L"基本設定", L"勤務先宛の設定", L"項目の位置", L"レイアウト調整"});
    ReadLayout(m_document, m_nameArea, m_addressArea, m_initial);
    // Must be filled before StartPages, since the pages take their values from the working copy.
    m_working = m_initial;
    m_appliedJointNames = m_initial.jointNamesWithCompany;
    m_preview = StartPages(m_profile, {m_basic.get(), m_work.get(), m_item.get(), m_tune.get()});
    return true;
}

void CAddresseeLayoutDialog::OnTab(int index) {
    if (index < 0 || index >= kPageCount)
        return;
    ShowTabPage(m_window, kTab, {m_basic.get(), m_work.get(), m_item.get(), m_tune.get()}, index);
    m_shown = index;
    ::SetWindowContextHelpId(m_window, kLayoutPageHelpIds[index]);
}

std::int32_t CAddresseeLayoutDialog::InitialValue(int item, int entry) const {
    return InitialLayoutValue(m_profile, item, entry);
}

void CAddresseeLayoutDialog::LayoutChanged() {
    // With preview off, an edit stays in the working copy until preview is switched on or OK is
    // pressed.
    if (m_preview)
        ApplyLayout(m_working);
}

void CAddresseeLayoutDialog::OnPreview(bool on) {
    m_preview = on;
    m_profile.preview = on ? 1 : 0;
    // Switching preview off puts the first layout back on the card but keeps the edits, so
    // switching it on again brings them back.
    ApplyLayout(on ? m_working : m_initial);
}

void CAddresseeLayoutDialog::OnOk() {
    // A step whose delayed preview has not come yet is not on the card.
    const bool shown = m_preview && !m_tune->PreviewPending();
    // If the card already shows the working copy it is not applied twice. If applying fails, the
    // dialog stays open and nothing is saved.
    if (!shown && !ApplyLayout(m_working))
        return;
    // Replaces only the layout part of the profile; its other members, such as the preview flag,
    // keep their values and are saved along with it.
    static_cast<AddresseeLayoutValues&>(m_profile) = m_working;
    m_profile.Save();
    Finish(IDOK);
}

void CAddresseeLayoutDialog::OnCancel() {
    // With preview off the card already holds the first layout: either no edit was applied or
    // OnPreview put it back.
    if (m_preview)
        ApplyLayout(m_initial);
    Finish(IDCANCEL);
}

void CAddresseeLayoutDialog::OnDestroy() { KeepPlaceInProfile(m_window, m_profile); }

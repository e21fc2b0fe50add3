#pragma once
// CDraftListDialog (3053): the unfinished cards, to continue one or delete
// it. Unfinished cards that cannot be read are named once and left on disk.
#include <string>
#include <vector>

#include "card/DraftDialog.h"
#include "card/DraftStore.h"

enum class DraftSortKey : int { Time = 0, AddressBook = 1, Name = 2 };

// The rows in the dialog's order; descending reverses it. Ties keep the
// order they came in.
void SortDraftListings(std::vector<DraftListing>& drafts, DraftSortKey key, bool descending);
// The address-book column: the file's name, in "<" ">" when the unfinished
// card used an address book that is not the current one.
std::wstring DraftAddressBookText(const DraftListing& draft);
// "yyyy/mm/dd hh:mm" in local time.
std::wstring DraftTimeText(const FILETIME& written);

class CDraftListDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 3053;
    static constexpr int kList = 11168, kDelete = 3;
    static constexpr DWORD kAskDelete = 0x0F80117C;
    static constexpr DWORD kDeleteFailed = 0x0F801185;
    static constexpr DWORD kDamaged = 0x0F80F2A1;
    static constexpr int kRetry = 14;

    CDraftListDialog(const CDraftStore& store, std::wstring preselect)
        : CDraftDialog(kTemplateId), m_store(store), m_name(std::move(preselect)) {}

    // The chosen unfinished card after OK.
    const std::wstring& GetName() const { return m_name; }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    const DraftListing& GetRow(int row) const { return m_rows[static_cast<std::size_t>(row)]; }

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;
    void OnNotify(const NMHDR& header) override;
    // The list takes the new room; the buttons keep to the bottom right.
    void OnSize(int width, int height) override;

private:
    void Fill();
    void SizeColumns();
    int FocusedRow() const;
    void OnOK();
    void OnDelete();
    void OnColumnClick(int column);

    const CDraftStore& m_store;
    std::wstring m_name;
    std::vector<DraftListing> m_rows;
    DraftSortKey m_key = DraftSortKey::Time;
    bool m_descending = false;
    bool m_damageShown = false;
    SIZE m_client{};  // the client size the controls stand for; zero before the start
};

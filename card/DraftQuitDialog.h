#pragma once
// CDraftQuitDialog (3054): the name under which the cards are kept as an
// unfinished card when the program ends, and for cards that have a file of
// their own, whether that file is updated or a copy kept.
#include <string>

#include "card/DraftDialog.h"

class CDraftStore;

class CDraftQuitDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 3054;
    static constexpr int kName = 11163, kUpdateFile = 11176, kKeepCopy = 11177, kGroup = 11178, kNote = 11171;
    static constexpr DWORD kNoName = 0x0F80111E;
    static constexpr DWORD kBadName = 0x0F801186;
    static constexpr DWORD kReplaceCurrent = 0x0F8007E4;
    static constexpr DWORD kReplaceOther = 0x0F801135;

    // name: the one to offer; current: the name the cards were last kept under.
    CDraftQuitDialog(const CDraftStore& store, std::wstring name, std::wstring current, bool anyTitledSheet)
        : CDraftDialog(kTemplateId), m_store(store), m_name(std::move(name)), m_current(std::move(current)),
          m_titled(anyTitledSheet) {}

    const std::wstring& GetName() const { return m_name; }
    // 0 update the cards' own files, 1 keep copies.
    int GetChoice() const { return m_choice; }

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;

private:
    void OnOK();

    const CDraftStore& m_store;
    std::wstring m_name;
    std::wstring m_current;
    bool m_titled;
    int m_choice = 0;
};

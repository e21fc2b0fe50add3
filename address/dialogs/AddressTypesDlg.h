#pragma once
// CAddressTypesDlg: the book's address types ("宛先住所の追加･削除", up to
// five; 自宅 and 勤務先 fixed), each with or without the company items. The
// dialog edits a copy; WriteAddressTypes puts the result into the book.
#include <windows.h>

#include <string>
#include <vector>

#include "address/dialogs/BookListDlg.h"
#include "address/dialogs/NameEntryDlg.h"

class CAddAddressTypeDlg : public CNameEntryDlg {
public:
    static constexpr UINT kTemplateId = 3506;
    static constexpr int kNameEdit = 12032;
    static constexpr int kCompany = 12025;
    static constexpr std::size_t kMaxNameChars = 12;
    static constexpr DWORD kAskDropCompany = 0x0F801123;

    // hadCompany: the type has the company items in the book now.
    CAddAddressTypeDlg(std::wstring name, std::vector<std::wstring> others, bool company, bool hadCompany,
                       CFwWnd* parent = nullptr);
    bool Company() const { return m_company; }

protected:
    BOOL OnInitDialog() override;
    bool AcceptName(const std::wstring& name) override;

private:
    bool m_company;
    bool m_hadCompany;
};

class CAddressTypesDlg : public CBookListDlg {
public:
    static constexpr UINT kTemplateId = 3501;
    static constexpr int kList = 12027;
    static constexpr int kMaxTypes = 5;
    static constexpr int kHomeTab = 11;
    static constexpr int kWorkTab = 12;

    struct Type {
        std::wstring name;
        int tab = -1;  // -1 for a type added here
        bool company = false;
        bool hadCompany = false;
        bool operator==(const Type&) const = default;
    };

    explicit CAddressTypesDlg(CFwWnd* parent = nullptr) : CBookListDlg(kTemplateId, kList, parent) {}
    const std::vector<Type>& Types() const { return m_types; }
    const std::vector<int>& DeletedTabs() const { return m_deleted; }

protected:
    BOOL OnInitDialog() override;
    void UpdateButtons() override;
    void Add() override;
    void Change() override;
    void Delete() override;

private:
    bool Editable(int line) const;
    bool AskType(const std::wstring& caption, Type& type, int except);

    std::vector<Type> m_types;
    std::vector<int> m_deleted;
};

// Writes the dialog's result: deleted tabs removed, new types on the first
// free tab of 13, 14, 15, renamed types renamed, company items added or
// removed. The book's undo steps are discarded first. 0, or -1 with the
// engine's error pending; what was written before a failure stays.
int WriteAddressTypes(const std::vector<CAddressTypesDlg::Type>& types, const std::vector<int>& deletedTabs);

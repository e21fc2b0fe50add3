#pragma once
// The address-book file routines' test fixture: the real engine, a scripted
// user, and a temporary folder with two books.
#include <windows.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "addressbook/Adl.h"
#include "app/SettingsTestRoot.h"
#include "app/commands/AddressBookOpen.h"
#include "app/commands/AddressBookSave.h"
#include "common/TestSupport.h"

namespace bookfiles {

constexpr std::uint32_t kNoUnsavedChanges = 0x0F800036;
constexpr DWORD kSaveChanges = 0x0F801092, kSaveAs = 0x0F801090;
constexpr int kYes = 5, kNo = 6, kCancel = 4;

inline std::wstring Hex(DWORD code) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%08lX", static_cast<unsigned long>(code));
    return text;
}

// Answers from a list, remembers what was asked and shown; the engine tells
// it about unsaved changes as it tells the main frame.
struct ScriptUi : IAddressBookUi, IAdlCommandStatus {
    std::deque<int> answers;
    std::vector<std::wstring> log;
    int dialogResult = 1;
    std::wstring chosenPath;
    int codePage = 932;
    bool changed = false;
    int replaced = 0;
    // The password prompt's answer and what was typed into it.
    int passwordResult = 1;
    std::wstring typedPassword;
    // The switch dialog's choice and path; the book the search's list gave.
    int switchChoice = 0;
    std::wstring switchPath;
    std::wstring searchedPath;
    // 詳細 of the open dialog: 参照読込 and 強制編集.
    bool openReadOnly = false;
    bool openForcedEdit = false;
    // The mapping as offered, and what the user changes in it; the export's
    // fields (all of them unless changed).
    ImportMapping offeredMapping;
    std::function<void(ImportMapping&)> mapImport;
    std::function<void(ExportFields&)> chooseFields;
    // What the user changes in the save dialog's details.
    std::function<void(AddrSaveChoice&)> saveDetails;

    ScriptUi() { ADL_SetCW2CmdStatus(this); }
    ~ScriptUi() { ADL_SetCW2CmdStatus(nullptr); }

    void SetCondition(std::uint32_t id, bool set) override {
        if (id == kNoUnsavedChanges)
            changed = !set;
    }
    int Ask(DWORD code, const std::wstring& place01) override {
        log.push_back(L"ask " + Hex(code) + (place01.empty() ? L"" : L" " + place01));
        if (answers.empty())
            return -1;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Show(DWORD code, const std::wstring& place01) override {
        log.push_back(L"show " + Hex(code) + (place01.empty() || code == 0x0F80F001 ? L"" : L" " + place01));
    }
    int ChooseSaveFile(AddrSaveChoice& choice) override {
        log.push_back(L"save dialog " + std::filesystem::path(choice.path).filename().wstring());
        if (dialogResult == 1) {
            choice.path = chosenPath;
            if (saveDetails)
                saveDetails(choice);
        }
        return dialogResult;
    }
    int ChooseOpenFile(bool append, AddrOpenChoice& choice) override {
        log.push_back(append ? L"append dialog" : L"open dialog");
        choice.path = chosenPath;
        choice.readOnly = openReadOnly;
        choice.forcedEdit = openForcedEdit;
        return dialogResult;
    }
    int ChooseExportFile(std::wstring& path, int& page) override {
        path = chosenPath;
        page = codePage;
        return dialogResult;
    }
    int AskPassword(const std::wstring& path, std::wstring& password) override {
        log.push_back(L"password " + std::filesystem::path(path).filename().wstring());
        if (passwordResult == 1)
            password = typedPassword;
        return passwordResult;
    }
    int ChooseBookSwitch(int& choice, std::wstring& path) override {
        log.push_back(L"switch dialog");
        choice = switchChoice;
        path = switchPath;
        return dialogResult;
    }
    int ChooseSearchedBook(std::wstring& path) override {
        log.push_back(L"search dialog");
        path = searchedPath;
        return dialogResult;
    }
    int ChooseImportMapping(ImportMapping& mapping) override {
        log.push_back(L"mapping dialog " + mapping.fileName);
        offeredMapping = mapping;
        if (mapImport)
            mapImport(mapping);
        return dialogResult;
    }
    int ChooseExportFields(const std::wstring& path, ExportFields& fields) override {
        log.push_back(L"fields dialog " + std::filesystem::path(path).filename().wstring());
        fields.chosen.clear();
        for (int position = 1; position <= static_cast<int>(fields.items.size()); ++position)
            fields.chosen.push_back(position);
        if (chooseFields)
            chooseFields(fields);
        return dialogResult;
    }
    // The senders a file carried, and the sender written with a book.
    std::vector<CSprData> senderLists;
    std::optional<CSprData> sender;
    void TakeSenders(const CSprData& senders) override {
        log.push_back(L"senders");
        senderLists.push_back(senders);
    }
    bool SenderForBookFile(CSprData& address) override {
        if (sender)
            address = *sender;
        return sender.has_value();
    }
    bool BookChanged() override { return changed; }
    void BookReplaced() override { ++replaced; }
};

// The questions and messages of a log, without the dialogs.
inline std::vector<std::wstring> Messages(const std::vector<std::wstring>& log) {
    std::vector<std::wstring> messages;
    for (const std::wstring& line : log)
        if (line.rfind(L"ask ", 0) == 0 || line.rfind(L"show ", 0) == 0)
            messages.push_back(line);
    return messages;
}

inline const wchar_t* W(const std::filesystem::path& path) { return path.c_str(); }

inline int RecordCount() { return ADL_GetRecordCount(-2, -2, -2); }

inline std::u16string Item(int rid, int item) {
    CSprData value;
    if (!ADL_GetRecordItem(rid, 2, item, value))
        return u"?";
    return value.ToText().Str();
}

// Adds a record with these items; its id.
inline int AddRecord(const std::map<int, std::u16string>& items) {
    CSprData values;
    for (const auto& [item, text] : items)
        values.At(item).SetText(text);
    return ADL_ChgRecord(0, 2, values);
}

inline std::vector<int> Rids() {
    std::vector<int> rids;
    for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0; rid = ADL_GetRidNext(rid, -3, -3, -1))
        rids.push_back(rid);
    return rids;
}

inline std::u16string OpenBookPath() {
    CSprString name;
    return ADL_GetFileFullName(name) == 0 ? name.Str() : u"?";
}

// The records of a book file. One process has one engine: the open book is
// let go, and an empty new book is open afterwards.
inline int RecordsInFile(const std::filesystem::path& file) {
    EXPECT_EQ(ADL_TermJyusyo(), 0);
    int count = -1;
    if (ADL_ReadJyusyo(W(file), L"", 1, 1, 0) >= 0)
        count = RecordCount();
    ADL_TermJyusyo();
    ADL_InitJyusyo();
    return count;
}

class BookFiles : public ::testing::Test {
protected:
    // Settings of the test's own: what an import learns stays out of the next test.
    SettingsTestRoot settings;
    void SetUp() override {
        ASSERT_EQ(ADL_AppInit(), 0);
        GetOpenBookState() = {};
        book = dir.path() / L"家族.qnr";
        other = dir.path() / L"友人.qnr";
        ASSERT_EQ(ADL_InitJyusyo(), 0);
        AddRecord({{14, u"友人 一"}});
        ASSERT_EQ(ADL_WriteJyusyo(W(other), L"", 0, L"", L""), 0);
        ASSERT_EQ(ADL_InitJyusyo(), 0);
        AddRecord({{14, u"髙橋 一郎"}, {16, u"様"}});
        ASSERT_EQ(ADL_WriteJyusyo(W(book), L"", 0, L"", L""), 0);
        ASSERT_EQ(ADL_TermJyusyo(), 0);
        ASSERT_EQ(ADL_ReadJyusyo(W(book), L"", 0, 2, 0), 0);
        // A book damaged past its header: some bytes of its records changed.
        const std::filesystem::path damaged = dir.path() / L"壊れた.qnr";
        std::filesystem::remove(damaged);
        std::filesystem::copy_file(book, damaged);
        std::fstream bytes(damaged, std::ios::binary | std::ios::in | std::ios::out);
        bytes.seekp(static_cast<std::streamoff>(std::filesystem::file_size(book) - 24));
        bytes.write("\xA5\x5A\xA5\x5A\xA5\x5A\xA5\x5A", 8);
    }
    void TearDown() override {
        ::SetFileAttributesW(W(book), FILE_ATTRIBUTE_NORMAL);
        ADL_TermJyusyo();
        ADL_AppTerm();
    }
    // The open book gets a second record: an unsaved change.
    void Edit() { ASSERT_GT(AddRecord({{14, u"𠮷田 花子"}, {16, u"様"}}), 0); }

    pctest::TempDir dir;
    std::filesystem::path book, other;
};

}  // namespace bookfiles

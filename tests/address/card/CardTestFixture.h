#pragma once
// The address card in-process on a sample book of the real engine: the
// fixture the card's window tests share.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "address/SpacingTipAnswerer.h"
#include "address/assist/NameSpacingTipDialog.h"
#include "WindowTestKit.h"
#include "address/card/CardChild.h"
#include "address/card/CardEntryHost.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"
#include "engines/addressbook/AdlTestValues.h"
#include "engines/addressbook/SampleBook.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"

namespace cardtest {

inline constexpr int kHomePostal = 33;
inline constexpr int kHomeLine1 = 34;
inline constexpr int kHomeLine2 = 35;
inline constexpr int kWorkPostal = 49;

inline std::u16string Stored(int rid, int item)
{
    CSprData v;
    return ADL_GetRecordItem(rid, 2, item, v) ? v.ToText().Str() : u"<none>";
}

inline std::u16string Shown(HWND control) { return control ? ItemControlText(control) : u"<no control>"; }

// Messages the card showed; each box is answered with its first button.
inline std::vector<std::wstring> g_shown;
inline void AnswerBox(HWND dialog, const MessageBoxData&)
{
    wchar_t line[256] = {};
    ::GetDlgItemTextW(dialog, IDC_QX_MSG_LINE1, line, 256);
    g_shown.push_back(line);
    ::PostMessageW(dialog, WM_COMMAND, IDC_QX_MSG_BUTTON1, 0);
}

using addresstest::SpacingTipAnswerer;

class CardTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillSampleBook(8), 8);
        ADL_JmpRecordTopItemTop();
        first_ = ADL_GetRidNow(1);
        ASSERT_TRUE(owner_.CreateEx(WS_EX_CONTROLPARENT, nullptr, "owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                    0, 0, 520, 420, nullptr, 0));
        outside_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 440, 380, 60, 20, owner_.m_hWnd, nullptr,
                                   nullptr, nullptr);
        g_shown.clear();
        // The card's messages come from the program's table.
        FreeMessageTables();
        ASSERT_EQ(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()), 0);
        SetMessageBoxObserver(&AnswerBox);
    }
    void TearDown() override
    {
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
        if (card_ && card_->m_hWnd)
            card_->DestroyWindow();
        card_.reset();
        owner_.DestroyWindow();
        ADL_AppTerm();
    }
    void MakeCard(unsigned pageSets = 0)
    {
        card_ = std::make_unique<CCardEntryHost>(false);
        card_->SetPageSets(pageSets);
        ASSERT_TRUE(card_->CreateCard(&owner_, 1));
        pctest::PumpPending();
    }
    virtual HWND Control(int item) const { return card_->FindItemWindow(item); }
    // One character as the input method hands it to the field.
    static void TypeChar(HWND control, wchar_t c)
    {
        const wchar_t text[2] = {c, 0};
        ::SendMessageW(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
    }
    // Types text over the item's text, as a user does after selecting it
    // (into the edit of a choice box).
    void TypeOver(int item, const std::wstring& text)
    {
        HWND control = Control(item);
        ASSERT_NE(control, nullptr) << item;
        wchar_t name[32] = {};
        ::GetClassNameW(control, name, 32);
        if (lstrcmpiW(name, L"ComboBox") == 0)
            control = ::GetWindow(control, GW_CHILD);
        ::SetFocus(control);
        pctest::PumpPending();
        ::SendMessageW(control, EM_SETSEL, 0, -1);
        ::SendMessageW(control, WM_CLEAR, 0, 0);
        for (wchar_t c : text) TypeChar(control, c);
        pctest::PumpPending();
    }

    // The focus leaves the card (the edit is committed).
    void Leave()
    {
        ::SetFocus(outside_);
        pctest::PumpPending();
    }
    // Typed over the first record's item and left, the text is in the
    // record as stored, in one undo step.
    void ExpectTypedIntoRecord(int item, const std::wstring& typed, const std::u16string& stored)
    {
        const std::u16string before = Stored(first_, item);
        TypeOver(item, typed);
        Leave();
        EXPECT_EQ(Stored(first_, item), stored);
        EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), 8);
        ASSERT_EQ(ADL_ExeUndo(), 0);
        EXPECT_EQ(Stored(first_, item), before);
    }

    SpacingTipAnswerer tips_;
    CFwWnd owner_;
    HWND outside_ = nullptr;
    std::unique_ptr<CCardEntryHost> card_;
    int first_ = 0;
};

}  // namespace cardtest

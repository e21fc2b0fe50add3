// 住所録・差出人項目の追加/変更: frames inserted from the current record's
// items, and the change of a frame with preview, where キャンセル gives the
// frame back what it held.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "SettingsTestRoot.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "addressbook/Adl.h"
#include "card/AreaElementList.h"
#include "card/format/InsertFieldDialog.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprData.h"

namespace {

using D = CInsertFieldDialog;

struct ElementRow {
    int source, item, format;
    std::u16string join;
    friend bool operator==(const ElementRow&, const ElementRow&) = default;
};

std::vector<ElementRow> ElementsOf(const PcxAreaRecord& area) {
    std::vector<ElementRow> rows;
    for (int i = 0; i < area.elementList.elementCount; ++i) {
        const PcxListElement& e = area.elementList.elements[i];
        rows.push_back({e.source, e.item, e.format, pcxtest::Text(e.joinText)});
    }
    return rows;
}

class InsertFieldDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        pcxtest::UseFixtureDictionary(dir);
        ASSERT_EQ(ADL_AppInit(), 0);
        CSprData values;
        auto& list = values.MakeAssoc();
        list.Insert(qn::spr::Key::Int(14)).SetText(u"佐藤　一郎");
        list.Insert(qn::spr::Key::Int(18)).SetText(u"花子");
        list.Insert(qn::spr::Key::Int(34)).SetText(u"三重県津市広明町13番地");
        list.Insert(qn::spr::Key::Int(35)).SetText(u"広明ハイツ301号");
        const int record = ADL_ChgRecord(0, 2, values, 1);
        ASSERT_GT(record, 0);
        ASSERT_NE(ADL_JmpRecord(record), 0);
        doc = PCX_Open();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override {
        PCX_Close(doc);
        ADL_AppTerm();
    }
    static std::vector<std::wstring> Entries(HWND dialog) {
        HWND list = ::GetDlgItem(dialog, D::kItemList);
        std::vector<std::wstring> entries;
        for (LRESULT i = 0, n = ::SendMessageW(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
            wchar_t text[128] = {};
            ::SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            entries.emplace_back(text);
        }
        return entries;
    }
    static int Selected(HWND dialog) {
        return static_cast<int>(::SendDlgItemMessageW(dialog, D::kItemList, LB_GETCURSEL, 0, 0));
    }
    static void Choose(HWND dialog, int position) {
        ::SendDlgItemMessageW(dialog, D::kItemList, LB_SETCURSEL, static_cast<WPARAM>(position), 0);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(D::kItemList, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, D::kItemList)));
    }
    static int Position(const std::vector<std::wstring>& entries, const std::wstring& name) {
        const auto found = std::find(entries.begin(), entries.end(), name);
        return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
    }
    // A pop-up's combo set as a user does, told to the pop-up.
    static void Pick(HWND dialog, int combo, int position) {
        HWND box = pctest::FindDescendantById(dialog, combo);
        ASSERT_NE(box, nullptr) << combo;
        ::SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
        ::SendMessageW(::GetParent(box), WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    }
    static void Press(HWND dialog, int id) { ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    std::vector<int> ItemFrames() const {
        std::vector<int> frames;
        for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
            if (PCX_GetAreaData(doc, i)->areaType == 9)
                frames.push_back(i);
        return frames;
    }

    SettingsTestRoot root;
    pctest::TempDir dir;
    PCXDOC doc = nullptr;
};

TEST_F(InsertFieldDialogTest, InsertsTheCombinedAddressAndAJointNameWithTheFamilyName) {
    D dialog(doc, false);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_TRUE(::IsWindow(window));
    const std::vector<std::wstring> entries = Entries(window);
    const auto combined = std::find_if(entries.begin(), entries.end(),
                                       [](const std::wstring& e) { return e.find(L"＋") != std::wstring::npos; });
    ASSERT_NE(combined, entries.end());
    Press(window, D::kHorizontal);
    EXPECT_EQ(Position(entries, *combined), Position(entries, combined->substr(combined->find(L"＋") + 1)) + 1)
        << "the combined entry follows its second item";
    Choose(window, static_cast<int>(combined - entries.begin()));
    Pick(window, CFieldOptionPopup::kJoinCombo, 2);
    Press(window, D::kInsert);

    const int joint = Position(entries, L"連名1");
    ASSERT_GE(joint, 0);
    Choose(window, joint);
    HWND check = pctest::FindDescendantById(window, CFieldOptionPopup::kJointNameCheck);
    ASSERT_NE(check, nullptr);
    EXPECT_NE(::GetWindowLongW(::GetParent(check), GWL_STYLE) & WS_VISIBLE, 0) << "the joint-name pane is shown";
    ::SendMessageW(check, BM_CLICK, 0, 0);
    Press(window, D::kInsert);
    EXPECT_TRUE(::IsWindow(window)) << "insertion keeps the dialog open";
    EXPECT_EQ(dialog.InsertedCount(), 2);

    const std::vector<int> frames = ItemFrames();
    ASSERT_EQ(frames.size(), 2u);
    const PcxAreaRecord* lines = PCX_GetAreaData(doc, frames[0]);
    EXPECT_EQ(ElementsOf(*lines), (std::vector<ElementRow>{{-1, 34, 0, u"\r\n"}, {-1, 35, 0, u""}}));
    EXPECT_EQ(pcxtest::Text(lines->frameText), u"三重県津市広明町13番地\r\n広明ハイツ301号");
    const PcxAreaRecord* names = PCX_GetAreaData(doc, frames[1]);
    EXPECT_EQ(ElementsOf(*names), (std::vector<ElementRow>{{-1, 14, 3, u""}, {-1, 18, 0, u""}}));
    EXPECT_EQ(pcxtest::Text(names->frameText), u"佐藤　花子");
    EXPECT_NE(lines->rect.left, names->rect.left) << "frames in a row do not cover each other";
    Press(window, IDCANCEL);
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(InsertFieldDialogTest, AChangeWithPreviewIsTakenBackByCancel) {
    const int index = pcxtest::AddArea(doc, 9, {1000, 1000, 9000, 4000});
    PcxAreaRecord* record = PCX_GetAreaData(doc, index);
    record->writingDirection = 1;
    CAreaElementList list;
    list.Attach(record);
    list.AddElement(-1, 34, 0, u" ", u"");
    list.AddElement(-1, 35, 0, u"", u"");
    list.SetSuffix(u"\r\n様方");
    list.SetSeparatorClass(2);
    PCX_ReleaseSelect(doc);
    PCX_SelectArea(doc, index, 1);

    D dialog(doc, true);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_TRUE(::IsWindow(window));
    const std::vector<std::wstring> entries = Entries(window);
    ASSERT_GE(Selected(window), 0);
    EXPECT_NE(entries[static_cast<std::size_t>(Selected(window))].find(L"＋"), std::wstring::npos)
        << "the frame's combined entry is chosen";
    wchar_t suffix[32] = {};
    ::GetDlgItemTextW(window, D::kSuffixEdit, suffix, 32);
    EXPECT_EQ(std::wstring(suffix), L"様方") << "the line break shows as the box, not in the text";
    EXPECT_EQ(::IsDlgButtonChecked(window, D::kSuffixBreak), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(window, D::kVertical), BST_CHECKED);
    HWND join = pctest::FindDescendantById(window, CFieldOptionPopup::kJoinCombo);
    HWND breaks = pctest::FindDescendantById(window, CFieldOptionPopup::kJoinBreakCombo);
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(::SendMessageW(join, CB_GETCURSEL, 0, 0), 1) << "間に空白を入れる";
    EXPECT_EQ(::SendMessageW(breaks, CB_GETCURSEL, 0, 0), 2) << "／ is code 2 at position 2";

    Press(window, D::kPreview);
    const int name = Position(entries, L"氏名");
    ASSERT_GE(name, 0);
    Choose(window, name);
    Pick(window, CFieldOptionPopup::kNameCombo, 2);
    Press(window, D::kHorizontal);
    // The preview follows once the choice rests.
    EXPECT_EQ(ElementsOf(*PCX_GetAreaData(doc, index)).size(), 2u) << "not before";
    pctest::PumpFor(900);
    EXPECT_EQ(ElementsOf(*PCX_GetAreaData(doc, index)), (std::vector<ElementRow>{{-1, 14, 2, u""}}));
    EXPECT_EQ(pcxtest::Text(PCX_GetAreaData(doc, index)->frameText), u"一郎\r\n様方");
    EXPECT_EQ(PCX_GetAreaData(doc, index)->writingDirection, 2);

    Press(window, IDCANCEL);
    EXPECT_FALSE(::IsWindow(window));
    const PcxAreaRecord* back = PCX_GetAreaData(doc, index);
    EXPECT_EQ(ElementsOf(*back), (std::vector<ElementRow>{{-1, 34, 0, u" "}, {-1, 35, 0, u""}}));
    EXPECT_EQ(pcxtest::Text(back->elementList.suffixText), u"\r\n様方");
    EXPECT_EQ(back->wrapChar, 2);
    EXPECT_EQ(back->writingDirection, 1);
}

TEST_F(InsertFieldDialogTest, OkWithoutAChangeWritesTheSameListAgain) {
    const int index = pcxtest::AddArea(doc, 9, {1000, 1000, 9000, 4000});
    PcxAreaRecord* record = PCX_GetAreaData(doc, index);
    CAreaElementList list;
    list.Attach(record);
    list.AddElement(-1, 14, 3, u"", u"");
    list.AddElement(-1, 18, 0, u"", u"");
    list.SetPrefix(u"〒\r\n");
    list.SetSuffix(u"");
    PCX_ReleaseSelect(doc);
    PCX_SelectArea(doc, index, 1);
    D dialog(doc, true);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_TRUE(::IsWindow(window));
    HWND check = pctest::FindDescendantById(window, CFieldOptionPopup::kJointNameCheck);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(::SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED) << "the family name element shows as the box";
    Press(window, D::kInsert);
    EXPECT_EQ(dialog.GetResult(), IDOK);
    const PcxAreaRecord* after = PCX_GetAreaData(doc, index);
    EXPECT_EQ(ElementsOf(*after), (std::vector<ElementRow>{{-1, 14, 3, u""}, {-1, 18, 0, u""}}));
    EXPECT_EQ(pcxtest::Text(after->elementList.prefixText), u"〒\r\n") << "no second line break";
}

TEST_F(InsertFieldDialogTest, WithoutASelectedItemFrameTheChangeDoesNotOpen) {
    pcxtest::AddArea(doc, 6, {1000, 1000, 9000, 4000});
    D dialog(doc, true);
    dialog.CreateModeless(nullptr);
    EXPECT_EQ(dialog.GetResult(), IDCANCEL);
    EXPECT_EQ(dialog.GetHwnd(), nullptr);
}

}  // namespace

// The picture and text setting screens told of the card's selection through
// the screen manager: recording screens registered as panes 6 and 7.
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "services/panes/ScreenManager.h"
#include "card/SelectionScreens.h"
#include "commands/CommandIds.h"

namespace selection_screens {

// A setting screen that writes down what it is told.
class RecordingScreen final : public CScreenPane, public ISelectionScreen {
public:
    void OnScreenChange(int, std::intptr_t) override {}
    int LoadTextArea(PCXDOC, int area, bool focus) override {
        loads.push_back(area);
        focused = focused || focus;
        return 0;
    }
    void RefreshFromDocument(PCXDOC document) override { refreshedWith.push_back(document); }

    std::vector<int> loads;
    std::vector<PCXDOC> refreshedWith;
    bool focused = false;
};

// A pane of the table that is no setting screen of the card's selection.
class OtherPane final : public CScreenPane {
public:
    void OnScreenChange(int, std::intptr_t) override {}
};

// The fixture card's picture (area 3) and text (area 4) frames.
constexpr int kPicture = 3;
constexpr int kText = 4;

void SelectOnly(PCXDOC doc, std::initializer_list<int> areas) {
    PCX_ReleaseSelect(doc);
    for (const int area : areas)
        PCX_SelectArea(doc, area, 1);
}

struct TellCase {
    const char* label;
    std::initializer_list<int> selected;  // the last one carries the selection frame
    UINT screen;                          // the side's setting screen
    std::vector<int> textLoads;           // what the text screen is handed
};

TEST(SelectionScreens, TheTextScreenIsHandedTheTextFrameAndBothRefresh) {
    pcxtest::CardFixture card;
    ASSERT_EQ(PCX_GetAreaData(card.doc, kPicture)->areaType, 5);
    ASSERT_EQ(PCX_GetAreaData(card.doc, kText)->areaType, 6);
    const TellCase cases[] = {
        {"text frame, text screen", {kText}, ID_文章設定を表示, {kText}},
        {"picture then text", {kPicture, kText}, ID_文章設定を表示, {kText}},
        {"text then picture: the picture carries the frame", {kText, kPicture}, ID_文章設定を表示, {-1}},
        {"picture alone", {kPicture}, ID_文章設定を表示, {-1}},
        {"nothing selected", {}, ID_文章設定を表示, {-1}},
        {"text frame, picture screen", {kText}, ID_イラスト設定を表示, {}},
        {"text frame, back samples", {kText}, ID_うらレイアウト設定を表示, {}},
        {"text frame, no screen", {kText}, ID_設定画面を閉じる, {}},
    };
    for (const TellCase& c : cases) {
        SCOPED_TRACE(c.label);
        CScreenManager panes;
        RecordingScreen picture, text;
        ASSERT_TRUE(panes.SetPane(CScreenManager::kPictureScreenPane, &picture));
        ASSERT_TRUE(panes.SetPane(CScreenManager::kTextScreenPane, &text));
        SelectOnly(card.doc, c.selected);
        const int handed = TellSelectionScreens(panes, card.doc, c.screen);
        EXPECT_EQ(text.loads, c.textLoads);
        EXPECT_EQ(handed, c.textLoads.empty() ? -1 : c.textLoads.front());
        EXPECT_FALSE(text.focused) << "a selection in the card keeps the keyboard on the card";
        EXPECT_TRUE(picture.loads.empty()) << "only the text screen loads a text frame";
        EXPECT_EQ(picture.refreshedWith, std::vector<PCXDOC>{card.doc});
        EXPECT_EQ(text.refreshedWith, std::vector<PCXDOC>{card.doc});
    }
}

TEST(SelectionScreens, OnlyTheSettingScreensThatExistAreTold) {
    pcxtest::CardFixture card;
    SelectOnly(card.doc, {kText});
    // Neither screen made: nothing to tell, nothing handed.
    CScreenManager none;
    EXPECT_EQ(TellSelectionScreens(none, card.doc, ID_文章設定を表示), -1);

    // The picture screen alone.
    CScreenManager pictureOnly;
    RecordingScreen picture;
    ASSERT_TRUE(pictureOnly.SetPane(CScreenManager::kPictureScreenPane, &picture));
    EXPECT_EQ(TellSelectionScreens(pictureOnly, card.doc, ID_文章設定を表示), -1);
    EXPECT_EQ(picture.refreshedWith.size(), 1u);

    // A pane under id 7 that does not follow the selection, and a recording
    // screen under an id that is no setting screen: neither is told.
    CScreenManager others;
    OtherPane plain;
    RecordingScreen sender;
    ASSERT_TRUE(others.SetPane(CScreenManager::kTextScreenPane, &plain));
    ASSERT_TRUE(others.SetPane(CScreenManager::kSenderPane, &sender));
    EXPECT_EQ(TellSelectionScreens(others, card.doc, ID_文章設定を表示), -1);
    EXPECT_TRUE(sender.loads.empty());
    EXPECT_TRUE(sender.refreshedWith.empty());

    // Without a document nobody is told.
    CScreenManager panes;
    RecordingScreen text;
    ASSERT_TRUE(panes.SetPane(CScreenManager::kTextScreenPane, &text));
    EXPECT_EQ(TellSelectionScreens(panes, nullptr, ID_文章設定を表示), -1);
    EXPECT_TRUE(text.loads.empty());
    EXPECT_TRUE(text.refreshedWith.empty());
}

TEST(SelectionScreens, SettingScreenPanesAreIdsThreeToSeven) {
    CScreenManager panes;
    std::vector<OtherPane> all(CScreenManager::kPaneCount);
    for (int id = 0; id < CScreenManager::kPaneCount; ++id)
        ASSERT_TRUE(panes.SetPane(id, &all[static_cast<std::size_t>(id)]));
    for (int id = -1; id <= CScreenManager::kPaneCount; ++id) {
        CScreenPane* const expected = id >= 3 && id <= 7 ? &all[static_cast<std::size_t>(id)] : nullptr;
        EXPECT_EQ(panes.GetSettingScreenPane(id), expected) << id;
    }
}

}  // namespace selection_screens

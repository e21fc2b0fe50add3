// A card sent as a picture postcard: which cards may go, the picture's first
// size and the names the pictures are written under.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "LayoutFixtures.h"
#include "TestSupport.h"
#include "card/SendImageMailDialog.h"
#include "layout/Pcx.h"

namespace {

// 絵入りはがき (135) of 100 x 148 mm and 通常はがき (1) of the same size.
constexpr char kPostcardDictionary[] =
    "[1]\n0 = \"はがき\"\n1 = \"通常はがき（インクジェット紙）\"\n5 = 10000 14800\nbehavior31 = 1\n"
    "[135]\n0 = \"はがき\"\n1 = \"絵入りはがき\"\n5 = 10000 14800\nbehavior31 = 1\n";

TEST(ImagePostcard, OnlyAShownCardOnThePicturePostcardPaperOfItsSizeGoes) {
    pcxtest::CardFixture card;
    pctest::TempDir dictionary;
    pcxtest::UseDictionary(dictionary, kPostcardDictionary);
    PCXDOC empty = PCX_Open();
    ASSERT_NE(empty, nullptr);
    const struct {
        const char* name;
        bool withFrames;
        std::int32_t paper, width, height, direction;
        std::uint32_t refusal;
    } cases[] = {
        {"絵入りはがき, upright", true, 135, 10000, 14800, 1, 0},
        {"絵入りはがき, written across", true, 135, 10000, 14800, 2, 0},
        {"絵入りはがき, turned sideways", true, 135, 14800, 10000, 3, 0},
        {"turned, but the size not swapped", true, 135, 10000, 14800, 3, 0x0F801203},
        {"a size of the user's own on it", true, 135, 10000, 14000, 1, 0x0F801203},
        {"通常はがき of the same size", true, 1, 10000, 14800, 1, 0x0F801202},
        {"a paper of the user's own", true, -1, 10000, 14800, 1, 0x0F801202},
        {"nothing on the card", false, 135, 10000, 14800, 1, 0x0F802334},
    };
    for (const auto& c : cases) {
        PCXDOC doc = c.withFrames ? card.doc : empty;
        PcxDocumentData* record = PCX_GetDocumentData(doc);
        ASSERT_NE(record, nullptr);
        record->paperId = c.paper;
        record->paperRect.right = c.width;
        record->paperRect.bottom = c.height;
        record->documentDirection = c.direction;
        EXPECT_EQ(ImagePostcardRefusal(doc), c.refusal) << c.name;
    }
    EXPECT_EQ(ImagePostcardRefusal(nullptr), 0x0F801202u) << "no card";
    PCX_Close(empty);
}

TEST(ImagePostcard, TheLongerSideStartsAt800Dots) {
    const struct {
        SIZE pixels;
        int ratio;
    } cases[] = {
        {{378, 559}, 143},   // a postcard at 96 dpi
        {{559, 378}, 143},   // turned
        {{472, 699}, 114},   // at 120 dpi
        {{800, 600}, 100},
        {{1600, 1200}, 50},
        {{0, 0}, 100},       // nothing to measure
    };
    for (const auto& c : cases)
        EXPECT_EQ(InitialImageRatio(c.pixels), c.ratio) << c.pixels.cx << " x " << c.pixels.cy;
}

TEST(ImagePostcard, PicturesAreNamedByTheSecondTheyAreSent) {
    SYSTEMTIME time{};
    time.wYear = 2027;
    time.wMonth = 1;
    time.wDay = 2;
    time.wHour = 3;
    time.wMinute = 4;
    time.wSecond = 5;
    const std::wstring folder = L"C:\\ユーザー\\𠮷田\\PORTACD\\WORK";
    EXPECT_EQ(SentImagePath(folder, true, time), folder + L"\\h20270102030405.jpg");
    EXPECT_EQ(SentImagePath(folder, false, time), folder + L"\\temp.jpg");
    time.wMonth = 12;
    time.wDay = 31;
    time.wHour = 23;
    time.wMinute = 59;
    time.wSecond = 59;
    EXPECT_EQ(SentImagePath(folder, true, time), folder + L"\\h20271231235959.jpg");
}

}  // namespace

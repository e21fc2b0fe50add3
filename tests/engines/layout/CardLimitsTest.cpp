// What a card file can hold: an edit that would go beyond it is refused with
// a code and changes nothing, a save of such a card fails without writing,
// and a card at the limits saves and opens again.
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "layout/core/CardLimits.h"
#include "layout/core/Document.h"
#include "layout/core/EditedText.h"
#include "layout/core/Engine.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/RecordFields.h"
#include "EngineDocument.h"

using namespace pcxtest;
using qn::pcx::Area;
using qn::pcx::Document;
using qn::pcx::Engine;
using qn::pcx::kCardLimitExceeded;
using qn::pcx::kMaxTextUnits;

namespace {


// The text frame in character format with the caret after its text. A
// text of a million characters is only kept, not laid out: that would take
// the test far too long under the sanitizers.
void EditText(PCXDOC doc, const std::u16string& text)
{
    Assign(PCX_GetAreaData(doc, kText)->frameText, text);
    if (text.size() < 1000000) {
        ASSERT_TRUE(PCX_LayoutExecute(doc, kText)) << std::hex << PCX_GetLastError(doc);
    } else {
        PCX_BackupData(doc, kText);
    }
    PCX_SetCharacterFormatFrame(doc, kText, 1);
    PCX_SetCharacterFormatMode(doc, 1);
    ASSERT_EQ(qn::pcx::SetEditedTextSelection(DocOf(doc), kText, 0, text.size()), 0u);
}

void Caret(PCXDOC doc, std::size_t at) { ASSERT_EQ(qn::pcx::SetEditedTextSelection(DocOf(doc), kText, at, at), 0u); }

// Each edit starts from a card at (or one short of) a limit; `over` takes it
// past the limit, `within` only up to it.
struct EditCase {
    const char* label;
    void (*prepare)(PCXDOC);
    bool (*edit)(PCXDOC, bool over);
    // The engine's own edits put the frame back; a text the program wrote
    // into the record stays there, refused by layout and by a save.
    bool programWrites = false;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.label; }

class EditsWithinTheFile : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditsWithinTheFile, BeyondIsRefusedUpToIsSavedAndOpened)
{
    const EditCase& c = GetParam();
    CardFixture card;
    c.prepare(card.doc);
    PCX_UndoClear(card.doc);
    const std::u16string textBefore = Text(PCX_GetAreaData(card.doc, kText)->frameText);
    const int areasBefore = PCX_GetAreaCount(card.doc);

    EXPECT_FALSE(c.edit(card.doc, true));
    EXPECT_EQ(PCX_GetLastError(card.doc), kCardLimitExceeded);
    if (c.programWrites) {
        EXPECT_FALSE(PCX_Save(card.doc, Request(card.dir / "refused.pcd").get(), 0));
        EXPECT_EQ(PCX_GetLastError(card.doc), kCardLimitExceeded);
    } else {
        EXPECT_TRUE(Text(PCX_GetAreaData(card.doc, kText)->frameText) == textBefore);
        EXPECT_EQ(PCX_GetAreaCount(card.doc), areasBefore);
    }

    ASSERT_TRUE(c.edit(card.doc, false)) << std::hex << PCX_GetLastError(card.doc);
    const auto file = card.dir / "limit.pcd";
    ASSERT_TRUE(PCX_Save(card.doc, Request(file).get(), 0)) << std::hex << PCX_GetLastError(card.doc);
    const PCXDOC back = PCX_Open();
    EXPECT_TRUE(PCX_Load(back, Request(file).get(), nullptr)) << std::hex << PCX_GetLastError(back);
    EXPECT_EQ(PCX_GetAreaCount(back), PCX_GetAreaCount(card.doc));
    EXPECT_TRUE(Text(PCX_GetAreaData(back, kText)->frameText) == Text(PCX_GetAreaData(card.doc, kText)->frameText));
    PCX_Close(back);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditsWithinTheFile,
    ::testing::Values(
        // Typing a sample sentence (code page 932) into a full frame; within,
        // the full frame as it is.
        EditCase{"typed_text",
                 [](PCXDOC doc) { EditText(doc, std::u16string(kMaxTextUnits, u'あ')); },
                 [](PCXDOC doc, bool over) { return !over || PCX_InsertStringCharacterFormat(doc, "\x82\xa2", 0) != 0; }},
        // A text written into the record, then laid out.
        EditCase{"frame_text_in_the_record", [](PCXDOC) {},
                 [](PCXDOC doc, bool over) {
                     Assign(PCX_GetAreaData(doc, kText)->frameText,
                            std::u16string(kMaxTextUnits + (over ? 1 : 0), u'字'));
                     if (!over)
                         PCX_BackupData(doc, kText);  // kept, not laid out (see EditText)
                     return !over || PCX_LayoutExecute(doc, kText) != 0;
                 },
                 true},
        EditCase{"element_text",
                 [](PCXDOC) {},
                 [](PCXDOC doc, bool over) {
                     // Within: a usual name again, which the frame takes after the refusal.
                     Assign(PCX_GetElementData(doc, kName, 0)->text,
                            over ? std::u16string(kMaxTextUnits + 1, u'山') : u"𠮷田　花子");
                     return PCX_LayoutExecute(doc, kName) != 0;
                 },
                 true},
        // Paragraph formats: one per line, the last line's only when it is reached.
        EditCase{"paragraph_formats",
                 [](PCXDOC doc) { EditText(doc, std::u16string(qn::pcx::kMaxFormatRuns, u'\n')); },
                 [](PCXDOC doc, bool over) {
                     // The caret in the last paragraph needs one format more than there may be.
                     if (over)
                         Caret(doc, qn::pcx::kMaxFormatRuns);
                     else
                         EXPECT_EQ(qn::pcx::SetEditedTextSelection(DocOf(doc), kText, 0, qn::pcx::kMaxFormatRuns), 0u);
                     return PCX_SetCharacterFormatCommand(doc, 16, Int(1)) == 0;
                 }},
        // A card with as many frames as a file holds takes no more (and,
        // within, saves and opens as it is).
        EditCase{"areas",
                 [](PCXDOC doc) {
                     const std::int32_t pair[2] = {11, 0};
                     while (PCX_GetAreaCount(doc) < static_cast<int>(qn::pcx::kMaxCardAreas))
                         ASSERT_GT(PCX_CreateNewArea(doc, pair), 0);
                 },
                 [](PCXDOC doc, bool over) {
                     const std::int32_t pair[2] = {11, 0};
                     return !over || PCX_CreateNewArea(doc, pair) > 0;
                 }}),
    [](const auto& info) { return std::string(info.param.label); });

// Content the reader would refuse that reached the card without an edit
// (written into the records in place, or by the program's own objects):
// the save fails with the code and leaves no file.
struct SaveCase {
    const char* label;
    void (*spoil)(PCXDOC);
    std::uint32_t code = kCardLimitExceeded;
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.label; }

class SavesOnlyWhatOpens : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SavesOnlyWhatOpens, ASaveTheReaderWouldRefuseFails)
{
    CardFixture card;
    GetParam().spoil(card.doc);
    const auto file = card.dir / "refused.pcd";
    EXPECT_FALSE(PCX_Save(card.doc, Request(file).get(), 0));
    EXPECT_EQ(PCX_GetLastError(card.doc), GetParam().code);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_LT(PCX_SaveBackup(card.doc), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SavesOnlyWhatOpens,
    ::testing::Values(
        SaveCase{"frame_text",
                 [](PCXDOC doc) {
                     Assign(PCX_GetAreaData(doc, kText)->frameText, std::u16string(kMaxTextUnits + 1, u'字'));
                 }},
        SaveCase{"document_honorific",
                 [](PCXDOC doc) {
                     Assign(PCX_GetDocumentData(doc)->companyHonorific, std::u16string(kMaxTextUnits + 1, u'様'));
                 }},
        SaveCase{"list_join_text",
                 [](PCXDOC doc) {
                     PcxElementList& list = PCX_GetAreaData(doc, 5)->elementList;
                     std::free(list.elements[0].joinText);
                     list.elements[0].joinText = Dup(std::u16string(kMaxTextUnits + 1, u'、'));
                 }},
        SaveCase{"character_formats",
                 [](PCXDOC doc) {
                     Area& a = *DocOf(doc).AreaAt(kText);
                     a.formatRuns.resize(qn::pcx::kMaxFormatRuns + 1);
                 }},
        SaveCase{"frame_rectangle",
                 [](PCXDOC doc) { PCX_GetAreaData(doc, kText)->rect = {5000, 0, 1000, 100}; },
                 qn::pcx::kRectOutOfRange}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

// The card's sender-layout name: written without marking a card edited
// unless it named another layout, never past its field, and following the
// layout in use.
#include <gtest/gtest.h>

#include "AddresseeSideFixture.h"
#include "services/settings/CurrentSenderLayout.h"
#include "services/settings/UserSettings.h"
#include "card/design/SenderLayoutSync.h"
#include "misc/core/Cp932.h"

namespace {

std::string J(const char* utf8) { return qn::misc::Utf8ToCp932(utf8); }

TEST(SenderLayoutName, OnlyAChangedNameMarksTheCardEdited) {
    addresseetest::AddresseeSide side;
    PCXDOC doc = side.Doc();
    PCX_SetEditFlag(doc, 0);
    SetDocumentSenderLayoutName(doc, J("自宅用").c_str());
    EXPECT_EQ(DocumentSenderLayoutName(doc), u"自宅用");
    EXPECT_EQ(PCX_GetEditFlag(doc), 0) << "a card without a name is not edited by getting one";
    SetDocumentSenderLayoutName(doc, J("自宅用").c_str());
    EXPECT_EQ(PCX_GetEditFlag(doc), 0);
    SetDocumentSenderLayoutName(doc, J("会社用").c_str());
    EXPECT_EQ(PCX_GetEditFlag(doc), 1);

    // A name longer than the field is cut before its terminator.
    SetDocumentSenderLayoutName(doc, J("とても長い差出人レイアウトの名前です").c_str());
    const PcxDocumentData* data = PCX_GetDocumentData(doc);
    EXPECT_EQ(data->senderLayoutName[15], 0);
    EXPECT_EQ(DocumentSenderLayoutName(doc).size(), 15u);
}

TEST(SenderLayoutName, TheCardTakesTheLayoutInUse) {
    addresseetest::AddresseeSide side;
    CUserSettings settings;
    ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
    CurrentSenderLayout().Release();
    SyncSenderLayoutName(settings, side.Doc());
    EXPECT_EQ(DocumentSenderLayoutName(side.Doc()), u"差出人1");
    EXPECT_TRUE(HoldsSenderLayout(CurrentSenderLayout()));
    CurrentSenderLayout().Release();
}

}  // namespace

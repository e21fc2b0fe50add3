// The help topic each page of the decoration dialog names, for the frames of
// a real card: the topic follows the focused frame's kind where the page
// has one per kind.
#include "card/decoration/core/DecorationHelp.h"

#include <gtest/gtest.h>

#include "DecorationTestCard.h"

using namespace decoration;
using decorationtest::DecorationCard;

namespace {

// Reads the frame's state anew from the document on each call. Loaded records its own test failure
// when the state cannot be read, so a frame that fails to load shows up separately from a wrong
// topic.
int HelpKindOf(PCXDOC doc, int index) { return decorationtest::Loaded(doc, index).GetHelpKind(); }

// Each row goes from a frame index to its help kind, and from there with the page and tab to a
// topic id. The same page and tab can give different topics: Decoration with tab 0 is 11198 for
// the text frame but 10177 for the picture frame. A result of 0 means that the page itself names
// no topic; for the two picture tabs the topic comes from ImageSourceHelpId, which the next test
// covers.
TEST(DecorationHelp, EachPageNamesItsTopicForTheFocusedFrame) {
    DecorationCard card;
    // The table is built after the card because its rows copy frame indexes such as card.sender
    // and card.greeting, which are set only when the card's constructor has added those frames.
    const struct {
        const char* what;
        int frame;
        DesignPage page;
        int tab;
        std::uint32_t topic;
    } cases[] = {
        {"a text frame without a decoration", card.text, DesignPage::Decoration, 0, 11198},
        {"a vertical text frame's balloon", card.verticalText, DesignPage::Decoration, 1, 11167},
        {"the greeting's gradation background", card.greeting, DesignPage::Background, 2, 11172},
        {"an inserted item's plain colour", card.item, DesignPage::Background, 3, 11218},
        {"the sender frame decorated", card.sender, DesignPage::Decoration, 1, 11258},
        {"the sender frame without a background", card.sender, DesignPage::Background, 0, 11259},
        {"a picture frame without a decoration", card.picture, DesignPage::Decoration, 0, 10177},
        {"a picture frame's gradation", card.picture, DesignPage::Background, 2, 11159},
        {"a picture frame's plain colour", card.picture, DesignPage::Background, 3, 11160},
        {"a background picture: its sources name the topic", card.picture, DesignPage::Background, 1, 0},
        {"letter paper without lines", card.text, DesignPage::LetterPaper, 0, 11173},
        {"ruled letter paper", card.verticalText, DesignPage::LetterPaper, 2, 11177},
        {"a letter-paper picture: its sources name the topic", card.text, DesignPage::LetterPaper, 1, 0},
        {"no photo frame", card.picture, DesignPage::PhotoFrame, 0, 11161},
        {"no cutout", card.picture, DesignPage::Cutout, 0, 11165},
        {"a cutout along the outline", card.picture, DesignPage::Cutout, 1, 11265},
        {"a cutout mask", card.picture, DesignPage::Cutout, 2, 11210},
        {"the postal-code boxes name nothing", pcxtest::kPostal, DesignPage::Background, 3, 0},
    };
    // A mismatch does not stop the loop, so one run reports every wrong row by its description.
    for (const auto& c : cases)
        EXPECT_EQ(DesignPageHelpId(c.page, c.tab, HelpKindOf(card.doc, c.frame)), c.topic) << c.what;
}

// Target, source and frame kind all take part in the choice. Samples give 11169 for a text frame's
// background, 11156 for a picture frame's background and 11174 for letter paper. The postal-code
// boxes give 0 even with a valid target and source.
TEST(DecorationHelp, EachPictureSourceNamesItsTopicForTheTarget) {
    DecorationCard card;
    const struct {
        const char* what;
        int frame;
        ImageTarget target;
        ImageSource source;
        std::uint32_t topic;
    } cases[] = {
        {"a text frame's background from the samples", card.text, ImageTarget::Background, ImageSource::Samples, 11169},
        {"the greeting's background from the photo boxes", card.greeting, ImageTarget::Background,
         ImageSource::PhotoBoxes, 11170},
        {"a picture frame's background from a folder", card.picture, ImageTarget::Background, ImageSource::Folder,
         11158},
        {"a picture frame's background from the samples", card.picture, ImageTarget::Background,
         ImageSource::Samples, 11156},
        {"the sender frame's background from the photo boxes", card.sender, ImageTarget::Background,
         ImageSource::PhotoBoxes, 11261},
        {"the sender frame's background from a folder", card.sender, ImageTarget::Background, ImageSource::Folder,
         11262},
        {"letter-paper lines from the samples", card.verticalText, ImageTarget::LetterPaper, ImageSource::Samples,
         11174},
        {"letter-paper lines from a folder", card.text, ImageTarget::LetterPaper, ImageSource::Folder, 11176},
        {"a photo frame from the samples", card.picture, ImageTarget::PhotoFrame, ImageSource::Samples, 11162},
        {"a photo frame from the photo boxes", card.picture, ImageTarget::PhotoFrame, ImageSource::PhotoBoxes, 11163},
        {"the postal-code boxes name nothing", pcxtest::kPostal, ImageTarget::Background, ImageSource::Samples, 0},
    };
    // The kind is worked out from the row's own frame, not from the target, so a row must pair a
    // target with a frame that the expected topic belongs to.
    for (const auto& c : cases)
        EXPECT_EQ(ImageSourceHelpId(c.target, c.source, HelpKindOf(card.doc, c.frame)), c.topic) << c.what;
}

}  // namespace

// Writes the card-file fuzzer's seeds with the real writer:
//   make_card_corpus <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "layout/core/CardFile.h"
#include "layout/core/RecordText.h"

using namespace qn::pcx;

namespace {

// Replaces the file if it exists. The bytes go out exactly as SerializeCard returned them.
void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    // Binary mode matters because some platforms expand a 0x0A byte in text mode, which would
    // corrupt the seed.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_card_corpus <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Creates missing parent folders too, and accepts a folder that is already there, so the tool
    // can be rerun over an old corpus.
    std::filesystem::create_directories(folder);

    Document empty;
    Write(folder / "empty.card", SerializeCard(empty));

    Document card;
    // CreateArea needs this output argument, but nothing here reads it. The areas are addressed by
    // position in the type list: index 2 is type 2, 3 is type 5, 4 is type 6 and 5 is type 9.
    int count = 0;
    for (int type : {0, 1, 2, 5, 6, 9})
        card.CreateArea(type, 0, count);
    card.AreaAt(2)->AddElement(5, 0);
    AssignText(card.AreaAt(2)->ElementAt(0)->text, u"山田　太郎");
    AssignText(card.AreaAt(4)->Live().frameText, u"謹賀新年");
    // One shared picture serves every picture slot below. Its 64 equal bytes are not a real
    // bitmap, whatever the name says.
    auto picture = std::make_shared<Picture>();
    picture->bytes = std::vector<std::uint8_t>(64, 0x5A);
    picture->sourceName = u"花.bmp";
    card.AreaAt(3)->SetPicture(picture);
    PcxElementList& list = card.AreaAt(5)->Live().elementList;
    // elementCount has to match the length of the array allocated next.
    list.elementCount = 1;
    list.elements = static_cast<PcxListElement*>(std::calloc(1, sizeof(PcxListElement)));
    list.elements[0] = {-1, 12, 0, DupText(u"、"), nullptr};
    list.prefixText = DupText(u"〒");
    card.Record().documentBackground.kind = 2;
    // One extra stop means one 4-byte entry in each of the two arrays; calloc leaves both entries
    // zero.
    card.Record().documentBackground.extraStopCount = 1;
    card.Record().documentBackground.stopPositions = static_cast<std::int32_t*>(std::calloc(1, 4));
    card.Record().documentBackground.stopColors = static_cast<std::uint32_t*>(std::calloc(1, 4));
    card.Pictures().underlay = picture;
    Write(folder / "card.card", SerializeCard(card, u"C:\\カード\\元.pcx"));

    // Frame background, letter paper and character formats of a text frame.
    Area& text = *card.AreaAt(4);
    // The same card is changed further, so this seed also holds everything already in card.card.
    text.background.type = FrameBackground::Gradation;
    text.background.gradColorPos = {50};
    text.background.gradColorVal = {0x00FF00};
    text.letterPaper.type = LetterPaper::PictureLine;
    text.letterPaper.imageFileName = u"線.bmp";
    text.letterPaper.picture = picture;
    text.characterFormat = true;
    FormatRun run{0, 2, {}};
    run.format.face = u"ＭＳ ゴシック";
    run.format.underline = 3;
    run.format.tateChuYoko = true;
    text.formatRuns = {run};
    Write(folder / "decorated.card", SerializeCard(card));

    // A picture frame with a photo frame and a mask.
    Area& framed = *card.AreaAt(3);
    // Set only after decorated.card is written, so the photo frame appears in the last seed alone.
    framed.Live().photoFrameCutout = 4;
    framed.photoFrame.frame = picture;
    framed.photoFrame.mask = picture;
    Write(folder / "photo-frame.card", SerializeCard(card));
    return 0;
}

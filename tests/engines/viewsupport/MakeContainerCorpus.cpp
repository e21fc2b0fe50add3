// Writes the container fuzzer's seed files with the real writer, so that the
// seeds follow the format as it is:
//   make_container_corpus <folder>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "viewsupport/core/DocContainer.h"

using namespace qn::vda;

// Exits with 2 for wrong usage, 1 when a seed could not be written and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Missing parent folders are made too, and a folder that already exists is no error.
    std::filesystem::create_directories(folder);
    int failures = 0;
    // A failed save is reported and counted, and the remaining seeds are still written.
    auto save = [&](const char* name, const ContainerWriter& w) {
        if (w.Save(folder / name) != ContainerError::Ok) {
            std::fprintf(stderr, "cannot write %s\n", name);
            ++failures;
        }
    };

    // The smallest seed: a class name with no properties and no streams.
    save("empty-class.qndc", ContainerWriter(u"Text"));

    // This seed brings together text, 32-bit, 64-bit and date properties with one stream, so a
    // single file leads the fuzzer to each of these value kinds.
    ContainerWriter book(u"AddressV4.0");
    book.SetText(PropTag::Title, u"住所録");
    book.SetText(PropTag::Author, u"author");
    book.SetInt32(PropTag::RevisionCount, 3);
    book.SetInt64(PropTag::EditTime, 108000000000LL);
    book.SetDate(PropTag::Created, DocDate{2026, 12, 14, 9, 30, 0, 0});
    const std::vector<std::uint8_t> data = {'r', 'e', 'c', 'o', 'r', 'd', 's'};
    book.AddStream(kDataStream, data);
    save("address-book.qndc", book);

    // Small iteration counts so that the fuzzer can try passwords.
    ContainerWriter card(u"PostCardV3.0Omote");
    card.SetText(PropTag::PaperSize, u"はがき");
    card.SetReadOnlyRecommended(true);
    card.AddStream(kDataStream, data);
    card.AddStream(kDocInfoStream, std::vector<std::uint8_t>{1, 0, 0, 0});
    card.SetPassword(u"pw", 2);
    save("card-password.qndc", card);

    ContainerWriter streams(u"PostCardV3.0UraTemplate");
    // A length of 300 does not fit in one byte, and the stream after it has no bytes at all, so
    // the seed holds both a longer and an empty stream.
    streams.AddStream(kThumbStream, std::vector<std::uint8_t>(300, 0xAB));
    streams.AddStream(u"Empty", std::vector<std::uint8_t>());
    save("streams.qndc", streams);
    return failures == 0 ? 0 : 1;
}

/*
 * Opens the test extract once per process and hands the postal tests its dictionary, a lookup over
 * it and barcode services built on that lookup. The lookup asks for the dictionary and the
 * dictionary for the folder, so the first use opens what it needs and no setup call is required.
 * The other helpers check a dictionary against itself, read the tool's statistics and turn UTF-16
 * into UTF-8 for messages.
 */
#include "PostalTestSupport.h"

#include <fstream>
#include <stdexcept>

#include "TestSupport.h"
#include "misc/core/Cp932.h"
#include "postal/core/AddressNormalizer.h"
#include "postal/core/AddressSplitter.h"

namespace postaltest {

std::string U8(std::u16string_view text)
{
    return qn::misc::Utf16ToUtf8(text);
}

qn::postal::BarcodeServices ExtractBarcodeServices()
{
    qn::postal::BarcodeServices s;
    s.split = [](std::u16string_view a) -> std::optional<std::vector<qn::postal::AddressPart>> {
        return qn::postal::SplitAddress(&ExtractLookup(), a);
    };
    s.lookupCode = [](std::u16string_view a) -> std::u16string {
        const auto c = ExtractLookup().CodeOfAddress(a, true, true);
        return c.Found() ? qn::postal::FormatPostalCode(c.code) : std::u16string();
    };
    return s;
}

std::vector<std::string> CodesNotAsTheirPlaces(const qn::postal::CZipDictionary& dictionary, std::size_t limit)
{
    const qn::postal::CZipLookup z(dictionary);
    std::vector<std::string> wrong;
    for (std::uint32_t i = 0; i < dictionary.CodeCount() && wrong.size() < limit; ++i) {
        const qn::postal::CodeRecord c = dictionary.Code(i);
        // Looking at the two neighbours is enough only while records with equal codes lie side by
        // side.
        if ((i > 0 && dictionary.Code(i - 1).code == c.code) ||
            (i + 1 < dictionary.CodeCount() && dictionary.Code(i + 1).code == c.code)) {
            continue;  // several places: the levels they share
        }
        const std::u16string code = qn::postal::FormatPostalCode(c.code);
        for (const bool withPref : {true, false}) {
            const std::u16string built = z.PlaceAddress(c.place, withPref, dictionary.Text(c.remark));
            const auto found = z.AddressOfCode(code, withPref);
            if (!found || *found != built) {
                wrong.push_back(U8(code) + (withPref ? " " : " (no prefecture) ") + U8(found.value_or(u"-")) +
                                " != " + U8(built));
            }
        }
    }
    return wrong;
}

const char* ExtractFolder()
{
    static const std::string folder = pctest::PathFromEnvironment("PC_POSTAL_EXTRACT_DIR");
    return folder.c_str();
}

const qn::postal::CZipDictionary& Extract()
{
    // Never deleted, so references handed out stay valid even while other statics are destroyed.
    // If the open throws, the static stays unset and the next call tries again.
    static const qn::postal::CZipDictionary* dictionary = [] {
        auto* d = new qn::postal::CZipDictionary;
        if (d->OpenFile(std::filesystem::path(ExtractFolder()) / "zipdic.bin") != qn::postal::OpenStatus::Ok) {
            throw std::runtime_error("the test extract does not open");
        }
        return d;
    }();
    return *dictionary;
}

const qn::postal::CZipLookup& ExtractLookup()
{
    static const qn::postal::CZipLookup lookup(Extract());
    return lookup;
}

std::string Stat(const std::string& statsFile, const std::string& key)
{
    std::ifstream in(statsFile);
    std::string line;
    while (std::getline(in, line)) {
        // The "=" belongs to the match: key "codes" takes "12" from "codes=12" but passes over
        // "codes_old=9". An unreadable file or absent key gives an empty string.
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return {};
}

}  // namespace postaltest

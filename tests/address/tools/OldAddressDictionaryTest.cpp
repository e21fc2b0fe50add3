#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/tools/core/OldAddressDictionary.h"

namespace {

using qn::tools::COldAddressDictionary;
using qn::tools::OldAddressCandidate;

// A few lines as the build writes them from Japan Post's releases.
constexpr char kDictionary[] =
    "#old-address 1\n"
    "# older release 2018-01-25, newer release 2025-09-25\n"
    "兵庫県\t篠山市\t\t6692300\t兵庫県\t丹波篠山市\t\t1\t\n"
    "兵庫県\t篠山市\t北新町\t6692332\t兵庫県\t丹波篠山市\t北新町\t1\t\n"
    "福岡県\t筑紫郡那珂川町\t片縄\t8111201\t福岡県\t那珂川市\t片縄\t1\t\n"
    "静岡県\t浜松市中区\t中央\t4300929\t静岡県\t浜松市中央区\t中央\t1\t\n"
    "静岡県\t浜松市中区\t中央\t4308520\t静岡県\t浜松市中央区\t中央\t2\t静岡地方裁判所　浜松支部\n"
    "静岡県\t浜松市北区\t三ヶ日町三ヶ日\t4311414\t静岡県\t浜松市浜名区\t三ヶ日町三ヶ日\t1\t\n"
    "静岡県\t浜松市北区\t三ヶ日町三ヶ日\t4311497\t静岡県\t浜松市浜名区\t三ヶ日町三ヶ日\t2\t三ケ日町　農業協同組合\n"
    "静岡県\t浜松市東区\t有玉北町\t4338101\t静岡県\t浜松市中央区\t有玉北町\t1\t\n"
    "静岡県\t浜松市東区\t有玉北町\t4338102\t静岡県\t浜松市中央区\t有玉北町\t1\t\n";

std::vector<std::u16string> Lines(const std::vector<OldAddressCandidate>& found)
{
    std::vector<std::u16string> lines;
    for (const auto& c : found)
        lines.push_back(c.postal + u"|" + c.parts[0] + u"|" + c.parts[1] + u"|" + c.parts[2] + u"|" + c.parts[3] +
                        (c.kind == 2 ? u"|会社" : u""));
    return lines;
}

TEST(OldAddressDictionary, OldNamesGiveTheNewOnesWithTheRestOfTheAddressAsWritten)
{
    COldAddressDictionary dictionary;
    ASSERT_TRUE(dictionary.Load(kDictionary));
    struct Case {
        const char16_t* address;
        const char16_t* company;
        std::vector<std::u16string> found;
    };
    const Case cases[] = {
        {u"兵庫県篠山市北新町41", u"", {u"669-2332|兵庫県|丹波篠山市|北新町|41"}},
        // The prefecture left out, a blank between town and number.
        {u"篠山市北新町　41-2 ハイツ篠山102", u"", {u"669-2332|兵庫県|丹波篠山市|北新町|41-2 ハイツ篠山102"}},
        // A town the dictionary does not name: the rest of the municipality.
        {u"兵庫県篠山市西新町95", u"", {u"669-2300|兵庫県|丹波篠山市||西新町95"}},
        {u"福岡県筑紫郡那珂川町片縄3-12", u"", {u"811-1201|福岡県|那珂川市|片縄|3-12"}},
        // ケ for ヶ, as many write it.
        {u"静岡県浜松市北区三ケ日町三ケ日885", u"", {u"431-1414|静岡県|浜松市浜名区|三ヶ日町三ヶ日|885"}},
        // With the company named, its own code too.
        {u"静岡県浜松市北区三ヶ日町三ヶ日885", u"三ケ日町農業協同組合",
         {u"431-1414|静岡県|浜松市浜名区|三ヶ日町三ヶ日|885", u"431-1497|静岡県|浜松市浜名区|三ヶ日町三ヶ日|885|会社"}},
        {u"静岡県浜松市中区中央1-12-5", u"株式会社山田商事", {u"430-0929|静岡県|浜松市中央区|中央|1-12-5"}},
        // A town of two codes: both, for the user to choose.
        {u"静岡県浜松市東区有玉北町1100", u"", {u"433-8101|静岡県|浜松市中央区|有玉北町|1100",
                                               u"433-8102|静岡県|浜松市中央区|有玉北町|1100"}},
        // House numbers in full width or in kanji, and a building after them, kept as written.
        {u"兵庫県篠山市北新町４１－２　メゾン篠山Ｂ棟２０１", u"",
         {u"669-2332|兵庫県|丹波篠山市|北新町|４１－２　メゾン篠山Ｂ棟２０１"}},
        {u"静岡県浜松市中区中央一丁目十二番五号", u"", {u"430-0929|静岡県|浜松市中央区|中央|一丁目十二番五号"}},
        {u"福岡県筑紫郡那珂川町片縄三丁目１２番地の３", u"", {u"811-1201|福岡県|那珂川市|片縄|三丁目１２番地の３"}},
        // Today's names and names nobody changed: nothing to convert.
        {u"兵庫県丹波篠山市北新町41", u"", {}},
        {u"静岡県浜松市中央区中央1-12-5", u"", {}},
        {u"三重県津市栄町1-891", u"", {}},
        {u"", u"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(dictionary.Search(c.address, c.company)), c.found)
            << std::string(std::u16string_view(c.address).begin(), std::u16string_view(c.address).end()).size();
}

TEST(OldAddressDictionary, ADamagedOrForeignFileIsRefusedWhole)
{
    const std::string good = kDictionary;
    const std::vector<std::string> bad = {
        "",
        "兵庫県\t篠山市\t北新町\t6692332\t兵庫県\t丹波篠山市\t北新町\t1\t\n",  // no first line
        "#old-address 2\n",
        good + "兵庫県\t篠山市\t北新町\t669233\t兵庫県\t丹波篠山市\t北新町\t1\t\n",   // six digits
        good + "兵庫県\t篠山市\t北新町\t6692332\t兵庫県\t丹波篠山市\t北新町\t1\n",     // a field short
        good + "兵庫県\t篠山市\t北新町\t6692332\t兵庫県\t丹波篠山市\t北新町\t3\t\n",   // no such kind
        good + "静岡県\t浜松市中区\t中央\t4308520\t静岡県\t浜松市中央区\t中央\t2\t\n", // a company without its name
        good.substr(0, good.size() - 20),                                               // cut off
    };
    for (const std::string& text : bad) {
        COldAddressDictionary dictionary;
        EXPECT_FALSE(dictionary.Load(text)) << text.substr(0, 40);
        EXPECT_TRUE(dictionary.Empty());
    }
}

}  // namespace

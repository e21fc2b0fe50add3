// Which other programs' address-book files the automatic conversion finds on
// a drive, and the names their converted books get in the chosen folder.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "address/assist/core/AutoConvertSearch.h"

namespace {

using qn::assist::AutoConvertFileEntry;
using qn::assist::AutoConvertSearch;
using qn::assist::FolderEntry;

std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// Drives as folders of entries; every folder listed is remembered.
class TreeLister : public qn::assist::IFolderLister {
public:
    std::map<std::u16string, std::vector<FolderEntry>> folders;
    std::vector<std::u16string> listed;

    std::vector<FolderEntry> List(const std::u16string& folder) override
    {
        listed.push_back(folder);
        const auto found = folders.find(folder);
        return found == folders.end() ? std::vector<FolderEntry>{} : found->second;
    }
};

FolderEntry File(std::u16string name, bool hidden = false) { return {std::move(name), false, hidden, false, false}; }
FolderEntry Folder(std::u16string name, bool hidden = false, bool system = false, bool link = false)
{
    return {std::move(name), true, hidden, system, link};
}

std::vector<std::string> Sources(const std::vector<AutoConvertFileEntry>& found)
{
    std::vector<std::string> sources;
    for (const AutoConvertFileEntry& entry : found)
        sources.push_back(std::to_string(entry.product) + " " + Narrow(entry.source));
    return sources;
}

// A user's C: drive: books in the documents, in a hidden folder, a hidden
// book, one the converter refuses, system and dot folders, a link back up.
TreeLister UsersDrive()
{
    TreeLister tree;
    tree.folders[u"C:\\"] = {Folder(u"Users"), Folder(u"Windows", false, true), Folder(u".trash"), File(u"root.FWA")};
    tree.folders[u"C:\\Users\\"] = {Folder(u"taro"), Folder(u"loop", false, false, true)};
    tree.folders[u"C:\\Users\\taro\\"] = {Folder(u"AppData", true), File(u"nenga2019.fwa"), File(u"hidden.fwa", true),
                                         File(u"broken.fwa"), File(u"list.fwax"), File(u".fwa"), File(u"shop.mdb"),
                                         File(u"shop.fzd")};
    tree.folders[u"C:\\Users\\taro\\AppData\\"] = {File(u"old.fwa"), File(u"old.fzd")};
    tree.folders[u"C:\\Windows\\"] = {File(u"system.fwa")};
    tree.folders[u"C:\\.trash\\"] = {File(u"gone.fwa")};
    tree.folders[u"C:\\Users\\loop\\"] = {File(u"again.fwa")};
    tree.folders[u"D:\\"] = {File(u"backup.fzd")};
    return tree;
}

TEST(AutoConvertSearch, FindsWhatTheConverterAcceptsOutsideHiddenFilesSystemAndDotFolders)
{
    const struct {
        const char* what;
        std::vector<int> products;
        std::u16string drives;
        std::vector<std::string> found;
        std::vector<std::u16string> rootsListed;  // each drive root once per product extension
    } cases[] = {
        {"one extension, one drive", {0}, u"C", {"0 C:\\root.FWA", "0 C:\\Users\\taro\\nenga2019.fwa", "0 C:\\Users\\taro\\AppData\\old.fwa"},
         {u"C:\\"}},
        {"two extensions searched in turn over two drives", {2}, u"CD",
         {"2 C:\\Users\\taro\\shop.fzd", "2 C:\\Users\\taro\\AppData\\old.fzd", "2 D:\\backup.fzd",
          "2 C:\\Users\\taro\\shop.mdb"},
         {u"C:\\", u"D:\\", u"C:\\", u"D:\\"}},
        {"products in the order chosen", {2, 0}, u"D", {"2 D:\\backup.fzd"}, {u"D:\\", u"D:\\", u"D:\\"}},
        {"a product with nothing on the drive", {6}, u"C", {}, {u"C:\\"}},
    };
    for (const auto& c : cases) {
        TreeLister tree = UsersDrive();
        AutoConvertSearch search{tree, [](const std::u16string& path) { return path.find(u"broken") == std::u16string::npos; }};
        std::vector<AutoConvertFileEntry> found;
        EXPECT_TRUE(qn::assist::SearchDrivesForBooks(search, c.products, c.drives, found)) << c.what;
        EXPECT_EQ(Sources(found), c.found) << c.what;
        std::vector<std::u16string> roots;
        for (const std::u16string& folder : tree.listed) {
            EXPECT_EQ(folder.find(u"Windows"), std::u16string::npos) << c.what << ": a system folder was searched";
            EXPECT_EQ(folder.find(u"loop"), std::u16string::npos) << c.what << ": a link was followed";
            EXPECT_EQ(folder.find(u".trash"), std::u16string::npos) << c.what;
            if (folder.size() == 3)
                roots.push_back(folder);
        }
        EXPECT_EQ(roots, c.rootsListed) << c.what;
    }
}

TEST(AutoConvertSearch, CancellingKeepsWhatWasFoundAndSearchesNoFurther)
{
    TreeLister tree = UsersDrive();
    int folders = 0;
    AutoConvertSearch search{tree, [](const std::u16string&) { return true; }, [&] { return folders >= 3; },
                             [&](const std::u16string&) { ++folders; }};
    std::vector<AutoConvertFileEntry> found;
    EXPECT_FALSE(qn::assist::SearchDrivesForBooks(search, {0, 2}, u"CD", found));
    EXPECT_EQ(Sources(found), (std::vector<std::string>{"0 C:\\root.FWA", "0 C:\\Users\\taro\\nenga2019.fwa",
                                                         "0 C:\\Users\\taro\\broken.fwa"}));
    EXPECT_EQ(tree.listed.size(), 3u);
}

TEST(AutoConvertSearch, ProductsKeepTheirExtensions)
{
    const std::vector<std::vector<std::u16string>> expected = {{u"fwa"}, {u"fdm"}, {u"fzd", u"mdb"}, {u"hsa"},
                                                               {u"ata"}, {u"fya"}, {u"fga"}};
    for (int product = 0; product < qn::assist::kAutoConvertProducts; ++product)
        EXPECT_EQ(qn::assist::AutoConvertExtensions(product), expected[static_cast<std::size_t>(product)]) << product;
    EXPECT_TRUE(qn::assist::AutoConvertExtensions(7).empty());
    EXPECT_TRUE(qn::assist::AutoConvertExtensions(-1).empty());
}

TEST(AutoConvertSearch, TheConvertedBookTakesTheFirstFreeName)
{
    std::set<std::u16string> many;
    many.insert(u"住所録.qnr");
    for (int n = 1; n <= 998; ++n) {
        std::u16string name = u"住所録_";
        for (char c : std::string(n < 10 ? "00" : n < 100 ? "0" : "") + std::to_string(n))
            name += static_cast<char16_t>(c);
        many.insert(name + u".qnr");
    }
    std::set<std::u16string> all = many;
    all.insert(u"住所録_999.qnr");
    const struct {
        const char* what;
        std::u16string source;
        std::set<std::u16string> taken;
        std::u16string chosen;
    } cases[] = {
        {"free", u"C:\\old\\list.fwa", {}, u"list.qnr"},
        {"two taken", u"C:\\old\\list.fwa", {u"list.qnr", u"list_001.qnr"}, u"list_002.qnr"},
        {"a gap is taken first", u"C:\\old\\list.fwa", {u"list.qnr", u"list_002.qnr"}, u"list_001.qnr"},
        {"another book's names do not count", u"D:\\年賀\\髙橋家.fzd", {u"list.qnr"}, u"髙橋家.qnr"},
        {"only the last dot goes", u"C:\\a.b\\平成.10年.mdb", {}, u"平成.10年.qnr"},
        {"the last number", u"C:\\住所録.ata", many, u"住所録_999.qnr"},
        {"every name taken", u"C:\\住所録.ata", all, u""},
    };
    for (const auto& c : cases) {
        const std::u16string chosen = qn::assist::ChooseConvertedName(
            c.source, [&](const std::u16string& name) { return c.taken.count(name) != 0; });
        EXPECT_TRUE(chosen == c.chosen) << c.what << ": " << Narrow(chosen);
    }
}

}  // namespace

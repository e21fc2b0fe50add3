// The sample libraries the build ships (card designs, illustrations,
// backgrounds): each reads as a parts library, has what a user is promised
// of it, and every item names files that are there; the pictures name
// where they came from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "parts/core/PartsFile.h"
#include "tests/common/TestSupport.h"
#include "tests/common/TestText.h"

namespace fs = std::filesystem;

namespace {

// Tallies for one whole library. Walk only adds to them and never resets them, so a second library
// needs a fresh one. An item whose attr is neither 1 nor 2 counts in items but in neither
// orientation.
struct Counted {
    std::size_t items = 0, categories = 0, withSource = 0, portrait = 0, landscape = 0;
    std::vector<std::string> missing;
};

// Goes down the tree depth first. A node that is not an item counts as a category and is entered;
// the node passed in is not counted itself. File names are resolved against the same folder at
// whatever depth the item sits.
void Walk(const qn::parts::PartsNode& node, const fs::path& folder, Counted& counted) {
    for (const auto& child : node.children) {
        if (!child.IsItem()) {
            ++counted.categories;
            Walk(child, folder, counted);
            continue;
        }
        ++counted.items;
        counted.portrait += child.attr == 1 ? 1 : 0;
        counted.landscape += child.attr == 2 ? 1 : 0;
        for (const std::u16string& name : {child.data, child.thumb}) {
            // The error_code overloads keep an absent file from throwing, so it is recorded and
            // the walk goes on. An item that lacks both of its files adds two entries.
            std::error_code error;
            const fs::path file = folder / fs::path(name);
            if (name.empty() || !fs::is_regular_file(file, error) || fs::file_size(file, error) == 0)
                counted.missing.push_back(pctest::Utf8(child.name) + ": " + pctest::Utf8(name));
        }
        // The emptiness test has to come first, since front() on an empty container is undefined.
        if (!child.extra.empty() && !child.extra.front().empty())
            ++counted.withSource;
    }
}

TEST(ShippedSampleLibraries, ReadAndNameFilesThatAreThere) {
    const char* where = std::getenv("PC_SAMPLE_LIBRARIES");
    ASSERT_NE(where, nullptr);
    struct Case {
        const char* folder;
        const char* file;
        std::size_t leastItems;
        bool sourceNamed;  // pictures taken from elsewhere say where from
    };
    const Case cases[] = {
        {"Template", "SAMPLES.DIC", 40, false},
        {"Illust", "ILLUST.DIC", 200, true},
        {"Back", "BACK.DIC", 60, true},
    };
    for (const Case& c : cases) {
        const fs::path folder = fs::path(where) / c.folder;
        std::ifstream in(folder / c.file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        qn::parts::PartsNode root;
        qn::parts::PartsFileError error;
        // A library that does not parse ends the test here; the counts below use EXPECT, so a
        // shortfall in one library still lets the next be checked.
        ASSERT_TRUE(qn::parts::ParsePartsFile(text.str(), root, &error))
            << c.folder << " line " << error.line << ": " << error.what;
        Counted counted;
        Walk(root, folder, counted);
        EXPECT_GE(counted.items, c.leastItems) << c.folder;
        EXPECT_GE(counted.categories, 5u) << c.folder;
        EXPECT_TRUE(counted.missing.empty()) << c.folder << ": " << counted.missing.size() << " files missing, first "
                                             << (counted.missing.empty() ? "" : counted.missing.front());
        if (c.sourceNamed) {
            EXPECT_EQ(counted.withSource, counted.items) << c.folder;
        } else {
            // The orientation filter has something to show either way.
            EXPECT_GT(counted.landscape, 0u) << c.folder;
            EXPECT_GT(counted.portrait, counted.landscape) << c.folder;
        }
    }
}

}  // namespace

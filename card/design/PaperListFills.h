#pragma once
// The lists of the paper pages, filled from the paper dictionary in display
// order (entries offered on the pages only), and the entry the user's
// choice in them names: postcard kinds, the makers and products of
// commercial cards and label sheets, the envelopes' names.
#include <string>
#include <vector>

// One offered entry with the texts the lists are made of.
struct OfferedPaper {
    int key = -1;
    std::u16string category, name, product, usage;
};

// Every entry offered on the pages (item 20), in display order.
std::vector<OfferedPaper> OfferedPapers();

// The kinds a postcard page lists: the ordinary postcards' names (reply
// cards on the reply page, the others on the postcard page), each once, then
// "４面付はがき" (postcard page) and "市販はがき" when such papers are offered.
std::vector<std::u16string> PostcardKinds(const std::vector<OfferedPaper>& papers, bool reply);
// The category the commercial kind stands for on a page.
const char16_t* CommercialCategory(bool reply);
inline constexpr char16_t kFourUpKind[] = u"４面付はがき";
inline constexpr char16_t kCommercialKind[] = u"市販はがき";

// The makers of a category, each once, in display order.
std::vector<std::u16string> PaperMakers(const std::vector<OfferedPaper>& papers, const std::u16string& category);
// The products of a category's maker (any maker when maker is empty); usage,
// when not empty, keeps only the products of that usage.
std::vector<std::u16string> PaperProducts(const std::vector<OfferedPaper>& papers, const std::u16string& category,
                                          const std::u16string& maker, const std::u16string& usage = {});
// The names of a category, a name repeated right after itself listed once.
std::vector<std::u16string> PaperNames(const std::vector<OfferedPaper>& papers, const std::u16string& category);
// A product as its list shows it: entries without a product name by their name.
std::u16string ProductText(const OfferedPaper& paper);

// The first entry of the category with that name (any when null) and that
// product (as ProductText gives it; any when null); -1 for none.
int FindOfferedPaper(const std::vector<OfferedPaper>& papers, const std::u16string& category,
                     const std::u16string* name, const std::u16string* product = nullptr);
// The entry of a key; null when it is not offered.
const OfferedPaper* OfferedPaperOf(const std::vector<OfferedPaper>& papers, int key);

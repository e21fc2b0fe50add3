#include "card/design/PaperListFills.h"

#include <algorithm>
#include <cstdint>

#include "card/PaperClass.h"
#include "layout/Pcx.h"

namespace {

bool ListedOnPages(int key, std::int32_t& order) {
    std::int32_t listed = 0;
    const std::int32_t listedItem[1] = {kPaperListedItem}, orderItem[1] = {kPaperOrderItem};
    return PCX_DicGetData(key, listedItem, 1, &listed) && listed != 0 && PCX_DicGetData(key, orderItem, 1, &order);
}

void AddOnce(std::vector<std::u16string>& list, const std::u16string& text) {
    if (std::find(list.begin(), list.end(), text) == list.end())
        list.push_back(text);
}

bool IsReplyName(const std::u16string& name) { return name.starts_with(u"往復"); }

}  // namespace

std::vector<OfferedPaper> OfferedPapers() {
    struct Ordered {
        std::int32_t order;
        OfferedPaper paper;
    };
    std::vector<Ordered> found;
    const int count = PCX_DicGetCount();
    for (int key = 0; key < count; ++key) {
        std::int32_t order = 0;
        if (!ListedOnPages(key, order))
            continue;
        found.push_back({order,
                         {key, PaperEntryText(key, kPaperCategoryItem), PaperEntryText(key, kPaperNameItem),
                          PaperEntryText(key, kPaperProductItem), PaperEntryText(key, kPaperUsageItem)}});
    }
    std::stable_sort(found.begin(), found.end(), [](const Ordered& a, const Ordered& b) { return a.order < b.order; });
    std::vector<OfferedPaper> papers;
    papers.reserve(found.size());
    for (Ordered& entry : found)
        papers.push_back(std::move(entry.paper));
    return papers;
}

const char16_t* CommercialCategory(bool reply) { return reply ? u"市販往復はがき" : u"市販はがき"; }

std::vector<std::u16string> PostcardKinds(const std::vector<OfferedPaper>& papers, bool reply) {
    std::vector<std::u16string> kinds;
    bool fourUp = false, commercial = false;
    for (const OfferedPaper& paper : papers) {
        if (paper.category == u"はがき" && IsReplyName(paper.name) == reply)
            AddOnce(kinds, paper.name);
        fourUp = fourUp || paper.category == kFourUpKind;
        commercial = commercial || paper.category == CommercialCategory(reply);
    }
    if (fourUp && !reply)
        kinds.push_back(kFourUpKind);
    if (commercial)
        kinds.push_back(kCommercialKind);
    return kinds;
}

std::vector<std::u16string> PaperMakers(const std::vector<OfferedPaper>& papers, const std::u16string& category) {
    std::vector<std::u16string> makers;
    for (const OfferedPaper& paper : papers)
        if (paper.category == category)
            AddOnce(makers, paper.name);
    return makers;
}

std::u16string ProductText(const OfferedPaper& paper) { return paper.product.empty() ? paper.name : paper.product; }

std::vector<std::u16string> PaperProducts(const std::vector<OfferedPaper>& papers, const std::u16string& category,
                                          const std::u16string& maker, const std::u16string& usage) {
    std::vector<std::u16string> products;
    for (const OfferedPaper& paper : papers)
        if (paper.category == category && (maker.empty() || paper.name == maker) &&
            (usage.empty() || paper.usage == usage))
            products.push_back(ProductText(paper));
    return products;
}

std::vector<std::u16string> PaperNames(const std::vector<OfferedPaper>& papers, const std::u16string& category) {
    std::vector<std::u16string> names;
    for (const OfferedPaper& paper : papers)
        if (paper.category == category && (names.empty() || names.back() != paper.name))
            names.push_back(paper.name);
    return names;
}

int FindOfferedPaper(const std::vector<OfferedPaper>& papers, const std::u16string& category,
                     const std::u16string* name, const std::u16string* product) {
    for (const OfferedPaper& paper : papers)
        if (paper.category == category && (!name || paper.name == *name) &&
            (!product || ProductText(paper) == *product))
            return paper.key;
    return -1;
}

const OfferedPaper* OfferedPaperOf(const std::vector<OfferedPaper>& papers, int key) {
    for (const OfferedPaper& paper : papers)
        if (paper.key == key)
            return &paper;
    return nullptr;
}

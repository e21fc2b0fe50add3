#include "LayoutFixtures.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "layout/core/Engine.h"
#include "layout/core/FileBytes.h"

namespace pcxtest {

std::u16string Text(const PcxChar* text)
{
    if (!text)
        return {};
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

std::u16string Text(const PcxWideBuffer& buffer) { return Text(buffer.text); }

PcxChar* Dup(std::u16string_view text)
{
    auto* p = static_cast<PcxChar*>(std::malloc((text.size() + 1) * sizeof(PcxChar)));
    std::memcpy(p, text.data(), text.size() * sizeof(PcxChar));
    p[text.size()] = 0;
    return p;
}

void Assign(PcxWideBuffer& buffer, std::u16string_view text)
{
    std::free(buffer.text);
    buffer.text = text.empty() ? nullptr : Dup(text);
    buffer.length = static_cast<std::int32_t>(text.size());
}

std::vector<std::uint8_t> Bitmap8x8(int seed)
{
    std::vector<std::uint8_t> b(54 + 8 * 8 * 3, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, 8);
    put32(22, 8);
    b[26] = 1;
    b[28] = 24;
    for (std::size_t i = 54; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(seed));
    return b;
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const char kThreeEntryDictionary[] =
    "# three entries\n"
    "[0]\n0 = \"はがき\"\n1 = \"通常はがき\"\n2 = \"\"\n5 = 10000 14800\n6 = -1\n"
    "7 = 4360 1200 800 130 570 290 540 140 800\n20 = 1\n21 = 1\n35 = 20\nbehavior31 = 1\n"
    "[1]\n0 = \"はがき\"\n1 = \"往復はがき（返信）\"\n5 = 20000 14800\n20 = 1\n21 = 1\n35 = 10\n"
    "behavior31 = 2\nbehavior32 = 1\n"
    "[5]\n0 = \"封筒\"\n1 = \"長形3号\"\n5 = 12000 23500\n"
    "6 = 6360 1200 800 130 570 290 540 140 800\n22 = 3200\n24 = 0\n37 = 0\n20 = 1\n21 = 0\n35 = 30\n"
    "behavior31 = 4\n";

void UseDictionary(const pctest::TempDir& dir, const char* text)
{
    {
        std::ofstream out(dir / "paper.dic", std::ios::binary);
        out << text;
    }
    qn::pcx::Engine::Instance().ConfigureFiles(dir / "paper.dic", dir / "user" / "PaperDic.txt", dir / "backup");
}

void UseFixtureDictionary(const pctest::TempDir& dir)
{
    UseDictionary(dir, kThreeEntryDictionary);
}

Request::Request(const std::filesystem::path& path, std::u16string password, int openMode)
    : path_(qn::pcx::PathText(path)), password_(std::move(password))
{
    request_.path.text = const_cast<PcxChar*>(P(path_.c_str()));
    request_.path.length = static_cast<std::int32_t>(path_.size());
    if (!password_.empty()) {
        request_.password.text = const_cast<PcxChar*>(P(password_.c_str()));
        request_.password.length = static_cast<std::int32_t>(password_.size());
    }
    request_.openMode = openMode;
}

CardFixture::CardFixture()
{
    UseFixtureDictionary(dir);
    doc = PCX_Open();
    picturePath = dir.path() / qn::pcx::PathOf(u"花.bmp");
    WriteBytes(picturePath, Bitmap8x8(1));

    const int postal = AddArea(0, {4360, 1200, 9200, 2000});
    const int address = AddArea(1, {7000, 2500, 9000, 11000});
    const int name = AddArea(2, {4000, 3000, 6000, 12000});
    for (auto [area, kind, index, text] : {std::tuple{postal, 0, 0, u"1000001"},
                                           std::tuple{address, 1, 0, u"東京都千代田区千代田１－１"},
                                           std::tuple{name, 5, 0, u"山田　太郎"},
                                           std::tuple{name, 6, 0, u"様"}}) {
        const std::int32_t pair[2] = {kind, index};
        const int count = PCX_CreateNewElement(doc, area, pair);
        Assign(PCX_GetElementData(doc, area, count - 1)->text, text);
    }
    const int picture = AddArea(5, {1000, 8000, 5000, 13000});
    Assign(PCX_GetAreaData(doc, picture)->frameText, qn::pcx::PathText(picturePath));
    const int text = AddArea(6, {1000, 1000, 9000, 3000});
    Assign(PCX_GetAreaData(doc, text)->frameText, u"謹賀新年");
    const int item = AddArea(9, {1000, 3500, 9000, 4500});
    PcxElementList& list = PCX_GetAreaData(doc, item)->elementList;
    list.elementCount = 2;
    list.elements = static_cast<PcxListElement*>(std::calloc(2, sizeof(PcxListElement)));
    list.elements[0] = {-1, 12, 0, Dup(u"、"), nullptr};
    list.elements[1] = {2, 1, 3, nullptr, Dup(u"本人")};
    list.prefixText = Dup(u"〒");
    list.suffixText = nullptr;
    for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
        PCX_LayoutExecute(doc, i);
    PCX_UndoClear(doc);
    PCX_SetEditFlag(doc, 0);
}

CardFixture::~CardFixture() { PCX_Close(doc); }

int CardFixture::AddArea(int type, const PcxRect& rect) { return pcxtest::AddArea(doc, type, rect); }

int AddArea(PCXDOC doc, int type, const PcxRect& rect)
{
    PcxDocumentData* data = PCX_GetDocumentData(doc);
    const std::int32_t pair[2] = {type, data->areaCounts[type]};
    const int count = PCX_CreateNewArea(doc, pair);
    PCX_GetAreaData(doc, count - 1)->rect = rect;
    PCX_BackupData(doc, count - 1);
    return count - 1;
}

bool PutOnLabelSheet(PCXDOC doc)
{
    const PcxDocumentData* data = PCX_GetDocumentData(doc);
    PcxPaperSettings paper{};
    paper.paperId = -1;
    paper.width = 21000;
    paper.height = 29700;
    paper.documentDirection = data->documentDirection;
    paper.postalBoxCount = data->postalBoxCount == 5 ? 5 : 7;
    paper.senderMode = data->senderMode;
    // Rows, columns, margins L T R B, label width and length, gaps.
    const std::int32_t detail[12] = {5, 2, 1200, 2150, 1200, 2150, 9000, 5080, 600, 0, 0, 0};
    std::copy(std::begin(detail), std::end(detail), paper.detail);
    const std::int32_t margins[4] = {0, 0, 0, 0};
    return PCX_SetDocumentPaper(doc, &paper, margins) != 0;
}

}  // namespace pcxtest

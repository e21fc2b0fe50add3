// Prints a five-record address book through the print command's job onto
// the program's own front card, its addressee side filled by the addressee
// binding, to the current printer (the spooler test's PDF printer), as the
// job named by the first argument. The second argument picks the run:
//   selection      the five records selected out of list order, a send record asked for
//   mourning       every displayed record, mourning notices of the year skipped
//   offset N       the first record with the print position moved N/100 mm right and down
// Prints "page<TAB>postal<TAB>name" for each card in the order it must come
// out, "skipped<TAB>name" for each record left out, "marked<TAB>name" for each
// record carrying the printed mark afterwards and "sent<TAB>name" for each
// with the year's send record.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AddresseeSideFixture.h"
#include "PrintTestSupport.h"
#include "TestSupport.h"
#include "layout/core/Engine.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/win/GdiFontMetrics.h"
#include "print/AddresseeRecordFiller.h"
#include "print/CardPrintJob.h"
#include "print/CardPrinter.h"
#include "win/NextRecordView.h"

namespace {

constexpr int kYear = 2027;
constexpr int kNameItem = 14, kPostalItem = 33, kPrintedItem = 10;

struct Person {
    std::u16string postal, address1, address2, name;
};

// List order is the order they are added in.
const Person kPeople[] = {
    {u"100-0001", u"東京都千代田区千代田1-1", u"", u"山田　太郎"},
    {u"514-0003", u"三重県津市桜橋2丁目191-4", u"ハイツ桜橋203号室", u"髙橋　美和子"},
    {u"812-0011", u"福岡県福岡市博多区博多駅前3-25-21", u"", u"山﨑　健一"},
    {u"060-0001", u"北海道札幌市中央区北一条西2丁目", u"", u"佐藤　花子"},
    {u"900-0006", u"沖縄県那覇市おもろまち1-1-1", u"", u"比嘉　さくら"},
};

std::string Utf8(const std::u16string& text) { return addresseetest::Utf8(text); }

std::u16string Item(int rid, int item)
{
    CSprData v;
    return ADL_GetRecordItem(rid, 2, item, v) ? v.ToText().Str() : std::u16string();
}

void SetTitle(PCXDOC doc, const std::wstring& title)
{
    PcxDocumentData* data = PCX_GetDocumentData(doc);
    data->title.text = static_cast<PcxChar*>(std::calloc(title.size() + 1, sizeof(PcxChar)));
    std::copy(title.begin(), title.end(), data->title.text);
    data->title.length = static_cast<std::int32_t>(title.size());
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: print_job_run JOB-TITLE selection|mourning|offset N\n");
        return 2;
    }
    const std::wstring run = argv[2];
    qn::pcx::text::InstallGdiMetrics();
    addresseetest::AddresseeSide side;
    // The shipped paper dictionary: its postal-code frame is the one users
    // print, placed anew from it.
    qn::pcx::Engine::Instance().ConfigureFiles(pctest::PathFromEnvironment("PCX_SHIPPED_PAPER_DIC"),
                                               side.dir / "user" / "PaperDic.txt", side.dir / "backup");
    if (const int postal = side.AreaOf(0); postal >= 0)
        PCX_GetAreaData(side.Doc(), postal)->rect.left = -1;
    std::vector<int> ids;
    for (const Person& p : kPeople)
        ids.push_back(side.AddRecord({{kNameItem, p.name}, {16, u"様"}, {kPostalItem, p.postal}, {34, p.address1},
                                      {35, p.address2}}));
    CardPrintChoice choice;
    choice.copies = 1;
    std::vector<std::size_t> expected;
    if (run == L"selection") {
        for (std::size_t i : {3u, 0u, 4u, 2u, 1u})
            ADL_SelRecord(ids[i], 0);
        choice.range = CardPrintChoice::kSelected;
        choice.sendRecord = true;
        choice.sendKind = 1;
        choice.sendYear = kYear;
        expected = {0, 1, 2, 3, 4};
    } else if (run == L"mourning") {
        const ADLT_MIMAI_DATA mourning{kYear, 0, 2};
        ADL_SetMimaiDataOne(ids[2], 1, &mourning);
        choice.range = CardPrintChoice::kAllShown;
        choice.filter = {false, true, kYear};
        expected = {0, 1, 3, 4};
    } else if (run == L"offset" && argc > 3) {
        choice.range = CardPrintChoice::kFromTo;
        choice.offsetX = choice.offsetY = _wtoi(argv[3]);
        expected = {0};
    } else {
        std::fprintf(stderr, "print_job_run: unknown run\n");
        return 2;
    }
    PCXDOC doc = side.Doc();
    SetTitle(doc, argv[1]);
    CAddresseeRecordFiller filler(*side.cards, *side.binding);
    printtest::ScriptedProgress progress;
    std::uint32_t failure = 0;
    // The card view of the test has no window to route its events through:
    // the next-record question goes straight to the printer.
    pcxtest::NextRecordView view;
    qn::pcx::DocumentView* kept = qn::pcx::Engine::Instance().Find(doc)->view;
    CCardPrintJob job(choice, filler, progress, [&](std::uint32_t code) { failure = code; },
                      [&](CCardPrinter* printer) {
                          view.next = [printer] { return printer && printer->OnEngineNextRecord(0); };
                          qn::pcx::Engine::Instance().Find(doc)->view = printer ? &view : kept;
                      });
    const bool printed = job.PrintCurrentDocument(doc);
    for (std::size_t i : expected)
        std::printf("page\t%s\t%s\n", Utf8(kPeople[i].postal).c_str(), Utf8(kPeople[i].name).c_str());
    for (int rid : job.Skipped())
        std::printf("skipped\t%s\n", Utf8(Item(rid, kNameItem)).c_str());
    for (int rid : ids) {
        if (Item(rid, kPrintedItem) == u"済")
            std::printf("marked\t%s\n", Utf8(Item(rid, kNameItem)).c_str());
        ADLT_MIMAI_DATA sent{};
        if (ADL_GetMimaiDataOne(rid, 1, kYear, &sent) == 0 && sent.send == 1)
            std::printf("sent\t%s\n", Utf8(Item(rid, kNameItem)).c_str());
    }
    std::printf("printed %zu\n", job.Printed().size());
    if (!printed) {
        std::fprintf(stderr, "print_job_run: the print failed with 0x%08X\n", failure);
        return 1;
    }
    return 0;
}

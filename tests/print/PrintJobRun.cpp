// Prints a five-record address book through the print command's job onto
// the program's own front card, its addressee side filled by the addressee
// binding, to the current printer (the spooler test's PDF printer), as the
// job named by the first argument. The second argument picks the run:
//   selection      the five records selected out of list order, a send record asked for
//   mourning       every displayed record, mourning notices of the year skipped
//   offset N       the first record with the print position moved N/100 mm right and down
//   envelope N     the first record on a 長形3号 envelope whose flap, N/100 mm long, is
//                  opened out on its left (none for 0); prints "flap<TAB>paper<TAB>length<TAB>side"
//                  and the addressee frames ("frame")
//   custom         the first record on a user paper of 110 x 220 mm, kept through
//                  saving and loading the card
//   labels         a book of three on an A4 sheet of 2 x 5 labels of the user's own,
//                  from the second label; prints the sheet ("sheet") and the addressee
//                  frames the card has afterwards ("frame")
//   barcode        the first two records with the card's customer barcode, each
//                  page's bars from its own record ("barcode<TAB>name" for each)
//   both           the first three records front and back in one job, through the
//                  printer the printer library sets up for each side's paper; the job
//                  is named "PostCard-" + the title + "/うら面"
//   underlay       the first record on a card whose underlay is a dark picture from a
//                  folder named 𠮷田家の写真, shown on screen ("underlay<TAB>shown")
//   preview DIR    as both, for a book of three of its own; before printing, the
//                  card window's two-sided preview is drawn for each record made
//                  current in turn and kept in DIR as grey PGM pictures
//                  ("preview<TAB>record<TAB>side<TAB>file" for each)
// Prints "card<TAB>edited before<TAB>edited after<TAB>undone" for the card
// (whether the print left a step to undo), "page<TAB>postal<TAB>name" for each card in the order it must come
// out ("back<TAB>message" for a back page), "skipped<TAB>name" for each record left out, "marked<TAB>name" for each
// record carrying the printed mark afterwards and "sent<TAB>name" for each
// with the year's send record.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "AddresseeSideFixture.h"
#include "card/BothSidesPreview.h"
#include "card/PngDibReader.h"
#include "PrintTestSupport.h"
#include "TestSupport.h"
#include "card/CustomerBarcodeFrame.h"
#include "card/design/EnvelopeFlap.h"
#include "card/design/PaperChoice.h"
#include "layout/core/Engine.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/win/GdiFontMetrics.h"
#include "print/AddresseeRecordFiller.h"
#include "print/BothSidesPrintCommand.h"
#include "print/CardPrintJob.h"
#include "print/CardPrinter.h"
#include "print/LabelSheetPaper.h"
#include "print/PrintJobChannel.h"
#include "win/NextRecordView.h"

namespace {

constexpr int kYear = 2027;
constexpr int kNameItem = 14, kPostalItem = 33, kPrintedItem = 10;

struct Person {
    std::u16string postal, address1, address2, name, honorific = u"様";
};

// List order is the order they are added in.
const Person kPeople[] = {
    {u"100-0001", u"東京都千代田区千代田1-1", u"", u"山田　太郎"},
    {u"514-0003", u"三重県津市桜橋2丁目191-4", u"ハイツ桜橋203号室", u"髙橋　美和子"},
    {u"812-0011", u"福岡県福岡市博多区博多駅前3-25-21", u"", u"山﨑　健一"},
    {u"060-0001", u"北海道札幌市中央区北一条西2丁目", u"", u"佐藤　花子"},
    {u"900-0006", u"沖縄県那覇市おもろまち1-1-1", u"", u"比嘉　さくら"},
};

// The label sheet's book: a long building name on the second line, and names
// outside the everyday character set (髙, 﨑, 𠮷 beyond the BMP).
const Person kLabelPeople[] = {
    {u"514-8570", u"三重県津市広明町13番地", u"", u"髙橋　一郎"},
    {u"100-6790", u"東京都千代田区丸の内1-9-1", u"グラントウキョウノースタワー", u"山﨑　花子"},
    {u"060-0001", u"北海道札幌市中央区北1条西2丁目", u"", u"𠮷田　三郎"},
};

// The preview's book: a long address in 三重県, a name beyond the BMP (𠮷)
// and a company in half-width kana with voiced marks.
const Person kPreviewPeople[] = {
    {u"510-0822", u"三重県四日市市芝田1丁目2番3号", u"", u"髙橋　一郎"},
    {u"060-0001", u"北海道札幌市中央区北1条西2丁目", u"", u"𠮷田　三郎"},
    {u"530-0001", u"大阪府大阪市北区梅田3丁目1番1号", u"", u"株式会社　ｶﾞｲﾄﾞ", u"御中"},
};

std::string Utf8(const std::u16string& text) { return addresseetest::Utf8(text); }

// The preview picture (PNG) as a grey PGM; false when it cannot be read.
bool WritePreviewAsPgm(const std::filesystem::path& png, const std::filesystem::path& pgm)
{
    std::FILE* in = _wfopen(png.c_str(), L"rb");
    if (!in)
        return false;
    std::vector<std::uint8_t> bytes;
    for (int c; (c = std::fgetc(in)) != EOF;)
        bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(in);
    const CPictureDib dib = LoadPngPicture(bytes, RGB(255, 255, 255));
    if (!dib || dib.BitCount() != 24)
        return false;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib.Get()));
    const auto* rows = reinterpret_cast<const std::uint8_t*>(header) + header->biSize;
    const int width = dib.Width(), height = dib.Height();
    const std::uint32_t stride = DibRowSize(24, width);
    const bool bottomUp = header->biHeight > 0;
    std::FILE* out = _wfopen(pgm.c_str(), L"wb");
    if (out) {
        std::fprintf(out, "P5\n%d %d\n255\n", width, height);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = rows + stride * static_cast<std::uint32_t>(bottomUp ? height - 1 - y : y);
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = row + 3 * x;
                std::fputc((p[0] * 114 + p[1] * 587 + p[2] * 299) / 1000, out);
            }
        }
        std::fclose(out);
    }
    GlobalUnlock(dib.Get());
    return out != nullptr;
}

std::u16string Item(int rid, int item)
{
    CSprData v;
    return ADL_GetRecordItem(rid, 2, item, v) ? v.ToText().Str() : std::u16string();
}

constexpr char16_t kMessage[] = u"謹んで新年のお慶びを申し上げます";

std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

// The message side on the two-sided postcard paper, a sheet of the card document.
PCXDOC OpenMessageSide(CCardDocument& cards)
{
    std::uint32_t code = 0;
    if (cards.OpenNewSheet(1, true, &code, false, true) <= 0)
        return nullptr;
    PCXDOC back = cards.GetActiveDoc();
    PcxDocumentData* data = PCX_GetDocumentData(back);
    data->paperId = 135;
    data->paperRect = {0, 0, 10000, 14800};
    data->documentDirection = 1;
    const int area = pcxtest::AddArea(back, 6, {1500, 2000, 8500, 12000});
    if (area < 0)
        return nullptr;
    pcxtest::Assign(PCX_GetAreaData(back, area)->frameText, kMessage);
    PCX_LayoutExecute(back, area);
    return back;
}

// The card on a user paper of the size, saved and loaded again.
bool UseCustomPaper(PCXDOC doc, const std::filesystem::path& file, std::int32_t width, std::int32_t height)
{
    const PcxDocumentData* data = PCX_GetDocumentData(doc);
    PcxPaperSettings paper{};
    paper.paperId = -1;
    paper.width = width;
    paper.height = height;
    paper.documentDirection = data->documentDirection;
    paper.postalBoxCount = data->postalBoxCount;
    paper.senderMode = data->senderMode;
    const std::int32_t margins[4] = {0, 0, 0, 0};
    if (!PCX_SetDocumentPaper(doc, &paper, margins))
        return false;
    pcxtest::Request request(file);
    return PCX_SaveAs(doc, request.get(), 0) && PCX_Load(doc, request.get(), nullptr);
}

// The card on an A4 sheet of 2 x 5 address labels of 90 x 50.8 mm, 6 mm
// apart across, laid out through the label geometry, saved and loaded again.
bool UseLabelSheet(PCXDOC doc, const std::filesystem::path& file)
{
    LabelSheetRecord sheet;
    sheet.extentX = 21000;
    sheet.extentY = 29700;
    sheet.countX = 2;
    sheet.countY = 5;
    sheet.sizeX = 9000;
    sheet.sizeY = 5080;
    sheet.marginLeft = 1200;
    sheet.marginTop = 2150;
    sheet.gapX = 600;
    CLabelSheetGeometry geometry;
    geometry.Set(sheet);
    geometry.Get(sheet);
    if (!ApplyLabelSheet(doc, sheet))
        return false;
    pcxtest::Request request(file);
    return PCX_SaveAs(doc, request.get(), 0) && PCX_Load(doc, request.get(), nullptr);
}

void SetTitle(PCXDOC doc, const std::wstring& title) { pcxtest::Assign(PCX_GetDocumentData(doc)->title, U16(title)); }

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: print_job_run JOB-TITLE selection|mourning|custom|labels|both|barcode|offset N\n");
        return 2;
    }
    const std::wstring run = argv[2];
    qn::pcx::text::InstallGdiMetrics();
    const bool labels = run == L"labels";
    const bool preview = run == L"preview";
    if (preview && argc < 4) {
        std::fprintf(stderr, "print_job_run: preview needs the folder for its pictures\n");
        return 2;
    }
    const std::span<const Person> people = labels    ? std::span<const Person>(kLabelPeople)
                                            : preview ? std::span<const Person>(kPreviewPeople)
                                                      : std::span<const Person>(kPeople);
    addresseetest::AddresseeSide side;
    // The shipped paper dictionary: its postal-code frame is the one users
    // print, placed anew from it.
    printtest::UseShippedPaperDictionary(side.dir / "user");
    if (const int postal = side.AreaOf(0); postal >= 0)
        PCX_GetAreaData(side.Doc(), postal)->rect.left = -1;
    std::vector<int> ids;
    for (const Person& p : people)
        ids.push_back(side.AddRecord({{kNameItem, p.name}, {16, p.honorific}, {kPostalItem, p.postal}, {34, p.address1},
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
    } else if (run == L"custom") {
        choice.range = CardPrintChoice::kFromTo;
        expected = {0};
        if (!UseCustomPaper(side.Doc(), side.dir / "custom.pcd", 11000, 22000)) {
            std::fprintf(stderr, "print_job_run: the user paper was not kept (0x%08X)\n",
                         PCX_GetLastError(side.Doc()));
            return 1;
        }
        const PcxDocumentData* data = PCX_GetDocumentData(side.Doc());
        std::printf("paper\t%d\t%d\t%d\n", data->paperId, data->paperRect.right, data->paperRect.bottom);
    } else if (labels) {
        // Three records from the second label: one sheet, the first label
        // left blank. The program's own card makes its addressee frames as
        // the first record is filled in, on the label.
        choice.range = CardPrintChoice::kFromTo;
        choice.rangeFrom = 1;
        choice.rangeTo = 3;
        choice.tackStart = 2;
        expected = {0, 1, 2};
        if (!UseLabelSheet(side.Doc(), side.dir / "labels.pcd")) {
            std::fprintf(stderr, "print_job_run: the label sheet was not kept (0x%08X)\n",
                         PCX_GetLastError(side.Doc()));
            return 1;
        }
        const PcxDocumentData* data = PCX_GetDocumentData(side.Doc());
        const LabelSheetRecord sheet = ReadLabelSheet(*data);
        std::printf("sheet\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", data->paperId, sheet.extentX,
                    sheet.extentY, sheet.countX, sheet.countY, sheet.sizeX, sheet.sizeY, sheet.marginLeft,
                    sheet.marginTop, sheet.gapX, sheet.gapY);
    } else if (run == L"both" || preview) {
        choice.range = CardPrintChoice::kFromTo;
        choice.rangeFrom = 1;
        choice.rangeTo = 3;
        expected = {0, 1, 2};
    } else if (run == L"barcode") {
        choice.range = CardPrintChoice::kFromTo;
        choice.rangeFrom = 1;
        choice.rangeTo = 2;
        expected = {0, 1};
        int barcode = -1;
        if (const std::uint32_t code = InsertCustomerBarcode(side.Doc(), barcode)) {
            std::fprintf(stderr, "print_job_run: no barcode frame (0x%08X)\n", code);
            return 1;
        }
    } else if (run == L"underlay") {
        choice.range = CardPrintChoice::kFromTo;
        expected = {0};
        // An 8 x 8 picture of dark grey: on paper it would darken the whole card.
        const std::filesystem::path folder = side.dir.path() / L"𠮷田家の写真";
        std::filesystem::create_directories(folder);
        std::vector<char> bmp(54 + 8 * 8 * 3, static_cast<char>(0x30));
        const std::uint32_t header[] = {static_cast<std::uint32_t>(bmp.size()), 0, 54, 40, 8, 8};
        bmp[0] = 'B';
        bmp[1] = 'M';
        std::memcpy(&bmp[2], header, sizeof header);
        const std::uint16_t planesBits[] = {1, 24};
        std::memcpy(&bmp[26], planesBits, sizeof planesBits);
        std::memset(&bmp[30], 0, 24);
        const std::filesystem::path picture = folder / L"下絵.bmp";
        std::FILE* out = _wfopen(picture.c_str(), L"wb");
        if (!out || std::fwrite(bmp.data(), 1, bmp.size(), out) != bmp.size()) {
            std::fprintf(stderr, "print_job_run: the underlay picture was not written\n");
            return 1;
        }
        std::fclose(out);
        if (!PCX_SetSitae(side.Doc(), reinterpret_cast<const PcxChar*>(picture.c_str()))) {
            std::fprintf(stderr, "print_job_run: the underlay was refused (0x%08X)\n", PCX_GetLastError(side.Doc()));
            return 1;
        }
        PCX_SetSitaeVisible(side.Doc(), 1);
        std::printf("underlay\t%d\n", PCX_IsOrgSitae(side.Doc()) ? 0 : PCX_GetSitaeVisible(side.Doc()));
    } else if (run == L"envelope" && argc > 3) {
        choice.range = CardPrintChoice::kFromTo;
        expected = {0};
        constexpr int kLongEnvelope3 = 20;
        const std::int32_t length = _wtoi(argv[3]);
        EnvelopeFlap flap{length, 0, length > 0};  // on the left of the addressee side
        std::uint32_t code = ApplyPaperChoice(side.Doc(), kLongEnvelope3);
        if (code == 0)
            code = ApplyEnvelopeFlap(side.Doc(), flap);
        if (code != 0) {
            std::fprintf(stderr, "print_job_run: the envelope was refused (0x%08X)\n", code);
            return 1;
        }
        const PcxDocumentData* data = PCX_GetDocumentData(side.Doc());
        std::printf("flap\t%d\t%d\t%d\n", data->paperId, data->pageShift, data->pageShiftSide);
    } else if (run == L"offset" && argc > 3) {
        choice.range = CardPrintChoice::kFromTo;
        choice.offsetX = choice.offsetY = _wtoi(argv[3]);
        // The stored output settings ride along with the position.
        choice.outputMethod = 2;
        choice.gradationOutput = 1;
        expected = {0};
    } else {
        std::fprintf(stderr, "print_job_run: unknown run\n");
        return 2;
    }
    PCXDOC doc = side.Doc();
    SetTitle(doc, argv[1]);
    PCXDOC back = nullptr;
    BothSidesPrinter printer;
    if (run == L"both" || preview) {
        back = OpenMessageSide(*side.cards);
        std::wstring device;
        if (!back || !ReadPrinterForPaper(*PCX_GetDocumentData(doc), printer.device, printer.frontMode) ||
            !ReadPrinterForPaper(*PCX_GetDocumentData(back), device, printer.backMode)) {
            std::fprintf(stderr, "print_job_run: no message side or no printer for the paper\n");
            return 1;
        }
        // Three collated copies asked for in the driver's modes: each sheet
        // still prints once.
        for (std::vector<BYTE>* block : {&printer.frontMode, &printer.backMode}) {
            auto* mode = reinterpret_cast<DEVMODEW*>(block->data());
            mode->dmCopies = 3;
            mode->dmCollate = DMCOLLATE_TRUE;
            mode->dmFields |= DM_COPIES | DM_COLLATE;
        }
        BothSidesPrinter forced = printer;
        if (ForceSingleCopies(forced))
            for (const DEVMODEW* mode : {forced.Front(), forced.Back()})
                std::printf("copies\t%d\t%d\n", mode->dmCopies, mode->dmCollate);
        pcxtest::Assign(PCX_GetDocumentData(doc)->fileName, u"C:\\はがき\\" + U16(argv[1]) + u".pcd");
        pcxtest::Assign(PCX_GetDocumentData(back)->fileName, u"C:\\はがき\\うら面.pcd");
    }
    CAddresseeRecordFiller filler(*side.cards, *side.binding);
    if (preview)
        for (std::size_t i : expected) {
            // The record made current fills the front, as a move in the list does.
            ADL_JmpRecord(ids[i]);
            filler.FillFromCurrentRecord(doc);
            for (int sideNo = 0; sideNo < 2; ++sideNo) {
                std::filesystem::path drawn;
                const std::filesystem::path kept = std::filesystem::path(argv[3]) /
                                                   (L"preview-" + std::to_wstring(i + 1) + (sideNo ? L"-back.pgm" : L"-front.pgm"));
                // The preview pictures have fixed names in the user's folder, which a
                // PORTACD.exe of another test in this prefix may delete as its card
                // pane closes: draw again when the picture went before it was read.
                bool made = false;
                for (int attempt = 0; attempt < 3 && !made; ++attempt)
                    made = RenderSidePreview(*side.cards, sideNo, 0, drawn) && WritePreviewAsPgm(drawn, kept);
                if (!made) {
                    std::fprintf(stderr, "print_job_run: no preview of side %d for record %zu\n", sideNo, i + 1);
                    return 1;
                }
                std::printf("preview\t%zu\t%d\t%s\n", i + 1, sideNo, kept.filename().string().c_str());
            }
        }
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
    // What undo holds and whether the card counts as changed are the user's
    // edits, not the print's.
    PCX_UndoClear(doc);
    const int editedBefore = PCX_GetEditFlag(doc);
    CPrinterLibraryJobs jobs;
    const bool printed = back ? job.PrintBothSides(doc, back, printer, jobs) : job.PrintCurrentDocument(doc);
    for (std::size_t i : expected) {
        std::printf("page\t%s\t%s\n", Utf8(people[i].postal).c_str(), Utf8(people[i].name).c_str());
        if (back)
            std::printf("back\t%s\n", Utf8(kMessage).c_str());
        if (run == L"barcode")
            std::printf("barcode\t%s\n", Utf8(people[i].name).c_str());
    }
    std::printf("card\t%d\t%d\t%d\n", editedBefore, PCX_GetEditFlag(doc), PCX_Undo(doc));
    for (int rid : job.Skipped())
        std::printf("skipped\t%s\n", Utf8(Item(rid, kNameItem)).c_str());
    for (int rid : ids) {
        if (Item(rid, kPrintedItem) == u"済")
            std::printf("marked\t%s\n", Utf8(Item(rid, kNameItem)).c_str());
        if (Item(rid, kPrintedItem + 1) == u"済")
            std::printf("back marked\t%s\n", Utf8(Item(rid, kNameItem)).c_str());
        ADLT_MIMAI_DATA sent{};
        if (ADL_GetMimaiDataOne(rid, 1, kYear, &sent) == 0 && sent.send == 1)
            std::printf("sent\t%s\n", Utf8(Item(rid, kNameItem)).c_str());
    }
    if (labels || run == L"envelope")
        for (int i = 0, n = PCX_GetAreaCount(doc); i < n; ++i)
            if (const PcxAreaRecord* area = PCX_GetAreaData(doc, i); area && area->areaType >= 0 && area->areaType <= 2)
                std::printf("frame\t%d\t%d\t%d\t%d\t%d\n", area->areaType, area->rect.left, area->rect.top,
                            area->rect.right, area->rect.bottom);
    const qn::pcx::PrintOptions& options = qn::pcx::Engine::Instance().Find(doc)->printOptions;
    std::printf("options\t%d\t%d\n", options.outputMethod, options.gradation);
    std::printf("printed %zu\n", job.Printed().size());
    if (!printed) {
        std::fprintf(stderr, "print_job_run: the print failed with 0x%08X\n", failure);
        return 1;
    }
    return 0;
}

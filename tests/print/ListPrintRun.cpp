// list_print_run JOB-TITLE simple|tabbed: prints a book of 300 addressees as
// a table to the current printer (the spooler test's PDF printer) under the
// job title, after drawing every page of its preview. Writes, one a line:
// "preview<TAB>page-parts<TAB>parts" and "name<TAB>name" for each record in
// list order; the first preview page goes to the screenshots.
// list_print_run JOB-TITLE fallback: the simple list in the face a machine
// without ＭＳ ゴシック falls back to (written as "face<TAB>name").
// list_print_run JOB-TITLE default N [metafiles]: prints a book of N as the simple
// panel's first list without a preview (the benchmark's run) and writes the
// job's start as Unix time ("started T"), its own time ("loop S"), the
// peak working set ("peak-memory BYTES") and the working set with the book
// read, before the job ("memory-before BYTES"); with "metafiles" it draws
// the pages into metafiles only (the program's own part of the time).
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "TestText.h"
#include "WindowTestKit.h"
#include "print/ListPrintFontList.h"
#include "print/ListPrintJob.h"
#include "print/PrinterInfoCache.h"
#include "uilib/text/WideString.h"

namespace {

const char* const kSurnames[] = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村", "小林", "加藤",
                                 "吉田", "山田", "佐々木", "山口", "松本", "井上", "木村", "林", "斎藤", "清水"};
const char* const kGiven[] = {"一郎", "花子", "健太", "美咲", "翔太", "陽菜", "大輔", "由美", "誠", "さくら",
                              "浩二", "恵子", "拓也", "真由美", "悠斗"};
const char* const kPlaces[] = {"北海道札幌市中央区北一条西2-1", "宮城県仙台市青葉区国分町3-7-1",
                               "東京都千代田区丸の内1-9-1 グラントウキョウノースタワー 12階",
                               "神奈川県横浜市西区みなとみらい2-3-1", "愛知県名古屋市中村区名駅1-1-4",
                               "京都府京都市下京区烏丸通塩小路下ル東塩小路町721-1",
                               "大阪府大阪市北区梅田3-1-1", "福岡県福岡市博多区博多駅中央街1-1",
                               "沖縄県那覇市泉崎1-2-2", "三重県津市広明町13"};

struct Person {
    std::wstring name, kana, postal, address, phone;
};

std::wstring W(const char* utf8)
{
    const std::u16string text = pctest::U(utf8);
    return {text.begin(), text.end()};
}

std::vector<Person> Book(int count)
{
    std::vector<Person> people;
    for (int i = 0; i < count; ++i) {
        Person p;
        p.name = W(kSurnames[i % 20]) + L"　" + W(kGiven[i / 20 % 15]);
        p.kana = L"ﾌﾘｶﾞﾅ" + std::to_wstring(i + 1);
        wchar_t postal[16];
        std::swprintf(postal, 16, L"%03d-%04d", 100 + i % 800, (i * 37) % 10000);
        p.postal = postal;
        p.address = W(kPlaces[i % 10]);
        wchar_t phone[20];
        std::swprintf(phone, 20, L"0%d-%04d-%04d", 3 + i % 7, (i * 53) % 10000, (i * 91) % 10000);
        p.phone = phone;
        people.push_back(p);
    }
    return people;
}

// The panel's part: the printed columns and each record's texts.
class BookSource final : public IListPrintSource {
public:
    enum Column { kNumber, kName, kKana, kPostal, kAddress, kPhone };
    BookSource(const std::vector<Person>& people, std::vector<std::pair<Column, int>> columns)
        : people_(people), columns_(std::move(columns)) {}
    int GetColumnWidth(int column, int& width) override
    {
        width = columns_[column].second;
        return 0;
    }
    int GetCellText(int row, int column, bool& number, std::wstring& text) override
    {
        static const wchar_t* const names[] = {L"No.", L"氏名", L"フリガナ", L"〒", L"住所", L"電話"};
        const Column kind = columns_[column].first;
        number = row > 0 && kind == kNumber;
        if (row == 0) {
            text = names[kind];
        } else if (row <= static_cast<int>(people_.size()) && !number) {
            const Person& p = people_[row - 1];
            const std::wstring* texts[] = {nullptr, &p.name, &p.kana, &p.postal, &p.address, &p.phone};
            text = *texts[kind];
        }
        return 0;
    }
    int Count() const { return static_cast<int>(columns_.size()); }

private:
    const std::vector<Person>& people_;
    std::vector<std::pair<Column, int>> columns_;
};

void SavePreview(HENHMETAFILE page, const std::string& name)
{
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(page, sizeof(header), &header);
    const int width = 700;
    const int height = static_cast<int>(static_cast<long long>(width) * (header.rclFrame.bottom - header.rclFrame.top) /
                                        std::max(1L, header.rclFrame.right - header.rclFrame.left));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    PlayEnhMetaFile(dc, page, &all);
    GdiFlush();
    pctest::Capture capture;
    capture.width = width;
    capture.height = height;
    const auto* pixels = static_cast<const DWORD*>(bits);
    capture.pixels.assign(pixels, pixels + width * height);
    pctest::SaveScreenshot(capture, name);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

double UnixNow()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return static_cast<double>(ticks - 116444736000000000ULL) / 1e7;
}

PROCESS_MEMORY_COUNTERS Memory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: list_print_run JOB-TITLE simple|tabbed|fallback|default [N]\n");
        return 2;
    }
    const std::wstring kind = argv[2];
    const bool bench = kind == L"default";
    const std::vector<Person> people = Book(bench && argc > 3 ? std::max(1, _wtoi(argv[3])) : 300);
    CListPrintSettings settings;
    std::vector<std::pair<BookSource::Column, int>> columns;
    if (kind == L"simple" || kind == L"fallback" || bench) {
        settings = CListPrintSettings::Simple();
        columns = {{BookSource::kNumber, 5}, {BookSource::kName, 16}, {BookSource::kPostal, 8},
                   {BookSource::kAddress, 40}, {BookSource::kPhone, 14}};
    } else {
        // Chosen columns too wide for one page across, with a title and a header.
        settings.titleAlign = 2;
        settings.titleText = u"2027年 年賀状 送付先一覧";
        settings.titleFontSize = 16.0;
        settings.titleFill = 12;
        settings.titleFillColor = 0xC08040;
        settings.headerPos = 3;
        settings.headerText = u"%F  印刷日 %D";
        settings.pageNumberPos = 2;
        settings.fontSize = 11.0;
        columns = {{BookSource::kNumber, 5}, {BookSource::kName, 16}, {BookSource::kKana, 14},
                   {BookSource::kPostal, 8}, {BookSource::kAddress, 60}, {BookSource::kPhone, 14}};
    }
    if (kind == L"fallback") {
        // A machine without the standard face: the face the panels fall back to.
        std::vector<ListPrintFace> faces = PrinterFaces();
        std::erase_if(faces, [](const ListPrintFace& face) { return face.name == kStandardListPrintFace; });
        settings.fontName = settings.titleFontName = ChooseListPrintFace(faces, kStandardListPrintFace);
        std::printf("face\t%s\n", pctest::Utf8(settings.fontName).c_str());
    }
    settings.printCount = static_cast<int>(people.size());
    BookSource source(people, columns);
    CListPrintJob job;
    FillListPrintJob(settings, source.Count(), argv[1], L"年賀状2027", &source, job);
    CPrinterInfoCache& printer = ProgramPrinterCache();
    printer.margins = {1000, 1000, 1000, 1000};
    job.printer = &printer;

    if (bench && argc > 4 && std::wstring(argv[4]) == L"metafiles") {
        // The program's own part: every page drawn into a metafile, as the
        // preview draws it, without a printer driver.
        const SIZE_T before = Memory().WorkingSetSize;
        const double started = UnixNow();
        int pages = 0;
        ListPrintState at;
        for (int page = 1;; ++page) {
            bool last = false;
            ListPrintState next;
            for (int part = 1; part == 1 || part <= job.partCount; ++part) {
                HENHMETAFILE metafile = nullptr;
                if (job.RenderPreviewPage(at, page, part, &metafile, &next, &last))
                    return 1;
                DeleteEnhMetaFile(metafile);
                ++pages;
            }
            if (last)
                break;
            at = next;
        }
        std::printf("started %.6f\nloop %.6f\npages %d\n", started, UnixNow() - started, pages);
        std::printf("peak-memory %llu\nmemory-before %llu\n", static_cast<unsigned long long>(Memory().PeakWorkingSetSize),
                    static_cast<unsigned long long>(before));
        return 0;
    }
    if (bench) {
        const SIZE_T before = Memory().WorkingSetSize;
        const double started = UnixNow();
        if (const std::uint32_t code = job.Print()) {
            std::fprintf(stderr, "list_print_run: the print failed (0x%08X)\n", code);
            return 1;
        }
        std::printf("started %.6f\nloop %.6f\n", started, UnixNow() - started);
        std::printf("peak-memory %llu\nmemory-before %llu\n", static_cast<unsigned long long>(Memory().PeakWorkingSetSize),
                    static_cast<unsigned long long>(before));
        return 0;
    }

    // The preview, page part by page part, as its window pages.
    int pageParts = 0;
    ListPrintState state;
    for (int page = 1;; ++page) {
        bool last = false;
        ListPrintState next;
        for (int part = 1; part == 1 || part <= job.partCount; ++part) {
            HENHMETAFILE metafile = nullptr;
            if (const std::uint32_t code = job.RenderPreviewPage(state, page, part, &metafile, &next, &last)) {
                std::fprintf(stderr, "list_print_run: preview page %d-%d failed (0x%08X)\n", page, part, code);
                return 1;
            }
            ++pageParts;
            if (page == 1)
                SavePreview(metafile, "list-print-preview-" + pctest::Utf8(U16Of(kind)) + "-" +
                                          std::to_string(part));
            DeleteEnhMetaFile(metafile);
        }
        if (last)
            break;
        state = next;
    }
    std::printf("preview\t%d\t%d\n", pageParts, job.partCount);
    if (const std::uint32_t code = job.Print()) {
        std::fprintf(stderr, "list_print_run: the print failed (0x%08X)\n", code);
        return 1;
    }
    for (const Person& p : people)
        std::printf("name\t%s\n", pctest::Utf8(U16Of(p.name)).c_str());
    return 0;
}

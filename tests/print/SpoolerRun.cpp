// Prints records of a small address book through the card print loop on
// the current printer (the spooler test's PDF printer), as the job named by
// the first argument: three sample records, or N generated ones. Prints one
// line per sample record (postal code, a tab, the name) for the checker,
// then "printed N", the job's start as Unix time ("started T"), the loop's
// own time ("loop S seconds"), the process's peak memory ("peak-memory
// BYTES", its largest working set) and its working set when the job started
// ("memory-before BYTES", the book of records in it). With "--metafiles"
// the loop draws into metafiles only (the benchmark's measure of the
// program's own cost), "--metafile-pages" into a metafile a page as before;
// with "--postscript FILE" it prints on the default printer's driver into
// FILE, without the spooler (the driver's own cost, and its output to read).
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PrintTestSupport.h"
#include "layout/win/PrintTarget.h"
#include "layout/core/Engine.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/win/GdiFontMetrics.h"
#include "misc/core/Text.h"
#include "print/CardPrinter.h"
#include "win/NextRecordView.h"

namespace {

// The default printer's device context, its job written to a file.
class FilePrintTarget final : public qn::pcx::PrintTarget {
public:
    FilePrintTarget(HDC dc, std::wstring file) : dc_(dc), file_(std::move(file)) {}
    ~FilePrintTarget() override { DeleteDC(dc_); }
    qn::pcx::PrintDevice Device() const override { return qn::pcx::DeviceOf(dc_); }
    bool StartJob(const std::wstring& title) override
    {
        DOCINFOW doc{};
        doc.cbSize = sizeof doc;
        doc.lpszDocName = title.c_str();
        doc.lpszOutput = file_.c_str();
        return StartDocW(dc_, &doc) > 0;
    }
    HDC StartPage() override { return ::StartPage(dc_) > 0 ? dc_ : nullptr; }
    bool EndPage() override { return ::EndPage(dc_) > 0; }
    bool EndJob() override { return EndDoc(dc_) > 0; }
    void AbortJob() override { AbortDoc(dc_); }

private:
    HDC dc_;
    std::wstring file_;
};

HDC DefaultPrinterDc()
{
    wchar_t name[256];
    DWORD size = 256;
    return GetDefaultPrinterW(name, &size) ? CreateDCW(L"WINSPOOL", name, nullptr, nullptr) : nullptr;
}

double UnixNow()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return (ticks - 116444736000000000ULL) / 1e7;
}

// The program's own loop without a printer: the pages are recorded into
// metafiles of up to a hundred pages each, let go when full. A printer makes
// no device for each page, and a metafile does (about 36 wineserver requests
// under Wine); one a page would count that against the program.
class RecordingTarget final : public qn::pcx::PrintTarget {
public:
    static constexpr int kPagesAFile = 100;

    RecordingTarget(std::int32_t width, std::int32_t height, bool filePerPage)
        : frame_{0, 0, width, height}, pagesAFile_(filePerPage ? 1 : kPagesAFile)
    {
        screen_ = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
        device_ = qn::pcx::DeviceOf(screen_);
        device_.sheetWidth = device_.printableWidth = static_cast<int>(width * device_.dpiX / 2540.0 + 0.5);
        device_.sheetHeight = device_.printableHeight = static_cast<int>(height * device_.dpiY / 2540.0 + 0.5);
        device_.offsetX = device_.offsetY = 0;
    }
    ~RecordingTarget() override
    {
        Close();
        DeleteDC(screen_);
    }
    qn::pcx::PrintDevice Device() const override { return device_; }
    bool StartJob(const std::wstring&) override { return true; }
    HDC StartPage() override
    {
        if (!file_)
            file_ = CreateEnhMetaFileW(screen_, nullptr, &frame_, nullptr);
        return file_;
    }
    bool EndPage() override
    {
        if (++pages_ % pagesAFile_ == 0)
            Close();
        return true;
    }
    bool EndJob() override
    {
        Close();
        return true;
    }
    void AbortJob() override { Close(); }

private:
    void Close()
    {
        if (file_)
            DeleteEnhMetaFile(CloseEnhMetaFile(file_));
        file_ = nullptr;
    }
    RECT frame_;
    int pagesAFile_;
    HDC screen_ = nullptr;
    HDC file_ = nullptr;
    qn::pcx::PrintDevice device_;
    int pages_ = 0;
};

PROCESS_MEMORY_COUNTERS Memory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

std::string Utf8(const std::u16string& text)
{
    const std::wstring wide(text.begin(), text.end());
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: print_spooler_run JOB-TITLE [RECORDS] [--metafiles | --metafile-pages | --postscript FILE]\n");
        return 2;
    }
    const int count = argc > 2 ? _wtoi(argv[2]) : 3;
    if (argc > 3 && (std::wstring(argv[3]) == L"--metafiles" || std::wstring(argv[3]) == L"--metafile-pages")) {
        const bool filePerPage = std::wstring(argv[3]) == L"--metafile-pages";
        qn::pcx::SetPrintTargetProvider([filePerPage](const PcxDocumentData& r, std::uint32_t&) {
            return std::unique_ptr<qn::pcx::PrintTarget>(
                std::make_unique<RecordingTarget>(r.paperRect.right, r.paperRect.bottom, filePerPage));
        });
    } else if (argc > 4 && std::wstring(argv[3]) == L"--postscript") {
        const std::wstring file = argv[4];
        qn::pcx::SetPrintTargetProvider([file](const PcxDocumentData&, std::uint32_t& failure) {
            HDC dc = DefaultPrinterDc();
            if (!dc)
                failure = 1;
            return dc ? std::unique_ptr<qn::pcx::PrintTarget>(std::make_unique<FilePrintTarget>(dc, file)) : nullptr;
        });
    }
    if (ADL_AppInit() != 0)
        return 1;
    qn::pcx::text::InstallGdiMetrics();
    const auto records = count <= 3 ? std::vector<printtest::AddressRecord>(printtest::SampleRecords().begin(),
                                                                            printtest::SampleRecords().begin() + count)
                                    : printtest::GeneratedRecords(count);
    const std::vector<int> ids = printtest::AddToBook(records);
    PCXDOC doc = printtest::OpenPostcard();
    PcxDocumentData* data = PCX_GetDocumentData(doc);
    const std::wstring title = argv[1];
    data->title.text = static_cast<PcxChar*>(std::calloc(title.size() + 1, sizeof(PcxChar)));
    std::copy(title.begin(), title.end(), data->title.text);
    data->title.length = static_cast<std::int32_t>(title.size());

    printtest::BookFiller filler;
    printtest::ScriptedProgress progress;
    std::uint32_t failure = 0;
    CCardPrinter printer(false, filler, progress, [&](std::uint32_t code) { failure = code; });
    printer.printedMarks = 1;
    pcxtest::NextRecordView view;
    view.next = [&printer] { return printer.OnEngineNextRecord(0); };
    qn::pcx::Engine::Instance().Find(doc)->view = &view;
    // The book of N records is the test's, not the print's: what the job
    // adds is measured from here.
    const std::uint64_t before = Memory().WorkingSetSize;
    const double started = UnixNow();
    const int result = printer.PrintOneSide(doc, ids, 1, 1, nullptr, nullptr);
    const double loop = UnixNow() - started;
    qn::pcx::Engine::Instance().Find(doc)->view = nullptr;
    if (count <= 3) {
        for (const auto& r : records)
            std::printf("%s\t%s\n", Utf8(r.postal).c_str(), Utf8(r.name).c_str());
    }
    std::printf("printed %zu\n", printer.Printed().size());
    std::printf("started %.6f\nloop %.6f seconds\n", started, loop);
    std::printf("peak-memory %llu\nmemory-before %llu\n", static_cast<unsigned long long>(Memory().PeakWorkingSetSize),
                static_cast<unsigned long long>(before));
    PCX_Close(doc);
    ADL_AppTerm();
    if (!result) {
        std::fprintf(stderr, "print_spooler_run: the print failed with 0x%08X\n", failure);
        return 1;
    }
    return 0;
}

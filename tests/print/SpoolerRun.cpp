// Prints records of a small address book through the card print loop on
// the current printer (the spooler test's PDF printer), as the job named by
// the first argument: three sample records, or N generated ones. Prints one
// line per sample record (postal code, a tab, the name) for the checker,
// then "printed N", and the job's start as Unix time ("started T") and the
// loop's own time ("loop S seconds"). With "--metafiles" the loop draws
// into metafiles only (the benchmark's measure of the program's own cost).
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PrintTestSupport.h"
#include "layout/win/MetafilePrintTarget.h"
#include "layout/core/Engine.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/win/GdiFontMetrics.h"
#include "misc/core/Text.h"
#include "print/CardPrinter.h"
#include "win/NextRecordView.h"

namespace {

double UnixNow()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return (ticks - 116444736000000000ULL) / 1e7;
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
        std::fprintf(stderr, "usage: print_spooler_run JOB-TITLE [RECORDS] [--metafiles]\n");
        return 2;
    }
    const int count = argc > 2 ? _wtoi(argv[2]) : 3;
    auto pages = std::make_shared<qn::pcx::MetafileJob>();
    if (argc > 3 && std::wstring(argv[3]) == L"--metafiles") {
        qn::pcx::SetPrintTargetProvider([pages](const PcxDocumentData& r, std::uint32_t&) {
            return std::unique_ptr<qn::pcx::PrintTarget>(
                std::make_unique<qn::pcx::MetafilePrintTarget>(pages, r.paperRect.right, r.paperRect.bottom));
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
    PCX_Close(doc);
    ADL_AppTerm();
    if (!result) {
        std::fprintf(stderr, "print_spooler_run: the print failed with 0x%08X\n", failure);
        return 1;
    }
    return 0;
}

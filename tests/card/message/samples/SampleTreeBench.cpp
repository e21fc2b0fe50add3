// Opening the sample tree over a shipped library (every category, as a
// fully opened tree reads them) and reading its first page of thumbnails,
// against listing the library's folder with FindFirstFile in the same run;
// one pair per library (0 card designs, 1 illustrations, 2 backgrounds).
// The tree is meant to cost at most three times the listing. Built with
// win64, run under Wine by hand, the repetitions interleaved so that a
// changing load weighs on both sides of a pair alike:
//   tools/wine/wine-run out/win64/.../sample_tree_bench.exe --benchmark_repetitions=7
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/list/ThumbnailLoader.h"
#include "controls/list/ThumbnailPackFile.h"
#include "controls/list/core/PlainBitmap.h"
#include "parts/Pcxp.h"

namespace {

struct Library {
    const wchar_t* folder;
    const wchar_t* file;
};
constexpr Library kLibraries[] = {{L"Template", L"SAMPLES.DIC"}, {L"Illust", L"ILLUST.DIC"}, {L"Back", L"BACK.DIC"}};
// The first page: what a sample grid shows when its screen first opens, at
// most three columns of two rows of the middle thumbnail size (the grid
// reads the pictures of the cells it paints, no others), each made by the
// grid's own thumbnail reader for a cell of that size.
constexpr int kFirstPage = 6;
constexpr int kMiddleThumbnailSide = 96;

std::wstring Root() {
    wchar_t buffer[MAX_PATH] = {};
    if (::GetEnvironmentVariableW(L"PC_SAMPLE_LIBRARIES", buffer, MAX_PATH) > 0)
        return buffer;
    return PC_SAMPLES_DIR;
}

std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

// Every node under the path (depth entries), categories and items, read as
// the tree reads them; the first leaf category's path is kept.
void ReadLevel(PCXP_HANDLE list, std::vector<std::int32_t>& path, int depth, std::vector<std::int32_t>& firstLeaf,
               int& nodes) {
    path.resize(static_cast<std::size_t>(depth) + 1, -1);
    path[static_cast<std::size_t>(depth)] = -1;
    const int count = PCXP_GetCount(list, depth, path.data());
    for (int i = 0; i < count; ++i) {
        path[static_cast<std::size_t>(depth)] = i;
        path.resize(static_cast<std::size_t>(depth) + 2, -1);
        path[static_cast<std::size_t>(depth) + 1] = -1;
        PCXP_ITEMDATA record{};
        if (PCXP_GetItemData(list, depth + 1, path.data(), &record)) {
            ++nodes;
            PCXP_FreeItemData(&record);
        }
        const int kind = PCXP_GetItemKind(list, depth + 1, path.data(), 1);
        if (kind == 2)
            ReadLevel(list, path, depth + 1, firstLeaf, nodes);
        else if (kind == 1 && firstLeaf.empty() && PCXP_GetCount(list, depth + 1, path.data()) > 0)
            firstLeaf.assign(path.begin(), path.begin() + depth + 1);
        path.resize(static_cast<std::size_t>(depth) + 1);
    }
}

void BM_ListFolderWithFindFirstFile(benchmark::State& state) {
    const Library& library = kLibraries[state.range(0)];
    const std::wstring root = Root();
    for (auto _ : state) {
        int files = 0;
        WIN32_FIND_DATAW found{};
        HANDLE find = ::FindFirstFileW((root + L"\\" + library.folder + L"\\*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) {
            state.SkipWithError("the library's folder is not there");
            break;
        }
        do
            ++files;
        while (::FindNextFileW(find, &found));
        ::FindClose(find);
        benchmark::DoNotOptimize(files);
    }
}
BENCHMARK(BM_ListFolderWithFindFirstFile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The thumbnail files of the first page of the first category (path: that
// category's entries).
std::vector<std::wstring> FirstPageThumbnails(PCXP_HANDLE list, std::vector<std::int32_t> path,
                                              const std::wstring& folder) {
    std::vector<std::wstring> thumbs;
    if (path.empty())
        return thumbs;
    path.push_back(-1);
    const int depth = static_cast<int>(path.size());
    path.push_back(-1);
    const int count = PCXP_GetCount(list, depth - 1, path.data());
    for (int i = 0; i < count && i < kFirstPage; ++i) {
        path[static_cast<std::size_t>(depth) - 1] = i;
        PCXP_ITEMDATA record{};
        if (!PCXP_GetItemData(list, depth, path.data(), &record))
            continue;
        thumbs.push_back(folder + L"\\" +
                         std::wstring(record.thumb, record.thumb + std::char_traits<char16_t>::length(record.thumb)));
        PCXP_FreeItemData(&record);
    }
    return thumbs;
}

// The library opened and every category read as a fully opened tree reads
// them; the list (0 when the library did not open) and the first category.
PCXP_HANDLE OpenTree(const Library& library, const std::wstring& folder, std::vector<std::int32_t>& firstLeaf,
                     int& nodes) {
    PCXP_HANDLE list = PCXP_OpenList();
    const int classNumber = PCXP_AddClass(list);
    if (!PCXP_Open2(list, classNumber, U16(folder + L"\\" + library.file).c_str())) {
        PCXP_CloseList(list);
        return 0;
    }
    std::vector<std::int32_t> path{classNumber - 1};
    ReadLevel(list, path, 1, firstLeaf, nodes);
    return list;
}

// The first page's thumbnail files of the library, read once before a measurement.
std::vector<std::wstring> FirstPageOf(const Library& library, const std::wstring& folder) {
    int nodes = 0;
    std::vector<std::int32_t> firstLeaf;
    PCXP_HANDLE list = OpenTree(library, folder, firstLeaf, nodes);
    std::vector<std::wstring> thumbs = list ? FirstPageThumbnails(list, firstLeaf, folder) : std::vector<std::wstring>();
    PCXP_CloseList(list);
    return thumbs;
}

// Each time as a grid first opening the library: its thumbnail pack (when
// it has one) is read anew.
int DecodeAll(const std::vector<std::wstring>& thumbs) {
    ForgetThumbnailPack();
    int pictures = 0;
    for (const std::wstring& thumb : thumbs) {
        const QxThumbnail made = LoadThumbnail(thumb, kMiddleThumbnailSide, kMiddleThumbnailSide, RGB(255, 255, 255));
        if (made.bitmap) {
            ++pictures;
            ::DeleteObject(made.bitmap);
        }
    }
    return pictures;
}

void BM_OpenSampleTreeAndFirstPage(benchmark::State& state) {
    const Library& library = kLibraries[state.range(0)];
    const std::wstring folder = Root() + L"\\" + library.folder;
    for (auto _ : state) {
        int nodes = 0;
        std::vector<std::int32_t> firstLeaf;
        PCXP_HANDLE list = OpenTree(library, folder, firstLeaf, nodes);
        if (!list) {
            state.SkipWithError("the library did not open");
            break;
        }
        // The first page of the first category's thumbnails, decoded.
        const int pictures = DecodeAll(FirstPageThumbnails(list, firstLeaf, folder));
        PCXP_CloseList(list);
        benchmark::DoNotOptimize(nodes);
        state.counters["categories"] = nodes;
        state.counters["thumbnails"] = pictures;
    }
}
BENCHMARK(BM_OpenSampleTreeAndFirstPage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Where the time goes: the tree alone, and the first page alone (under Wine
// a thumbnail costs most in opening its file).
void BM_OpenSampleTreeOnly(benchmark::State& state) {
    const Library& library = kLibraries[state.range(0)];
    const std::wstring folder = Root() + L"\\" + library.folder;
    for (auto _ : state) {
        int nodes = 0;
        std::vector<std::int32_t> firstLeaf;
        PCXP_HANDLE list = OpenTree(library, folder, firstLeaf, nodes);
        if (!list) {
            state.SkipWithError("the library did not open");
            break;
        }
        PCXP_CloseList(list);
        benchmark::DoNotOptimize(nodes);
    }
}
BENCHMARK(BM_OpenSampleTreeOnly)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_FirstPageOnly(benchmark::State& state) {
    const Library& library = kLibraries[state.range(0)];
    const std::wstring folder = Root() + L"\\" + library.folder;
    const std::vector<std::wstring> thumbs = FirstPageOf(library, folder);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeAll(thumbs));
}
BENCHMARK(BM_FirstPageOnly)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Of the first page, reading the thumbnail files alone, one by one (what the
// grid did before the libraries packed their small thumbnails).
void BM_FirstPageFilesOnly(benchmark::State& state) {
    const Library& library = kLibraries[state.range(0)];
    const std::wstring folder = Root() + L"\\" + library.folder;
    const std::vector<std::wstring> thumbs = FirstPageOf(library, folder);
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        DWORD total = 0;
        for (const std::wstring& thumb : thumbs) {
            HANDLE file = ::CreateFileW(thumb.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            DWORD read = 0;
            if (file != INVALID_HANDLE_VALUE && ::ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr))
                total += read;
            if (file != INVALID_HANDLE_VALUE)
                ::CloseHandle(file);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_FirstPageFilesOnly)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Of the first page, reading the thumbnails through the library's pack, as
// a grid first opening it does.
void BM_FirstPagePackOnly(benchmark::State& state) {
    const Library& library = kLibraries[state.range(0)];
    const std::wstring folder = Root() + L"\\" + library.folder;
    const std::vector<std::wstring> thumbs = FirstPageOf(library, folder);
    std::vector<BYTE> bytes;
    for (auto _ : state) {
        ForgetThumbnailPack();
        int found = 0;
        for (const std::wstring& thumb : thumbs)
            found += ReadPackedThumbnail(thumb, kMiddleThumbnailSide, bytes) ? 1 : 0;
        state.counters["packed"] = found;
    }
}
BENCHMARK(BM_FirstPagePackOnly)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Of the first page of card designs, scaling the stored pixels alone (the
// files read before).
void BM_FirstPageScalingOnly(benchmark::State& state) {
    const Library& library = kLibraries[0];
    const std::wstring folder = Root() + L"\\" + library.folder;
    const std::vector<std::wstring> thumbs = FirstPageOf(library, folder);
    std::vector<std::vector<std::uint8_t>> files;
    for (const std::wstring& thumb : thumbs) {
        std::vector<std::uint8_t> bytes(1 << 20);
        HANDLE file = ::CreateFileW(thumb.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD read = 0;
        if (file != INVALID_HANDLE_VALUE) {
            ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
            ::CloseHandle(file);
        }
        bytes.resize(read);
        files.push_back(std::move(bytes));
    }
    std::vector<std::uint8_t> out(kMiddleThumbnailSide * kMiddleThumbnailSide * 4);
    for (auto _ : state) {
        for (const std::vector<std::uint8_t>& bytes : files)
            if (const std::optional<PlainBitmap> picture = ReadPlainBitmap(bytes.data(), bytes.size()))
                ScalePlainBitmap(*picture, picture->width * kMiddleThumbnailSide / picture->height, kMiddleThumbnailSide,
                                 out.data(), kMiddleThumbnailSide * 3 + 3);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FirstPageScalingOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

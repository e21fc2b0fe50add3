// Opening the sample tree over a shipped library (every category, as a
// fully opened tree reads them) and reading its first page of thumbnails,
// against listing the library's folder with FindFirstFile in the same run;
// one pair per library (0 card designs, 1 illustrations, 2 backgrounds).
// The tree is meant to cost at most three times the listing. Built with win64, run under
// Wine by hand: tools/wine/wine-run out/win64/.../sample_tree_bench.exe
#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "card/PngDibReader.h"
#include "parts/Pcxp.h"

namespace {

struct Library {
    const wchar_t* folder;
    const wchar_t* file;
};
constexpr Library kLibraries[] = {{L"Template", L"SAMPLES.DIC"}, {L"Illust", L"ILLUST.DIC"}, {L"Back", L"BACK.DIC"}};
constexpr int kFirstPage = 24;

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

void BM_OpenSampleTreeAndFirstPage(benchmark::State& state) {
    const Library& library = kLibraries[state.range(0)];
    const std::wstring root = Root();
    const std::wstring folder = root + L"\\" + library.folder;
    for (auto _ : state) {
        PCXP_HANDLE list = PCXP_OpenList();
        int nodes = 0, pictures = 0;
        const int classNumber = PCXP_AddClass(list);
        if (!PCXP_Open2(list, classNumber, U16(folder + L"\\" + library.file).c_str())) {
            state.SkipWithError("the library did not open");
            break;
        }
        std::vector<std::int32_t> path{classNumber - 1};
        std::vector<std::int32_t> firstLeaf;
        ReadLevel(list, path, 1, firstLeaf, nodes);
        // The first page of the first category's thumbnails, decoded.
        if (!firstLeaf.empty()) {
            firstLeaf.push_back(-1);
            const int depth = static_cast<int>(firstLeaf.size());
            firstLeaf.push_back(-1);
            const int count = PCXP_GetCount(list, depth - 1, firstLeaf.data());
            for (int i = 0; i < count && i < kFirstPage; ++i) {
                firstLeaf[static_cast<std::size_t>(depth) - 1] = i;
                PCXP_ITEMDATA record{};
                if (!PCXP_GetItemData(list, depth, firstLeaf.data(), &record))
                    continue;
                const std::wstring thumb =
                    folder + L"\\" +
                    std::wstring(record.thumb, record.thumb + std::char_traits<char16_t>::length(record.thumb));
                PCXP_FreeItemData(&record);
                std::ifstream in(std::filesystem::path(thumb), std::ios::binary);
                const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                                      std::istreambuf_iterator<char>());
                pictures += LoadPngPicture(bytes, RGB(255, 255, 255)) ? 1 : 0;
            }
        }
        PCXP_CloseList(list);
        benchmark::DoNotOptimize(nodes);
        state.counters["categories"] = nodes;
        state.counters["thumbnails"] = pictures;
    }
}
BENCHMARK(BM_OpenSampleTreeAndFirstPage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

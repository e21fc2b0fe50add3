// Writes sample designs from their readable source:
//   make_paper_samples <samples.txt> <paper.dic> <output folder> [<pictures folder>]
// Each library gets a folder of its own with the card files, their
// thumbnails (drawn by the engine, as the program draws the card, and kept
// as plain 24-bit bitmaps, which the sample grids show without decoding) and the
// parts library SAMPLES.DIC that lists them by kind. Pictures named in the
// source are found in the pictures folder and kept inside the card files.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "layout/Pcx.h"
#include "layout/core/Engine.h"
#include "layout/core/FileBytes.h"
#include "layout/text/AreaTypesetting.h"
#include "misc/core/Cp932.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPictureFrameType = 5;
constexpr int kTextFrameType = 6;
// The largest grid cell: a thumbnail's longer side, a landscape card's too.
constexpr int kThumbnailSide = 224;  // pixels
constexpr int kBitmapImage = 1;
constexpr std::int32_t kWithSender = 1, kWithoutSender = 2;
// A face every machine the program runs on here has (the set-up installs
// the IPA faces): a design naming another would greet a new user with the
// missing-font notice.
constexpr char16_t kDesignFace[] = u"IPA明朝";
constexpr std::int32_t kFitRatio = 92;  // percent of the largest size that fits
constexpr std::uint32_t kTextFollowsDecoration = 0x4;
constexpr std::int32_t kThinLine = 1;  // 細い, of the thicknesses 0 (極細) to 4 (極太)

struct TextFrame {
    PcxRect rect{};
    std::int32_t size = 0;
    std::uint32_t colour = 0;  // COLORREF
    bool vertical = true;
    std::string frame;
    std::u16string text;
};

struct PictureFrame {
    PcxRect rect{};
    std::string file;  // in the pictures folder
};

struct Sample {
    std::string file;
    int paper = 0;
    bool landscape = false;
    std::string name;
    std::vector<TextFrame> frames;
    std::vector<PictureFrame> pictures;
};

struct Kind {
    std::string name;
    std::vector<Sample> samples;
};

struct Library {
    std::string key;
    bool back = false;  // the message side's designs
    std::vector<Kind> kinds;
};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

std::u16string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else {
            out += text[i];
        }
    }
    return qn::misc::Utf8ToUtf16(out);
}

[[noreturn]] void Fail(int line, const char* what) {
    std::fprintf(stderr, "samples.txt:%d: %s\n", line, what);
    std::exit(1);
}

std::vector<Library> ReadSource(const fs::path& source) {
    std::ifstream in(source, std::ios::binary);
    if (!in)
        Fail(0, "cannot be read");
    std::vector<Library> libraries;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> f = SplitTabs(line);
        if (f[0] == "library" && (f.size() == 2 || (f.size() == 3 && f[2] == "back"))) {
            libraries.push_back({f[1], f.size() == 3, {}});
        } else if (f[0] == "kind" && f.size() == 2 && !libraries.empty()) {
            libraries.back().kinds.push_back({f[1], {}});
        } else if (f[0] == "sample" && f.size() == 4 && !libraries.empty() && !libraries.back().kinds.empty()) {
            // "0L": the paper laid sideways.
            const bool landscape = !f[2].empty() && f[2].back() == 'L';
            libraries.back().kinds.back().samples.push_back({f[1], std::stoi(f[2]), landscape, f[3], {}, {}});
        } else if (f[0] == "picture" && f.size() == 6 && !libraries.empty() && !libraries.back().kinds.empty() &&
                   !libraries.back().kinds.back().samples.empty()) {
            PictureFrame picture{{std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4])}, f[5]};
            if (picture.rect.left >= picture.rect.right || picture.rect.top >= picture.rect.bottom ||
                picture.file.empty() || picture.file.find("..") != std::string::npos)
                Fail(number, "empty picture frame");
            libraries.back().kinds.back().samples.back().pictures.push_back(std::move(picture));
        } else if (f[0] == "text" && f.size() == 10 && !libraries.empty() && !libraries.back().kinds.empty() &&
                   !libraries.back().kinds.back().samples.empty()) {
            TextFrame frame;
            frame.rect = {std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4])};
            frame.size = std::stoi(f[5]);
            const unsigned long rgb = std::stoul(f[6], nullptr, 16);
            frame.colour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
            if (f[7] != "v" && f[7] != "h")
                Fail(number, "direction is v or h");
            frame.vertical = f[7] == "v";
            if (f[8] != "none" && f[8] != "line" && f[8] != "fill")
                Fail(number, "frame is none, line or fill");
            frame.frame = f[8];
            frame.text = Unescape(f[9]);
            if (frame.rect.left >= frame.rect.right || frame.rect.top >= frame.rect.bottom || frame.text.empty())
                Fail(number, "empty frame");
            libraries.back().kinds.back().samples.back().frames.push_back(std::move(frame));
        } else {
            Fail(number, "not a line of the sample source");
        }
    }
    return libraries;
}

void Assign(PcxWideBuffer& buffer, const std::u16string& text) {
    std::free(buffer.text);
    buffer.text = static_cast<PcxChar*>(std::calloc(text.size() + 1, sizeof(PcxChar)));
    std::copy(text.begin(), text.end(), reinterpret_cast<char16_t*>(buffer.text));
    buffer.length = static_cast<std::int32_t>(text.size());
}

bool PutPaper(PCXDOC doc, int key, bool landscape, int& longestSide) {
    std::int32_t size[9] = {};
    const std::int32_t sizeItem[1] = {5};
    if (!PCX_DicGetData(key, sizeItem, 1, size) || size[0] <= 0 || size[1] <= 0)
        return false;
    PcxPaperSettings paper{};
    paper.paperId = key;
    paper.width = size[0];
    paper.height = size[1];
    longestSide = std::max(size[0], size[1]);
    paper.paperOrientation = landscape ? 1 : 0;
    paper.documentDirection = 1;
    paper.postalBoxCount = 7;
    // Postcards carry the sender; an envelope starts on its addressee side.
    paper.senderMode = PCX_GetPaperBehavior(key, kPaperClassBehavior) == 4 ? kWithoutSender : kWithSender;
    int left = 0, top = 0, right = 0, bottom = 0;
    PCX_GetMinMargin(doc, &left, &top, &right, &bottom);
    const std::int32_t margins[4] = {left, top, right, bottom};
    return PCX_SetDocumentPaper(doc, &paper, margins) != 0;
}

// Where the area's laid-out characters lie; false without any.
bool TextBlock(PCXDOC doc, int index, PcxRect& block) {
    using namespace qn::pcx;
    Document* document = Engine::Instance().Find(doc);
    if (!document)
        return false;
    for (const text::AreaDisplay& shown : text::CardDisplay(*document, &Engine::Instance().Dictionary(),
                                                            text::EngineMetrics()))
        if (shown.index == index)
            return shown.list->TextBounds(block);
    return false;
}

// A frame of a few lines no deeper across them than the fitted lines need
// (with the fitting's room), so that it does not stand mostly empty beyond
// its last line: the text fits the frame both ways.
void HugLines(PCXDOC doc, int index, bool vertical) {
    PcxRect block{};
    PcxAreaRecord* area = PCX_GetAreaData(doc, index);
    if (!area || !TextBlock(doc, index, block))
        return;
    PcxRect& rect = area->rect;
    if (vertical)
        rect.left = std::max(rect.left, rect.right - (rect.right - block.left) * 100 / kFitRatio);
    else
        rect.bottom = std::min(rect.bottom, rect.top + (block.bottom - rect.top) * 100 / kFitRatio);
    PCX_BackupData(doc, index);
    PCX_LayoutExecute(doc, index);
}

void AddText(PCXDOC doc, const TextFrame& frame) {
    const std::int32_t pair[2] = {kTextFrameType, 0};
    const int count = PCX_CreateNewArea(doc, pair);
    PcxAreaRecord* area = PCX_GetAreaData(doc, count - 1);
    area->rect = frame.rect;
    Assign(area->japaneseFontSpec, kDesignFace);
    // The text fills its frame, each line as written: a greeting changed
    // later fills it too. The size given stays for when fitting is let go.
    area->fitToFrame = 1;
    area->lineBreakPerLine = 1;
    area->fitRatio = kFitRatio;
    area->charSize = frame.size;
    area->textColor = frame.colour;
    area->writingDirection = frame.vertical ? 1 : 2;
    // As a frame the program makes: a decoration put on later keeps the
    // text inside its line.
    area->flags |= kTextFollowsDecoration;
    if (frame.frame != "none") {
        area->decorationOn = 1;
        area->decorationLineStyle = 0;
        area->decorationThickness = kThinLine;
        area->decorationLineColor = frame.colour;
        area->decorationFillOn = frame.frame == "fill" ? 1 : 0;
        area->decorationFillColor = 0xF0F4FF;
    }
    Assign(area->frameText, frame.text);
    PCX_BackupData(doc, count - 1);
    PCX_LayoutExecute(doc, count - 1);
    HugLines(doc, count - 1, frame.vertical);
}

bool AddPicture(PCXDOC doc, const PictureFrame& picture, const fs::path& pictures) {
    const fs::path file = pictures / fs::u8path(picture.file);
    if (!fs::is_regular_file(file))
        return false;
    const std::int32_t pair[2] = {kPictureFrameType, 0};
    const int count = PCX_CreateNewArea(doc, pair);
    PcxAreaRecord* area = count > 0 ? PCX_GetAreaData(doc, count - 1) : nullptr;
    if (!area)
        return false;
    area->rect = picture.rect;
    Assign(area->frameText, qn::pcx::PathText(file));
    PCX_BackupData(doc, count - 1);
    return PCX_LayoutExecute(doc, count - 1) && PCX_GetLastError(doc) == 0;
}

bool WriteSample(const Sample& sample, bool back, const fs::path& folder, const fs::path& pictures) {
    PCXDOC doc = PCX_Open();
    if (!doc)
        return false;
    PCX_GetDocumentData(doc)->side = back ? 1 : 0;
    int longestSide = 0;
    bool done = PutPaper(doc, sample.paper, sample.landscape, longestSide);
    for (const PictureFrame& picture : sample.pictures)
        if (done && !AddPicture(doc, picture, pictures)) {
            std::fprintf(stderr, "%s: the picture %s could not be placed\n", sample.file.c_str(), picture.file.c_str());
            done = false;
        }
    for (const TextFrame& frame : sample.frames)
        if (done)
            AddText(doc, frame);
    const std::u16string card = qn::pcx::PathText(folder / (sample.file + ".pco"));
    const std::u16string thumb = qn::pcx::PathText(folder / (sample.file + ".bmp"));
    PcxFileRequest request{};
    request.path.text = const_cast<PcxChar*>(reinterpret_cast<const PcxChar*>(card.c_str()));
    request.path.length = static_cast<std::int32_t>(card.size());
    request.openMode = -1;
    PCX_UndoClear(doc);
    done = done && PCX_SaveCopyAs(doc, &request, 0) && PCX_GetLastError(doc) == 0;
    // The engine draws 96 pixels an inch at 100 %.
    const int fullSide = longestSide * 96 / 2540;
    const int percent = std::max(1, kThumbnailSide * 100 / std::max(1, fullSide));
    done = done && PCX_SaveToImage(doc, kBitmapImage, percent, reinterpret_cast<const PcxChar*>(thumb.c_str()), nullptr) &&
           PCX_GetLastError(doc) == 0;
    PCX_Close(doc);
    return done;
}

// The library file (engines/parts/README.md): the kinds, each with its
// samples and their orientation (1 portrait, 2 landscape). A kind named
// "folder/kind" stands in a folder shared with the kinds next to it.
bool WriteLibrary(const Library& library, const fs::path& folder) {
    std::ostringstream out;
    out << "#PORTACD-PARTS 1\n";
    std::string openFolder;
    for (const Kind& kind : library.kinds) {
        const std::size_t slash = kind.name.find('/');
        const std::string parent = slash == std::string::npos ? std::string() : kind.name.substr(0, slash);
        const std::string name = slash == std::string::npos ? kind.name : kind.name.substr(slash + 1);
        if (!parent.empty() && parent != openFolder)
            out << "C\t" << parent << "\t\t\t00000000\t4\n";
        openFolder = parent;
        const std::string indent = parent.empty() ? "" : "\t";
        out << indent << "C\t" << name << "\t\t\t00000000\t4\n";
        for (const Sample& sample : kind.samples)
            out << indent << "\tI\t" << sample.name << '\t' << sample.file << ".pco\t" << sample.file
                << ".bmp\t00000000\t" << (sample.landscape ? 2 : 1) << "\n";
    }
    std::ofstream file(folder / "SAMPLES.DIC", std::ios::binary);
    file << out.str();
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: make_paper_samples <samples.txt> <paper.dic> <output folder> [<pictures folder>]\n");
        return 2;
    }
    const fs::path output = argv[3];
    const fs::path pictures = argc == 5 ? fs::path(argv[4]) : fs::path();
    const fs::path scratch = output / ".scratch";
    fs::create_directories(scratch);
    qn::pcx::Engine::Instance().ConfigureFiles(argv[2], scratch / "PaperDic.txt", scratch / "backup");
    for (const Library& library : ReadSource(argv[1])) {
        const fs::path folder = output / library.key;
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const Kind& kind : library.kinds)
            for (const Sample& sample : kind.samples)
                if (!WriteSample(sample, library.back, folder, pictures)) {
                    std::fprintf(stderr, "%s: the sample %s could not be written\n", library.key.c_str(),
                                 sample.file.c_str());
                    return 1;
                }
        if (!WriteLibrary(library, folder)) {
            std::fprintf(stderr, "%s: the library could not be written\n", library.key.c_str());
            return 1;
        }
    }
    fs::remove_all(scratch);
    return 0;
}

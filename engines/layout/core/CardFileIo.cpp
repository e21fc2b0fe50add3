/*
 * Moves cards between a live document and files in the shared container. A load checks path,
 * container, class, password and payload while the document is still untouched, then swaps the
 * content in behind a snapshot that undoes the change if a callback refuses. A save tests the card
 * limits, assembles the streams and properties, puts the previous file aside if asked, and updates
 * the document's own state only after the write has succeeded. Automatic backups use the same
 * payload writer under a path kept in the document, which any save but a copy drops again.
 */
#include "layout/core/CardFileIo.h"

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "docinfo/core/DocInfoStream.h"
#include "layout/core/CardFile.h"
#include "layout/core/CardLimits.h"
#include "layout/core/FileBytes.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/RecordFields.h"
#include "layout/core/RecordText.h"
#include "misc/core/Cp932.h"
#include "viewsupport/core/DocContainer.h"

namespace qn::pcx {

namespace {

constexpr std::u16string_view kFrontClass = u"PostCardV3.0Omote";
constexpr std::u16string_view kBackClass = u"PostCardV3.0Ura";

// Codes without a case of their own count as damage to the file.
std::uint32_t ReadError(vda::ContainerError e)
{
    switch (e) {
    case vda::ContainerError::Ok:
        return kOk;
    case vda::ContainerError::NotFound:
        return kFileNotFound;
    case vda::ContainerError::NotContainer:
        return kNotCardFile;
    case vda::ContainerError::WrongPassword:
    case vda::ContainerError::PasswordRequired:
        return kWrongPassword;
    default:
        return kCardFileDamaged;
    }
}

std::uint32_t WriteError(vda::ContainerError e)
{
    switch (e) {
    case vda::ContainerError::Ok:
        return kOk;
    case vda::ContainerError::DiskFull:
        return kDiskFull;
    default:
        return kWriteFailed;
    }
}

vda::DocDate Now()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    vda::DocDate d;
    d.year = static_cast<std::uint16_t>(local.tm_year + 1900);
    d.month = static_cast<std::uint16_t>(local.tm_mon + 1);
    d.day = static_cast<std::uint16_t>(local.tm_mday);
    d.hour = static_cast<std::uint16_t>(local.tm_hour);
    d.minute = static_cast<std::uint16_t>(local.tm_min);
    d.second = static_cast<std::uint16_t>(local.tm_sec);
    return d;
}

std::u16string TitleOfPath(std::u16string_view path)
{
    return PathText(PathOf(path).stem());
}

// The faces a card names, each with whether it is a Western face.
void CollectFaces(const PcxAreaRecord& r, std::vector<std::pair<std::u16string, bool>>& faces)
{
    // A font spec holds the face up to its first comma; without a comma find gives npos and the
    // whole text is the face. The first mention decides the flag: a face met first as Japanese
    // stays so when a later spec names it as Western.
    auto add = [&](const PcxWideBuffer& spec, bool western) {
        std::u16string face = TextOf(spec);
        face = face.substr(0, face.find(u','));
        if (face.empty() || face == u"和文ﾌｫﾝﾄ")
            return;
        for (const auto& f : faces)
            if (f.first == face)
                return;
        faces.emplace_back(std::move(face), western);
    };
    add(r.japaneseFontSpec, false);
    add(r.westernFontSpec, true);
    // The connected-script face is drawn only while it is switched on.
    if (r.useRenmentai)
        add(r.renmentaiFontSpec, false);
}

// kSilentSuccess passes as well as 0; any other answer makes the load restore the snapshot and
// return that answer as its code.
bool Accepted(int code) { return code == 0 || static_cast<std::uint32_t>(code) == kSilentSuccess; }

// Everything a load replaces, kept so that a failed callback can put it back.
struct Snapshot {
    // TakeAreas hands the areas over, so until Restore the snapshot is their owner; after a load
    // that succeeds, its destructor deletes the old areas.
    explicit Snapshot(Document& d) : document(d), areas(d.TakeAreas()), pictures(d.Pictures())
    {
        // Zeroed first so that the buffer pointers start as null, since CopyFields fills them and
        // the destructor frees them.
        std::memset(&record, 0, sizeof record);
        CopyFields(DocumentFields(), &record, &d.Record());
    }
    ~Snapshot() { FreeDocumentRecord(record); }
    // Replaces whatever part of the new content was already appended. The areas are moved back, so
    // this works only once.
    void Restore()
    {
        document.ReplaceContent(std::move(areas));
        CopyFields(DocumentFields(), &document.Record(), &record);
        document.Pictures() = pictures;
    }
    Document& document;
    std::vector<std::unique_ptr<Area>> areas;
    DocumentPictures pictures;
    PcxDocumentData record;
};

}  // namespace

int SideOfCardClass(std::u16string_view c)
{
    if (c == kFrontClass || c == u"PostCardV3.0OmoteTemplate")
        return 0;
    if (c == kBackClass || c == u"PostCardV3.0UraTemplate")
        return 1;
    return -1;
}

std::u16string CardClassFor(int side, bool isTemplate)
{
    std::u16string c(side == 1 ? kBackClass : kFrontClass);
    if (isTemplate)
        c += u"Template";
    return c;
}

// card.abc becomes card.$bc, and a name that ends in a dot gets the "$" after it. A dot before the
// last slash belongs to a folder, so dir.x/card becomes dir.x/card.$ and the folder's name is left
// alone.
std::u16string PreviousFileBackupName(std::u16string_view path)
{
    std::u16string name(path);
    const std::size_t slash = name.find_last_of(u"/\\");
    const std::size_t dot = name.find_last_of(u'.');
    if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash))
        return name + u".$";
    if (dot + 1 == name.size())
        return name + u"$";
    name[dot + 1] = u'$';
    return name;
}

std::uint32_t LoadCardFile(Engine& engine, Document& document, const PcxFileRequest& request, bool fromPackage)
{
    const std::u16string path = TextOf(request.path);
    if (path.empty())
        return kInvalidArgument;
    vda::ContainerReader reader;
    if (const auto e = reader.OpenFile(PathOf(path)); e != vda::ContainerError::Ok)
        return ReadError(e);
    const std::u16string documentClass = reader.DocumentClass();
    const int side = SideOfCardClass(documentClass);
    if (side < 0)
        return kNotCardFile;
    if (const auto e = reader.CheckPassword(TextOf(request.password)); e != vda::ContainerError::Ok)
        return ReadError(e);
    std::vector<std::uint8_t> payload;
    if (const auto e = reader.ReadStream(vda::kDataStream, payload); e != vda::ContainerError::Ok)
        return e == vda::ContainerError::NoSuchStream ? kCardFileDamaged : ReadError(e);
    LoadedCard card;
    if (const std::uint32_t code = ParseCard(payload, card))
        return code;
    // The side is held twice, by the class and by the payload, and a file where they disagree is
    // refused before the document is touched.
    if (card.record.side != side)
        return kCardFileDamaged;

    // From here on the document changes, so each early return must call Restore first; the
    // destructor only frees the copy.
    Snapshot before(document);
    PcxDocumentData& record = document.Record();
    // Defaults first, so that the program's init callbacks see a fresh record;
    // then the stored fields over them.
    document.ResetRecord();
    record.side = side;
    if (engine.documentInit) {
        const int code = engine.documentInit(&record);
        if (!Accepted(code)) {
            before.Restore();
            return static_cast<std::uint32_t>(code);
        }
    }
    // The stored fields come after the callback, so they win over what it put into the same
    // fields.
    CopyFields(DocumentFields(), &record, &card.record);
    for (const AreaState& state : card.areas) {
        auto area = std::make_unique<Area>(state.record.areaType, state.record.areaNumber, document.NewUid());
        Area* raw = area.get();
        // The callback may look the area up in the document: it is there.
        document.AppendArea(std::move(area));
        if (engine.areaInit) {
            const int code = engine.areaInit(&raw->Live());
            if (!Accepted(code)) {
                before.Restore();
                return static_cast<std::uint32_t>(code);
            }
        }
        // Comes last, so that the stored state overrides both the new area's defaults and the
        // callback's changes.
        raw->Restore(state);
    }
    document.Pictures() = card.pictures;
    document.undecoratedFrames = card.undecoratedFrames;

    // Faces the program does not have are reported after the load.
    std::uint32_t result = kOk;
    document.fontNotices.clear();
    if (engine.fontFunction) {
        std::vector<std::pair<std::u16string, bool>> faces;
        for (const AreaState& state : card.areas)
            CollectFaces(state.record, faces);
        for (const auto& [face, western] : faces) {
            const std::string ansi = misc::Utf16ToCp932(face);
            // A zero answer means the face is missing. The load still succeeds, but a notice pairs
            // the face with its replacement and the result turns into kLoadFontsReplaced.
            if (!engine.fontFunction(ansi.c_str(), 0x1000, 0)) {
                document.fontNotices.emplace_back(face, western ? u"Arial" : u"ＭＳ 明朝");
                result = kLoadFontsReplaced;
            }
        }
    }

    // Only open modes 3 and 4 tie the document to its file, mode 3 as read-only. In other modes,
    // and for a card from a package, the bound path, title and file name are left empty.
    const bool bind = !fromPackage && (request.openMode == 3 || request.openMode == 4);
    document.boundPath = bind ? path : std::u16string();
    document.boundReadOnly = bind && request.openMode == 3;
    document.loadedClass = documentClass;
    document.saveCount = reader.GetInt32(vda::PropTag::RevisionCount).value_or(0);
    AssignText(record.title, bind ? TitleOfPath(path) : std::u16string());
    AssignText(record.fileName, bind ? path : std::u16string());
    document.AfterContentReplaced();
    return result;
}

std::uint32_t SaveCardFile(Document& document, const PcxFileRequest& request, std::uint32_t flags, SaveKind kind,
                           std::span<const std::uint8_t> thumbnail)
{
    const std::u16string path = TextOf(request.path);
    if (path.empty())
        return kInvalidArgument;
    // Never write a file that the reader would refuse.
    if (const std::uint32_t code = CheckCardLimits(document))
        return code;
    const PcxDocumentData& record = document.Record();
    vda::ContainerWriter writer(CardClassFor(record.side, (flags & kSaveTemplate) != 0));
    writer.AddStream(vda::kDataStream, SerializeCard(document));
    doc::DocInfoRecord info;
    info.program = u"PORTACD 1.0";
    writer.AddStream(vda::kDocInfoStream, doc::SerializeDocInfo(info));
    if (!thumbnail.empty())
        writer.AddStream(vda::kThumbStream, thumbnail);
    // A password in the request wins. Without one, only a plain Save looks at the file already on
    // disk.
    const std::u16string password = TextOf(request.password);
    if (!password.empty()) {
        writer.SetPassword(password);
    } else if (kind == SaveKind::Save) {
        // Saving over a protected file without a new password keeps its
        // protection: the caller never holds the password after the open.
        vda::ContainerReader previous;
        if (previous.OpenFile(PathOf(path)) == vda::ContainerError::Ok && previous.IsPasswordProtected())
            writer.CopyPasswordFrom(previous);
    }
    std::u16string title = TextOf(record.title);
    // The record's title is kept only by a plain Save; the other kinds take the new file's name
    // without its extension.
    if (kind != SaveKind::Save || title.empty())
        title = TitleOfPath(path);
    writer.SetText(vda::PropTag::Title, title);
    writer.SetDate(vda::PropTag::Modified, Now());
    // The counter in memory is raised only after the write, so a failed save does not use up a
    // number.
    writer.SetInt32(vda::PropTag::RevisionCount, document.saveCount + 1);
    writer.SetInt32(vda::PropTag::PageCount, 1);
    writer.SetInt32(vda::PropTag::DocFlags, (flags & kSaveTemplate) ? 1 : 0);
    // The rectangle is in hundredths of a millimetre: right 10000 and bottom 14800 give "100 x 148
    // mm", or "148 x 100 mm" when paperOrientation is set. The division drops fractions of a
    // millimetre.
    const std::int32_t w = record.paperOrientation ? record.paperRect.bottom : record.paperRect.right;
    const std::int32_t h = record.paperOrientation ? record.paperRect.right : record.paperRect.bottom;
    const std::string size = std::to_string(w / 100) + " x " + std::to_string(h / 100) + " mm";
    writer.SetText(vda::PropTag::PaperSize, misc::Utf8ToUtf16(size));

    const std::filesystem::path target = PathOf(path);
    std::error_code ec;
    if ((flags & kSaveKeepPrevious) && std::filesystem::exists(target, ec)) {
        const std::filesystem::path previous = PathOf(PreviousFileBackupName(path));
        // The last backup goes first: the run-time library takes any two
        // files of one drive for the same file and refuses to copy over it.
        std::filesystem::remove(previous, ec);
        // Copied rather than moved, so the card is still at its path when the write begins. A
        // failed removal alone does not stop the save: copy_file sets ec anew, and only its result
        // counts.
        std::filesystem::copy_file(target, previous, ec);
        if (ec)
            return kWriteFailed;
    }
    if (const auto e = writer.Save(target); e != vda::ContainerError::Ok)
        return WriteError(e);

    // A copy leaves the document's edit flag, save count, automatic backup and binding alone.
    if (kind == SaveKind::SaveCopy)
        return kOk;
    document.saveCount += 1;
    document.SetEditFlag(false);
    DropAutomaticBackup(document);
    if (kind == SaveKind::SaveAs) {
        document.boundPath = path;
        document.boundReadOnly = false;
        AssignText(document.Record().title, title);
        AssignText(document.Record().fileName, path);
        document.SetLongValue(5, 0);
    }
    return kOk;
}

std::uint32_t SaveAutomaticBackup(Engine& engine, Document& document)
{
    const std::filesystem::path folder = engine.BackupFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (const std::uint32_t code = CheckCardLimits(document))
        return code;
    // The path is chosen once and kept, so later backups of the same document overwrite its own
    // file.
    if (document.backupPath.empty()) {
        std::u16string base = TextOf(document.Record().title);
        if (base.empty())
            base = u"無題";
        // The document's address makes the name unique among open documents;
        // a later run may place a document at the same address, and its
        // backup must not overwrite one an earlier run left to be taken up.
        std::uintptr_t tag = reinterpret_cast<std::uintptr_t>(&document) & 0xFFFFFF;
        std::filesystem::path candidate;
        do {
            candidate = folder / PathOf(base + u"-" + misc::Utf8ToUtf16(std::to_string(tag++)) + u".pcbak");
        } while (std::filesystem::exists(candidate, ec));
        document.backupPath = PathText(candidate);
    }
    vda::ContainerWriter writer(CardClassFor(document.Record().side, false));
    // The bound path travels in the payload, from which a parsed card gets its originalPath; it is
    // empty for an unbound document.
    writer.AddStream(vda::kDataStream, SerializeCard(document, document.boundPath));
    writer.SetText(vda::PropTag::Title, TextOf(document.Record().title));
    writer.SetDate(vda::PropTag::Modified, Now());
    if (const auto e = writer.Save(PathOf(document.backupPath)); e != vda::ContainerError::Ok)
        return WriteError(e);
    // The edit flag and the save count stay as they are, because the card itself has not been
    // saved.
    document.SetBackuped(true);
    return kOk;
}

// Does nothing when the document has no backup. The path is cleared even if the file could not be
// removed, so the next backup picks a new name.
void DropAutomaticBackup(Document& document)
{
    if (document.backupPath.empty())
        return;
    std::error_code ec;
    std::filesystem::remove(PathOf(document.backupPath), ec);
    document.backupPath.clear();
}

}  // namespace qn::pcx

/*
 * Answers questions about document classes, file types and kinds from constant tables. A kind
 * holds lists of type names, and those names are looked up in kTypes for descriptions, patterns
 * and extensions, so a name must be spelled alike in both tables. Table lookups are exact,
 * case-sensitive linear searches, and an unknown name gives null, false or an empty result. A
 * separate path guesses the class of a plain file from its extension and then from its first
 * bytes.
 */
#include "viewsupport/core/DocClassRegistry.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "misc/core/Text.h"
#include "viewsupport/core/DocPath.h"

namespace qn::vda {
namespace {

using Names = std::span<const std::u16string_view>;

// The text must equal a name in kConverters, because GetConvertersAccepting joins the two tables
// by comparing it.
constexpr std::u16string_view kQnAddress[] = {u"QN Address"};

// Every class and file type. Classes of earlier versions and other products
// stay here so that kinds and descriptions work, although only the current
// classes can be read.
constexpr DocTypeEntry kTypes[] = {
    {u"PostCardV3.0Omote", u"おもてファイル", u"*.pco", u"pco", {}},
    {u"PostCardV3.0OmoteTemplate", u"おもてテンプレート", u"*.pto", u"pto", {}},
    {u"PostCardV3.0Ura", u"うらファイル", u"*.pcu", u"pcu", {}},
    {u"PostCardV3.0UraTemplate", u"うらテンプレート", u"*.ptu", u"ptu", {}},
    {u"PostCardV2.0Omote", u"おもてファイル(Ver.2)", u"*.pco", u"pco", {}},
    {u"PostCardV2.0OmoteTemplate", u"おもてテンプレート(Ver.2)", u"*.pto", u"pto", {}},
    {u"PostCardV2.0Ura", u"うらファイル(Ver.2)", u"*.pcu", u"pcu", {}},
    {u"PostCardV2.0UraTemplate", u"うらテンプレート(Ver.2)", u"*.ptu", u"ptu", {}},
    {u"PostCardV1.0Omote", u"おもてファイル(Ver.1)", u"*.pco", u"pco", {}},
    {u"PostCardV1.0OmoteTemplate", u"おもてテンプレート(Ver.1)", u"*.pto", u"pto", {}},
    {u"PostCardV1.0Ura", u"うらファイル(Ver.1)", u"*.pcu", u"pcu", {}},
    {u"PostCardV1.0UraTemplate", u"うらテンプレート(Ver.1)", u"*.ptu", u"ptu", {}},
    {u"ZuriV8.0", u"文書ファイル(Ver.8)", u"*.zri", u"zri", {}},
    {u"ZuriV8.0Template", u"文書テンプレート(Ver.8)", u"*.zrt", u"zrt", {}},
    {u"ZuriV6.0", u"文書ファイル(Ver.6)", u"*.zri", u"zri", {}},
    {u"ZuriV6.0Template", u"文書テンプレート(Ver.6)", u"*.zrt", u"zrt", {}},
    {u"AddressV4.0", u"住所録ファイル", u"*.qnr", u"qnr", kQnAddress},
    {u"AddressV3.0", u"住所録ファイル(Ver.3)", u"*.adr", u"adr", {}},
    {u"AddressV2.0", u"住所録ファイル(Ver.2)", u"*.adr", u"adr", {}},
    {u"AddressStandardV1.0", u"住所録ファイル(標準)", u"*.ads", u"ads", {}},
    {u"AddressSimpleV1.0", u"住所録ファイル(簡易)", u"*.adm", u"adm", {}},
    {u"AddressCustomizedV1.0", u"住所録ファイル(カスタマイズ)", u"*.adc", u"adc", {}},
    {u"UnifiedAddressbookV1.0", u"統合住所録ファイル", u"*.uab", u"uab", {}},
    {u"vCardV3.0", u"vCardファイル", u"*.vcf", u"vcf", {}},
    {u"AddressBook", u"テキスト住所録", u"*.jad", u"jad", {}},
    {u"CSV", u"CSVファイル", u"*.csv", u"csv", {}},
    {u"Text", u"テキストファイル", u"*.txt", u"txt", {}},
    {u"UnicodeText", u"Unicodeテキストファイル", u"*.txt", u"txt", {}},
    {u"AllFiles", u"すべてのファイル", u"*.*", u"", {}},
    {u"GIF", u"GIFファイル", u"*.gif", u"gif", {}},
    {u"JPEG", u"JPEGファイル", u"*.jpg;*.jpeg;*.jpe", u"jpg", {}},
    {u"BMP", u"ビットマップファイル", u"*.bmp", u"bmp", {}},
    {u"PNG", u"PNGファイル", u"*.png", u"png", {}},
};

constexpr std::u16string_view kCardCurrent[] = {
    u"PostCardV3.0Omote", u"PostCardV3.0OmoteTemplate", u"PostCardV3.0Ura", u"PostCardV3.0UraTemplate"};
// Wider than kCardCurrent: the kind accepts these classes, but offers only the four current ones
// as types.
constexpr std::u16string_view kCardAccepted[] = {
    u"PostCardV3.0Omote", u"PostCardV3.0OmoteTemplate", u"PostCardV2.0Omote", u"PostCardV2.0OmoteTemplate",
    u"PostCardV1.0Omote", u"PostCardV1.0OmoteTemplate", u"PostCardV3.0Ura", u"PostCardV3.0UraTemplate",
    u"PostCardV2.0Ura", u"PostCardV2.0UraTemplate", u"PostCardV1.0Ura", u"PostCardV1.0UraTemplate",
    u"ZuriV8.0", u"ZuriV8.0Template"};
constexpr std::u16string_view kPictures[] = {u"GIF", u"JPEG", u"BMP", u"PNG"};
// GetTypeList and GetPatterns keep this order in their results, so moving a name changes what
// callers receive first.
constexpr std::u16string_view kAddressOpen[] = {
    u"AddressV4.0", u"CSV", u"Text", u"UnicodeText", u"vCardV3.0", u"AllFiles"};
constexpr std::u16string_view kAddressAccepted[] = {
    u"AddressV4.0", u"AddressV3.0", u"AddressV2.0", u"AddressStandardV1.0", u"AddressSimpleV1.0",
    u"AddressCustomizedV1.0", u"ZuriV6.0", u"ZuriV6.0Template", u"UnifiedAddressbookV1.0", u"Text",
    u"CSV", u"UnicodeText", u"vCardV3.0"};
constexpr std::u16string_view kAddressNative[] = {u"AddressV4.0"};
constexpr std::u16string_view kAddressPrevious[] = {u"AddressV3.0"};
constexpr std::u16string_view kAddressOther[] = {u"AddressBook", u"Text", u"UnicodeText"};

// An empty accepted list does not mean that nothing is accepted: GetTypeList and IsClassAccepted
// then fall back to the types list. An empty exports list has no such fallback and simply yields
// no export types.
constexpr DocKindEntry kKinds[] = {
    {u"PostCardV3.0Load", kCardCurrent, kCardAccepted, {}},
    {u"RuriZadaZ3.0Uviv", kCardCurrent, {}, {}},
    {u"PostCardV3.0PictureSave", kPictures, {}, kPictures},
    {u"AddressV4.0Load", kAddressOpen, kAddressAccepted, {}},
    {u"AddressV4.0Save", kAddressNative, {}, {}},
    {u"AddressV4.0OtherSave", kAddressOther, {}, {}},
    {u"AddressV4.0", kAddressNative, kAddressNative, {}},
    {u"AddressV3.0", kAddressPrevious, kAddressPrevious, {}},
};

// Converters that make a class from documents of other classes.
struct Converter {
    // Has to appear in the converter list of the made class in kTypes; otherwise
    // GetConvertersAccepting never reaches this row.
    std::u16string_view name;
    std::u16string_view makes;
    Names reads;
};
constexpr std::u16string_view kVCardOnly[] = {u"vCardV3.0"};
constexpr Converter kConverters[] = {
    {u"QN Address", u"AddressV4.0", kVCardOnly},
};

bool Contains(Names names, std::u16string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::u16string> ToStrings(Names names)
{
    return {names.begin(), names.end()};
}

// Compares raw bytes, so a prefix may hold values above 0x7F. The length test comes first to keep
// memcmp from reading past a short head.
bool StartsWith(std::span<const std::uint8_t> head, std::string_view prefix)
{
    return head.size() >= prefix.size() && std::memcmp(head.data(), prefix.data(), prefix.size()) == 0;
}

// Only the file's bytes are folded to upper case, so the prefix must be given in capitals:
// "begin:vcard" matches "BEGIN:VCARD", but a small letter in the prefix would never match.
bool StartsWithNoCase(std::span<const std::uint8_t> head, std::string_view prefix)
{
    if (head.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = static_cast<char>(head[i]);
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
        if (c != prefix[i])
            return false;
    }
    return true;
}

}  // namespace

// The pointer leads into a constant table and stays valid for the life of the program, so the
// caller must not free it.
const DocTypeEntry* FindDocType(std::u16string_view name)
{
    for (const DocTypeEntry& t : kTypes)
        if (t.name == name)
            return &t;
    return nullptr;
}

const DocKindEntry* FindDocKind(std::u16string_view name)
{
    for (const DocKindEntry& k : kKinds)
        if (k.name == name)
            return &k;
    return nullptr;
}

std::span<const DocKindEntry> AllDocKinds() { return kKinds; }

// An empty list can mean an unknown kind or a known one with nothing for the query, such as Export
// for AddressV4.0Save.
std::vector<std::u16string> GetTypeList(std::u16string_view kind, TypeListQuery query)
{
    const DocKindEntry* k = FindDocKind(kind);
    if (!k)
        return {};
    switch (query) {
    case TypeListQuery::Open: return ToStrings(k->types);
    case TypeListQuery::Classes: return ToStrings(k->accepted.empty() ? k->types : k->accepted);
    case TypeListQuery::Export: return ToStrings(k->exports);
    }
    return {};
}

std::optional<std::u16string> GetTypeInfo(std::u16string_view type, std::u16string_view kind, TypeInfoKind info)
{
    const DocTypeEntry* t = FindDocType(type);
    if (!t)
        return std::nullopt;
    // Descriptions depend on the type alone, so they are answered before the kind is looked up;
    // GetClassText relies on this by passing an empty kind.
    if (info == TypeInfoKind::ClassDescription || info == TypeInfoKind::TypeDescription)
        return std::u16string(t->description);
    const DocKindEntry* k = FindDocKind(kind);
    if (!k)
        return std::nullopt;
    switch (info) {
    case TypeInfoKind::SaveExtension:
        // A listed type without an extension gives an empty string here, not nullopt: AllFiles
        // under AddressV4.0Load is such a case. GetDefaultExtension answers nullopt for it.
        if (!Contains(k->types, type))
            return std::nullopt;
        return std::u16string(t->extension);
    case TypeInfoKind::OpenInfo:
    case TypeInfoKind::ExportInfo: {
        // The same text is built for both queries, and only the list that must contain the type
        // differs. JPEG under PostCardV3.0PictureSave gives "JPEGファイル (*.jpg;*.jpeg;*.jpe)".
        if (!Contains(info == TypeInfoKind::OpenInfo ? k->types : k->exports, type))
            return std::nullopt;
        std::u16string text(t->description);
        text += u" (";
        text += t->patterns;
        text += u')';
        return text;
    }
    default:
        return std::nullopt;
    }
}

std::optional<std::u16string> GetClassText(std::u16string_view cls)
{
    return GetTypeInfo(cls, {}, TypeInfoKind::ClassDescription);
}

std::vector<std::u16string> GetPatterns(std::u16string_view kind)
{
    std::vector<std::u16string> patterns;
    if (const DocKindEntry* k = FindDocKind(kind))
        for (std::u16string_view type : k->types)
            if (const DocTypeEntry* t = FindDocType(type))
                patterns.emplace_back(t->patterns);
    return patterns;
}

// The extension comes without a dot, and only the main one is given: JPEG yields jpg, not jpeg or
// jpe.
std::optional<std::u16string> GetDefaultExtension(std::u16string_view cls)
{
    const DocTypeEntry* t = FindDocType(cls);
    if (!t || t->extension.empty())
        return std::nullopt;
    return std::u16string(t->extension);
}

// Checks the types offered, not the classes accepted. AddressV4.0Load accepts AddressV3.0 but does
// not offer it, so that pair gives nullopt.
std::optional<std::u16string> GetExtensionFor(std::u16string_view cls, std::u16string_view dialogKind)
{
    const DocKindEntry* k = FindDocKind(dialogKind);
    if (!k || !Contains(k->types, cls))
        return std::nullopt;
    return GetDefaultExtension(cls);
}

// When the kind has an accepted list, its types list is not consulted: AddressV4.0Load offers
// AllFiles as a type, yet this answers false for it.
bool IsClassAccepted(std::u16string_view kind, std::u16string_view cls)
{
    const DocKindEntry* k = FindDocKind(kind);
    return k && Contains(k->accepted.empty() ? k->types : k->accepted, cls);
}

std::vector<std::u16string> GetConverterNames(std::u16string_view cls)
{
    const DocTypeEntry* t = FindDocType(cls);
    return t ? ToStrings(t->converters) : std::vector<std::u16string>{};
}

// A converter must be listed for the target, make that target and read the source. For
// AddressV4.0, the source vCardV3.0 gives QN Address, while CSV gives an empty list.
std::vector<std::u16string> GetConvertersAccepting(std::u16string_view target, std::u16string_view source)
{
    std::vector<std::u16string> names;
    for (const std::u16string& name : GetConverterNames(target))
        for (const Converter& c : kConverters)
            if (c.name == name && c.makes == target && Contains(c.reads, source))
                names.push_back(name);
    return names;
}

// The extension wins over the content: PNG data with the extension txt is reported as Text without
// looking at head. An empty result means that neither gave an answer.
std::u16string ClassForPlainFile(std::u16string_view extension, std::span<const std::uint8_t> head)
{
    // Entries have no dot, so the extension is expected without one. Files ending in csv map to
    // Text; the CSV class is never returned from here.
    static constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 12> kByExtension = {{
        {u"txt", u"Text"}, {u"csv", u"Text"}, {u"tsv", u"Text"}, {u"xml", u"Text"},
        {u"vcf", u"vCardV3.0"}, {u"gif", u"GIF"}, {u"jpg", u"JPEG"}, {u"jpeg", u"JPEG"},
        {u"jpe", u"JPEG"}, {u"bmp", u"BMP"}, {u"png", u"PNG"}, {u"text", u"Text"},
    }};
    for (const auto& [ext, cls] : kByExtension)
        if (misc::CompareText(ext, extension, misc::kCompareIgnoreCase) == 0)
            return std::u16string(cls);
    if (StartsWith(head, "GIF8"))
        return u"GIF";
    if (StartsWith(head, "\xFF\xD8\xFF"))
        return u"JPEG";
    if (StartsWith(head, "\x89PNG\r\n\x1A\n"))
        return u"PNG";
    // Ordinary text can begin with the letters BM, so the 14 bytes of a BMP file header are
    // required as well. A shorter head goes on to the text checks.
    if (StartsWith(head, "BM") && head.size() >= 14)
        return u"BMP";
    std::span<const std::uint8_t> text = head;
    // The UTF-8 byte order mark is stepped over for the vCard test only; the checks after it look
    // at the whole head again.
    if (StartsWith(text, "\xEF\xBB\xBF"))
        text = text.subspan(3);
    if (StartsWithNoCase(text, "BEGIN:VCARD"))
        return u"vCardV3.0";
    // This has to come before the control-code loop, because Latin letters in UTF-16LE carry zero
    // bytes, which that loop rejects.
    if (StartsWith(head, "\xFF\xFE"))
        return u"Text";
    // Anything without NUL bytes and control codes other than layout ones reads as text.
    if (head.empty())
        return {};
    // Bytes from 0x80 up pass, so UTF-8 and code-page 932 text both count. The allowed 0x1A is the
    // old end-of-file mark of DOS text files. Only the bytes handed in are examined, so a NUL
    // further into the file goes unnoticed.
    for (std::uint8_t b : head)
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0x1A)
            return {};
    return u"Text";
}

// Only the path is put together here; whether the folder exists is left to the caller.
// SampleBookPath works the same way.
std::u16string DefaultDocumentFolder(std::u16string_view userDocuments)
{
    return JoinPath(userDocuments, u"ポルタカード");
}

std::u16string SampleBookPath(std::u16string_view installFolder)
{
    return JoinPath(installFolder, u"SAMPLE\\サンプル住所録.qnr");
}

}  // namespace qn::vda

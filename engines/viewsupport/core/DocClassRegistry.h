#pragma once
// The document-class registry: which classes a load, save or export kind
// accepts, and the names, descriptions, patterns and extensions of the types.
// The table is authored data compiled in (DocClassRegistry.cpp).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qn::vda {

// A class or file type ("AddressV4.0", "CSV", "PNG").
struct DocTypeEntry {
    std::u16string_view name;
    std::u16string_view description;   // "住所録ファイル"
    std::u16string_view patterns;      // "*.qnr" or "*.jpg;*.jpeg"
    std::u16string_view extension;     // the default/save extension, no dot: "qnr"
    std::span<const std::u16string_view> converters;  // names of converters that make this class
};

// A kind (group): what its dialogs list and which classes it accepts.
struct DocKindEntry {
    std::u16string_view name;                      // "AddressV4.0Load"
    std::span<const std::u16string_view> types;    // opened or saved types, dialog order
    std::span<const std::u16string_view> accepted; // classes a file may have to belong here
    std::span<const std::u16string_view> exports;  // export types
};

// What a type-list query asks for.
enum class TypeListQuery : int {
    Open = 0,     // the kind's types (save types for a save kind)
    Classes = 1,  // the classes the kind accepts (its types when it lists no classes)
    Export = 9,
};

// Information kinds of GetTypeInfo.
enum class TypeInfoKind : int {
    ClassDescription = 1,  // description of the class itself
    SaveExtension = 2,     // save extension of an entry of a save kind
    OpenInfo = 3,          // "description (patterns)" of an entry of the kind
    TypeDescription = 4,
    ExportInfo = 11,       // as OpenInfo, for an export entry
};

const DocTypeEntry* FindDocType(std::u16string_view name);
const DocKindEntry* FindDocKind(std::u16string_view name);
std::span<const DocKindEntry> AllDocKinds();

// Empty when the kind is unknown or lists nothing for the query.
std::vector<std::u16string> GetTypeList(std::u16string_view kind, TypeListQuery query);
// nullopt when the type is unknown or not listed under the kind for that information.
std::optional<std::u16string> GetTypeInfo(std::u16string_view type, std::u16string_view kind, TypeInfoKind info);
std::optional<std::u16string> GetClassText(std::u16string_view cls);
// The pattern text of every type of a kind, in order.
std::vector<std::u16string> GetPatterns(std::u16string_view kind);
std::optional<std::u16string> GetDefaultExtension(std::u16string_view cls);
// The extension registered for a class among the types of a dialog kind.
std::optional<std::u16string> GetExtensionFor(std::u16string_view cls, std::u16string_view dialogKind);
bool IsClassAccepted(std::u16string_view kind, std::u16string_view cls);
// Names of the converters that can make a class (its class record).
std::vector<std::u16string> GetConverterNames(std::u16string_view cls);
// Of those, the ones that read a document of class source, in order.
std::vector<std::u16string> GetConvertersAccepting(std::u16string_view target, std::u16string_view source);

// The class of a file that is not a container, from its extension (without
// the dot, any case) and, when that says nothing, its first bytes. Empty when
// the file is not a document of any registered class.
std::u16string ClassForPlainFile(std::u16string_view extension, std::span<const std::uint8_t> head);

// Default folders and the sample address book, from the platform's folders.
std::u16string DefaultDocumentFolder(std::u16string_view userDocuments);
std::u16string SampleBookPath(std::u16string_view installFolder);

}  // namespace qn::vda

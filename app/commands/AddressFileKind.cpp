#include "app/commands/AddressFileKind.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <utility>
#include <vector>

#include "viewsupport/core/DocClassRegistry.h"
#include "viewsupport/core/DocContainer.h"

namespace {

constexpr std::pair<std::u16string_view, int> kClassKinds[] = {
    {u"AddressV4.0", kAddrFileNative},
    {u"AddressV3.0", kAddrFileVersion3},
    {u"AddressV2.0", kAddrFileVersion2},
    {u"AddressStandardV1.0", kAddrFileStandardV1},
    {u"AddressSimpleV1.0", kAddrFileSimpleV1},
    {u"AddressCustomizedV1.0", kAddrFileCustomizedV1},
    {u"ZuriV6.0", kAddrFileWordProcessor},
    {u"ZuriV6.0Template", kAddrFileWordProcessor},
    {u"UnifiedAddressbookV1.0", kAddrFileExchange},
};

std::u16string Lower(std::u16string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; });
    return text;
}

// The extension without its dot, lower case.
std::u16string ExtensionOf(const std::filesystem::path& path) {
    std::u16string extension = path.extension().u16string();
    if (!extension.empty() && extension.front() == u'.')
        extension.erase(0, 1);
    return Lower(extension);
}

// The extensions of the program's own address-book formats.
bool HasAddressBookExtension(const std::u16string& extension) {
    for (const auto& [cls, kind] : kClassKinds) {
        if (kind == kAddrFileWordProcessor)
            continue;
        if (const auto own = qn::vda::GetDefaultExtension(cls); own && Lower(*own) == extension)
            return true;
    }
    return false;
}

}  // namespace

int GetAddressBookFileKind(std::u16string_view cls, const std::filesystem::path& path) {
    if (!qn::vda::IsClassAccepted(u"AddressV4.0Load", cls))
        return kAddrFileNotAccepted;
    for (const auto& [name, kind] : kClassKinds)
        if (cls == name)
            return kind;
    if (cls == u"Text") {
        const std::u16string extension = ExtensionOf(path);
        if (IsTextBookPath(path))
            return kAddrFileTextBook;
        if (HasAddressBookExtension(extension))
            return kAddrFileNotAccepted;
        return extension == u"xml" ? kAddrFileXml : kAddrFileText;
    }
    // Only this program's library names its own classes; every other
    // accepted class is another product's book.
    return kAddrFileOtherProduct;
}

int DetectAddressFileKind(const std::filesystem::path& path) {
    qn::vda::ContainerReader reader;
    if (reader.OpenFile(path) == qn::vda::ContainerError::Ok)
        return GetAddressBookFileKind(reader.DocumentClass(), path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return kAddrFileNotAccepted;
    std::array<std::uint8_t, 512> head{};
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    const auto read = static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0));
    const std::u16string cls = qn::vda::ClassForPlainFile(ExtensionOf(path), std::span(head.data(), read));
    return cls.empty() ? kAddrFileNotAccepted : GetAddressBookFileKind(cls, path);
}

bool IsTextBookPath(const std::filesystem::path& path) {
    const qn::vda::DocTypeEntry* textBook = qn::vda::FindDocType(u"AddressBook");
    return textBook && !textBook->extension.empty() && Lower(std::u16string(textBook->extension)) == ExtensionOf(path);
}

bool IsContactXmlPath(const std::filesystem::path& path) { return ExtensionOf(path) == u"xml"; }

bool IsAddressFileProtected(const std::filesystem::path& path) {
    qn::vda::ContainerReader reader;
    return reader.OpenFile(path) == qn::vda::ContainerError::Ok && reader.IsPasswordProtected();
}

std::wstring AddressFileKindName(int kind) {
    switch (kind) {
    case kAddrFileVersion2:
    case kAddrFileVersion3:
    case kAddrFileStandardV1:
    case kAddrFileSimpleV1:
    case kAddrFileCustomizedV1: return L"以前のバージョンの住所録";
    case kAddrFileOtherProduct:
    case kAddrFileQnAddress: return L"ほかの製品の住所録";
    case kAddrFileWordProcessor: return L"ワープロ文書";
    case kAddrFileExchange: return L"住所録交換形式";
    case kAddrFileXml: return L"ContactXML";
    default: return L"このファイル";
    }
}

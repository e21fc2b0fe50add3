/*
 * Lists the vCard or LDIF files of some folders when constructed, then serves the contacts of one
 * file at a time. Open reads a whole file into memory, has the reader for the book's kind parse it
 * and keeps the result. Value and AppendRecords answer from that result until Close or the next
 * Open. A file number is a position in the list made at construction, so files added to a folder
 * later are not seen.
 */
#include "address/importers/core/MailFileBook.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "address/importers/core/LdifReader.h"
#include "address/importers/core/MailContactAddress.h"
#include "address/importers/core/MailContactRecords.h"
#include "address/importers/core/VCardReader.h"

namespace qn::importers {

namespace {

// Only A to Z are folded, and only in extension, so wanted must be in lower case: ".VCF" matches
// u".vcf".
bool SameExtension(const std::u16string& extension, std::u16string_view wanted)
{
    // The sizes are compared first because std::equal reads as many units of wanted as extension
    // has.
    return extension.size() == wanted.size() &&
           std::equal(extension.begin(), extension.end(), wanted.begin(), [](char16_t a, char16_t b) {
               return (a >= u'A' && a <= u'Z' ? static_cast<char16_t>(a - u'A' + u'a') : a) == b;
           });
}

bool HasKindExtension(MailFileKind kind, const std::filesystem::path& file)
{
    const std::u16string extension = file.extension().u16string();
    if (kind == MailFileKind::VCard)
        return SameExtension(extension, u".vcf") || SameExtension(extension, u".vcard");
    return SameExtension(extension, u".ldif") || SameExtension(extension, u".ldi");
}

bool ReadWhole(const std::filesystem::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

CMailFileBook::CMailFileBook(MailFileKind kind, const std::vector<std::filesystem::path>& folders) : m_kind(kind)
{
    for (const std::filesystem::path& folder : folders) {
        std::vector<std::filesystem::path> found;
        std::error_code error;
        // With an error_code a failing step ends this folder's listing instead of throwing; the
        // files found before it are kept.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::error_code kindError;
            if (it->is_regular_file(kindError) && HasKindExtension(kind, it->path()))
                found.push_back(it->path());
        }
        // A directory is listed in no set order. Sorting each folder by itself gives repeatable
        // file numbers and keeps the folders in the order given.
        std::sort(found.begin(), found.end());
        m_files.insert(m_files.end(), found.begin(), found.end());
    }
}

std::u16string CMailFileBook::FileName(int file) const
{
    if (file < 0 || file >= FileCount())
        return {};
    return m_files[static_cast<std::size_t>(file)].filename().u16string();
}

bool CMailFileBook::Open(int file)
{
    // Closing before any check means that a failed Open leaves no file open, even when the number
    // is out of range.
    Close();
    if (file < 0 || file >= FileCount())
        return false;
    std::string bytes;
    if (!ReadWhole(m_files[static_cast<std::size_t>(file)], bytes))
        return false;
    ReadResult read = m_kind == MailFileKind::VCard ? ReadVCards(bytes) : ReadLdif(bytes);
    // The notes go with the local result here, so Notes() is empty after a file without contacts.
    if (read.contacts.empty())
        return false;
    m_read = std::move(read);
    m_open = file;
    return true;
}

void CMailFileBook::Close()
{
    m_open = -1;
    m_read = {};
}

int CMailFileBook::FieldIndex(std::string_view name) { return CMailContactAddress::FieldIndexOf(name); }

std::u16string CMailFileBook::Value(int contact, int field) const
{
    if (contact < 0 || contact >= ContactCount())
        return {};
    return std::u16string(CMailContactAddress::ValueOf(m_read.contacts[static_cast<std::size_t>(contact)], field));
}

void CMailFileBook::AppendRecords(int module, const MailBookRecordOptions& options, CMailRecordTable& table) const
{
    AppendContactRecords(m_read.contacts, module, options, table);
}

}  // namespace qn::importers

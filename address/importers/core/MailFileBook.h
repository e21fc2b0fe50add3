#pragma once
// The address books a user keeps as files (vCard or LDIF) in the folders a
// module looks in, served the way a mail program's book is: each file is an
// account, its contacts are the addresses, the readers' field names the
// fields. One file is open at a time.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "address/importers/core/MailBookComposition.h"
#include "address/importers/core/MailContact.h"
#include "address/importers/core/MailRecordTable.h"

namespace qn::importers {

enum class MailFileKind { VCard, Ldif };

class CMailFileBook {
public:
    // Files directly in the folders (not below them) with the kind's
    // extensions, by folder, then by name; a folder that cannot be listed
    // is passed over.
    CMailFileBook(MailFileKind kind, const std::vector<std::filesystem::path>& folders);

    int FileCount() const { return static_cast<int>(m_files.size()); }
    // The file's name without its folder; empty outside the list.
    std::u16string FileName(int file) const;

    // Reads the file; false when it is outside the list, cannot be read or
    // holds no contact. Another open file is closed first.
    bool Open(int file);
    void Close();
    // -1 when none is open.
    int OpenFile() const { return m_open; }
    int ContactCount() const { return static_cast<int>(m_read.contacts.size()); }
    // What the reader passed over in the open file.
    const std::vector<ReadNote>& Notes() const { return m_read.notes; }

    // The field's index, -1 when the readers fill no such field.
    static int FieldIndex(std::string_view name);
    // Empty outside the open file's contacts or the fields.
    std::u16string Value(int contact, int field) const;
    // Every contact of the open file appended to the table, composed by the
    // field lists of the module at that index.
    void AppendRecords(int module, const MailBookRecordOptions& options, CMailRecordTable& table) const;

private:
    MailFileKind m_kind;
    std::vector<std::filesystem::path> m_files;
    int m_open = -1;
    ReadResult m_read;
};

}  // namespace qn::importers

#pragma once
// ContactXML 1.1 address files: contacts read into rows of item texts, and
// records written as contacts. Names with readings, the honorific, up to four
// joint names with theirs, the home and office addresses with their phones,
// mail and web addresses, the organisation and the memo.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "addressbook/core/CsvTable.h"
#include "addressbook/core/JadFile.h"
#include "xml/core/XmlError.h"

namespace qn::adl {

enum class ContactXmlResult {
    Ok,
    NotXml,         // see the XML error
    NotContactXml,  // well-formed, but its root is something else
    NoContacts,
    TooMany,        // more contacts than the limit
};

struct ContactXmlRead {
    ContactXmlResult result = ContactXmlResult::Ok;
    xml::XmlError xmlError = xml::XmlError::None;
    // Row i holds contact i's texts by ContactXmlColumns().
    std::vector<CsvRow> rows;
};

// Larger files are refused unread; a file of more contacts is refused too
// (a book holds far fewer: the caller decides how many to take).
inline constexpr std::size_t kContactXmlMaxBytes = 256u << 20;
inline constexpr std::size_t kContactXmlMaxContacts = 100'000;

// The items a contact fills, in the rows' column order.
const std::vector<int>& ContactXmlColumns();

// Reads at most maxContacts contacts (more gives TooMany, with no rows).
ContactXmlRead DecodeContactXml(std::string_view bytes, std::size_t maxContacts);

// A UTF-8 ContactXML 1.1 document of the records (each its item texts).
// dropped counts characters XML cannot carry (control characters).
std::string EncodeContactXml(const std::vector<ItemTexts>& records, std::size_t& dropped);

}  // namespace qn::adl

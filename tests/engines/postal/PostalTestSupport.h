#pragma once
// The test extract (a dictionary of a few hundred real rows, built by the
// tool at build time) and printing of UTF-16 text in failure messages.
#include <string>
#include <string_view>
#include <vector>

#include "postal/core/CustomerBarcode.h"
#include "postal/core/ZipDictionary.h"
#include "postal/core/ZipLookup.h"

namespace postaltest {

std::string U8(std::u16string_view text);
// The extract's folder and its open dictionary (opened once per program).
const char* ExtractFolder();
const qn::postal::CZipDictionary& Extract();
const qn::postal::CZipLookup& ExtractLookup();
// The barcode services as the program wires them: the splitter and the
// address lookup of the extract.
qn::postal::BarcodeServices ExtractBarcodeServices();
// The codes of one place whose lookup, with or without the prefecture, differs
// from the address built level by level from the code's place and remark
// (at most `limit` of them, written out).
std::vector<std::string> CodesNotAsTheirPlaces(const qn::postal::CZipDictionary& dictionary, std::size_t limit = 5);
// The key=value statistics the tool wrote beside a dictionary.
std::string Stat(const std::string& statsFile, const std::string& key);

}  // namespace postaltest

#pragma once
// Where the entry helper's dictionaries are: the setup folder registered for
// each, else the dictionary shipped beside the program.
#include <filesystem>

// The folder of zipdic.bin ("QndicZipscdic").
std::filesystem::path PostalDictionaryFolder();
// pnmdb.dic in the product's setup folder ("PORTACD").
std::filesystem::path NameDictionaryFile();
// areacode.dic in the dictionaries' folder ("QNDIC").
std::filesystem::path AreaCodeDictionaryFile();
// qnpmconv.dic, the old place names, in the dictionaries' folder ("QNDIC").
std::filesystem::path OldAddressDictionaryFile();

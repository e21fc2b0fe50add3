#pragma once
// The folders of the machine's drives as the automatic conversion's search
// walks them.
#include "address/assist/core/AutoConvertSearch.h"

class CFileSystemFolderLister : public qn::assist::IFolderLister {
public:
    std::vector<qn::assist::FolderEntry> List(const std::u16string& folder) override;
};

#pragma once
// The file list's rows as the text put on the clipboard: the cells of a
// row joined by tabs, each row ending with CR LF.
#include <string>
#include <vector>

namespace filer {

std::u16string ListRowsText(const std::vector<std::vector<std::u16string>>& rows);

}  // namespace filer

/*
 * Puts a tab before every cell but a row's first, so an empty row gives just CR LF.
 */
#include "filer/core/ListRowsText.h"

namespace filer {

std::u16string ListRowsText(const std::vector<std::vector<std::u16string>>& rows)
{
    std::u16string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i)
                text += u'\t';
            text += row[i];
        }
        text += u"\r\n";
    }
    return text;
}

}  // namespace filer

#pragma once
// The rows of the file dialog's document-information list: a label and the
// value for the focused file, read from its document properties.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "viewsupport/core/DocContainer.h"

namespace filer {

struct DocInfoRow {
    std::u16string label;
    std::u16string value;
};

// Sixteen rows; a property the file does not carry leaves its value empty.
// A file that is no document of ours (or is damaged) gives the one row
// "文書情報を取得できません。" with no value.
std::vector<DocInfoRow> DocumentInfoRows(const std::filesystem::path& path);

// The rows 更新回数 to 総ﾍﾟｰｼﾞ数 are the file's statistics. The document
// information dialog leaves them all empty for a file that carries none
// (where the list says 不定 for the pages).
void ClearAbsentStatistics(std::vector<DocInfoRow>& rows);

// "2026/12/14 09:05:00".
std::u16string FormatDocDate(const qn::vda::DocDate& date);
// Hundredths of a second as hours and minutes, minutes rounded up.
std::u16string FormatEditingTime(std::int64_t hundredths);

}  // namespace filer

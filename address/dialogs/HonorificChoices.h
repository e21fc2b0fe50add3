#pragma once
// The default honorific among the engine's honorifics: where the options
// page selects it, and how it joins the list when the user typed a new one.
#include <string>
#include <vector>

// The combo's last entry: no default honorific.
inline constexpr char16_t kNoHonorific[] = u"(指定なし)";

// The index to select for value in list (the last equal entry). A value the
// list lacks is put first; an empty value selects the index just past the
// list, where "(指定なし)" goes.
int PlaceDefaultHonorific(std::vector<std::u16string>& list, const std::u16string& value);
// Puts a non-empty value the list lacks first; true when the list changed.
bool AddDefaultHonorific(std::vector<std::u16string>& list, const std::u16string& value);

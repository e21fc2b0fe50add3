#pragma once
// Which files a picture browser lists: a filter such as
// "*.bmp;*.gif;*.jpg;*.jpe;*.jpeg" matched against a file's name, the
// extension compared without regard to ASCII case (".JPE" is a JPEG too).
#include <string>
#include <string_view>
#include <vector>

namespace qn::iview {

class CPictureFilter {
public:
    // An empty filter or "*" / "*.*" lists every file.
    explicit CPictureFilter(std::u16string_view patterns);
    bool Matches(std::u16string_view fileName) const;
    bool ListsEverything() const { return all_; }

private:
    std::vector<std::u16string> extensions_;  // lower case, without the dot
    bool all_ = false;
};

// The part after the last dot of a file name, lower-cased ASCII; empty when
// there is none (also for ".profile"-like names that start with their dot).
std::u16string LowerExtension(std::u16string_view fileName);

}  // namespace qn::iview

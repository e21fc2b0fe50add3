#include "filer/core/PreviewSource.h"

#include <system_error>

#include "docinfo/core/DocInfo.h"

namespace filer {

PreviewSource ResolvePreview(const std::filesystem::path& path, std::u16string_view password)
{
    PreviewSource out;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) {
        out.text = u"フォルダはビューア表示できません。";
        return out;
    }
    if (!std::filesystem::exists(status)) {
        out.text = u"ファイルが見つかりません。";
        return out;
    }
    if (password.empty() && qn::doc::GetProtectionKind(path) == 1) {
        out.text = u"パスワードが設定されています。\n    ! でパスワードが入力できます。";
        out.needsPassword = true;
        return out;
    }
    if (qn::doc::ReadThumbnail(path, password, out.png) != qn::vda::ContainerError::Ok || out.png.empty()) {
        out.png.clear();
        out.text = kNoPreviewText;
    }
    return out;
}

}  // namespace filer

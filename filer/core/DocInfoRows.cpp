#include "filer/core/DocInfoRows.h"

#include <cstdio>

#include "docinfo/core/DocInfo.h"

namespace filer {

namespace {

std::u16string Ascii(const char* text)
{
    std::u16string out;
    for (; *text; ++text)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
    return out;
}

std::u16string Number(long long value) { return Ascii(std::to_string(value).c_str()); }

}  // namespace

std::u16string FormatDocDate(const qn::vda::DocDate& d)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4d/%.2d/%.2d %.2d:%.2d:%.2d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return Ascii(text);
}

std::u16string FormatEditingTime(std::int64_t hundredths)
{
    constexpr std::int64_t kHour = 360000, kMinute = 6000;
    if (hundredths < 0)
        hundredths = 0;
    if (hundredths >= kHour) {
        const std::int64_t minutes = (hundredths % kHour + kMinute - 1) / kMinute;
        return Number(hundredths / kHour) + u"時間" + (minutes < 10 ? u"  " : u" ") + Number(minutes) + u" 分";
    }
    return Number((hundredths + kMinute - 1) / kMinute) + u" 分";
}

void ClearAbsentStatistics(std::vector<DocInfoRow>& rows)
{
    constexpr std::size_t kFirstStatistic = 9, kPages = 13;
    if (rows.size() <= kPages)
        return;
    for (std::size_t i = kFirstStatistic; i < kPages; ++i)
        if (!rows[i].value.empty())
            return;
    rows[kPages].value.clear();
}

std::vector<DocInfoRow> DocumentInfoRows(const std::filesystem::path& path)
{
    qn::doc::DocumentProperties p;
    if (qn::doc::ReadDocumentProperties(path, p) != qn::vda::ContainerError::Ok)
        return {{u"文書情報を取得できません。", {}}};
    const auto text = [](const std::optional<std::u16string>& v) { return v.value_or(u""); };
    const auto date = [](const std::optional<qn::vda::DocDate>& v) { return v ? FormatDocDate(*v) : u""; };
    std::u16string pages = u"不定";
    if (p.pageCount && *p.pageCount >= 0)
        pages = Number(*p.pageCount) + u" ﾍﾟｰｼﾞ";
    return {
        {u"ﾌｧｲﾙ名", path.filename().u16string()},
        {u"ﾌｫﾙﾀﾞ", path.parent_path().u16string()},
        {u"作成者", text(p.author)},
        {u"作成日時", date(p.created)},
        {u"ﾌｧｲﾙ種別", p.documentClass},
        {u"見出し", text(p.title)},
        {u"ｷｰﾜｰﾄﾞ", text(p.keywords)},
        {u"前回更新者", text(p.lastEditor)},
        {u"前回更新日時", date(p.modified)},
        {u"更新回数", p.revisionCount ? Number(*p.revisionCount) : u""},
        {u"総編集時間", p.editTime ? FormatEditingTime(*p.editTime) : u""},
        {u"前回印刷日時", date(p.printed)},
        {u"用紙ｻｲｽﾞ", text(p.paperSize)},
        {u"総ﾍﾟｰｼﾞ数", pages},
        {u"会社名", text(p.company)},
        {u"現在編集者", text(p.currentEditor)},
    };
}

}  // namespace filer

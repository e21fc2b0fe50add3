#!/usr/bin/env python3
"""Builds the area-code dictionary (areacode.dic) from libphonenumber's
Japanese geocoding data and Japan's number formats, as Debian ships them in
python3-phonenumbers (unpacked by tools/fetch-data, read here, never run by
the program).

Output, UTF-8, after the '#' header lines:
  A TAB prefix TAB area-code length TAB prefecture TAB place
      a fixed-line prefix (national form, leading 0) and the place its
      exchanges belong to, as the data names it (四日市, 札幌);
  F TAB prefix TAB group lengths
      a prefix that is no place (mobile, free dial and the like) and how
      Japan writes its numbers (090: 3,4,4).
Sorted by kind and prefix. The package's licence notice is copied beside it
as areacode-LICENSE.txt."""
import argparse
import os
import shutil
import sys

# The prefectures by the English names the geocoding data ends its places
# with ("Yokkaichi, Mie").
PREFECTURES = {
    'Hokkaido': '北海道', 'Aomori': '青森県', 'Iwate': '岩手県', 'Miyagi': '宮城県',
    'Akita': '秋田県', 'Yamagata': '山形県', 'Fukushima': '福島県', 'Ibaraki': '茨城県',
    'Tochigi': '栃木県', 'Gunma': '群馬県', 'Saitama': '埼玉県', 'Chiba': '千葉県',
    'Tokyo': '東京都', 'Kanagawa': '神奈川県', 'Niigata': '新潟県', 'Toyama': '富山県',
    'Ishikawa': '石川県', 'Fukui': '福井県', 'Yamanashi': '山梨県', 'Nagano': '長野県',
    'Gifu': '岐阜県', 'Shizuoka': '静岡県', 'Aichi': '愛知県', 'Mie': '三重県',
    'Shiga': '滋賀県', 'Kyoto': '京都府', 'Osaka': '大阪府', 'Hyogo': '兵庫県',
    'Nara': '奈良県', 'Wakayama': '和歌山県', 'Tottori': '鳥取県', 'Shimane': '島根県',
    'Okayama': '岡山県', 'Hiroshima': '広島県', 'Yamaguchi': '山口県', 'Tokushima': '徳島県',
    'Kagawa': '香川県', 'Ehime': '愛媛県', 'Kochi': '高知県', 'Fukuoka': '福岡県',
    'Saga': '佐賀県', 'Nagasaki': '長崎県', 'Kumamoto': '熊本県', 'Oita': '大分県',
    'Miyazaki': '宮崎県', 'Kagoshima': '鹿児島県', 'Okinawa': '沖縄県',
}

# Prefixes that are no place; their numbers' groups come from Japan's formats.
NON_GEOGRAPHIC = ['020', '050', '060', '070', '080', '090', '0120', '0570', '0800', '0990']


def groups_of(phonenumbers, national_digits):
    """The digit groups Japan writes a number in, or None when no format fits."""
    number = phonenumbers.parse(national_digits, 'JP')
    text = phonenumbers.format_number(number, phonenumbers.PhoneNumberFormat.NATIONAL)
    parts = text.split('-')
    if len(parts) != 3 or ''.join(parts) != national_digits:
        return None
    return [len(p) for p in parts]


def sample_groups(phonenumbers, prefix, length):
    for fill in '1234567890':
        digits = (prefix + fill * length)[:length]
        if not phonenumbers.is_valid_number(phonenumbers.parse(digits, 'JP')):
            continue
        groups = groups_of(phonenumbers, digits)
        if groups:
            return groups
    return None


# Places the data names in Japanese only and whose neighbouring prefixes lie
# in more than one prefecture.
PREFECTURE_BY_PLACE = {
    '武蔵野三鷹': '東京都',
    '高富': '岐阜県',
}


def prefecture_of(japan, key):
    """The prefecture of a prefix: from its own English name, else from the
    same place under another prefix, else from the prefixes nearest to it
    when they agree (the data leaves some places without an English name)."""
    def of(names):
        return PREFECTURES.get(names['en'].split(', ')[-1])

    names = japan[key]
    if names.get('en'):
        return of(names)
    same = {of(other) for other in japan.values() if other.get('ja') == names['ja'] and other.get('en')}
    if len(same) == 1:
        return same.pop()
    if names['ja'] in PREFECTURE_BY_PLACE:
        return PREFECTURE_BY_PLACE[names['ja']]
    for end in range(len(key) - 1, 2, -1):
        found = {of(other) for prefix, other in japan.items()
                 if prefix.startswith(key[:end]) and other.get('en')}
        if len(found) == 1:
            return found.pop()
        if found:
            return None
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('source', help='the unpacked python3-phonenumbers (tools/fetch-data)')
    parser.add_argument('output')
    args = parser.parse_args()

    sys.path.insert(0, args.source)
    import phonenumbers
    from phonenumbers.geodata import GEOCODE_DATA

    version = 'unknown'
    with open(os.path.join(args.source, 'SOURCE'), encoding='utf-8') as f:
        for line in f:
            if line.startswith('version='):
                version = line.strip().split('=', 1)[1]

    japan = {key: names for key, names in GEOCODE_DATA.items() if key.startswith('81') and 'ja' in names}
    areas = []
    for key, names in japan.items():
        prefix = '0' + key[2:]
        prefecture = prefecture_of(japan, key)
        if prefecture is None:
            sys.exit('area_code_dict: no prefecture for %s %s' % (prefix, names['ja']))
        groups = sample_groups(phonenumbers, prefix, 10)
        if groups is None:
            sys.exit('area_code_dict: no format for %s' % prefix)
        areas.append((prefix, groups[0], prefecture, names['ja']))
    if len(areas) < 1000:
        sys.exit('area_code_dict: only %d areas: the data is not what was expected' % len(areas))

    formats = []
    for prefix in NON_GEOGRAPHIC:
        groups = sample_groups(phonenumbers, prefix, 11) or sample_groups(phonenumbers, prefix, 10)
        if groups is None:
            sys.exit('area_code_dict: no format for %s' % prefix)
        formats.append((prefix, groups))

    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, 'w', encoding='utf-8', newline='\n') as out:
        out.write('# PORTACD area codes\n')
        out.write('# source=python3-phonenumbers %s (libphonenumber geocoding data ja/81 and the formats of JP, Apache-2.0)\n' % version)
        for prefix, length, prefecture, place in sorted(areas):
            out.write('A\t%s\t%d\t%s\t%s\n' % (prefix, length, prefecture, place))
        for prefix, groups in sorted(formats):
            out.write('F\t%s\t%s\n' % (prefix, ','.join(str(g) for g in groups)))
    base = os.path.splitext(args.output)[0]
    shutil.copyfile(os.path.join(args.source, 'copyright'), base + '-LICENSE.txt')


if __name__ == '__main__':
    main()

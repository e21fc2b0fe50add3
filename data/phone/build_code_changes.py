#!/usr/bin/env python3
"""Checks the phone exchange-code changes and writes them as the program
reads them: five comma-separated fields a line, code page 932, CR LF."""
import re
import sys

PATTERN = re.compile(r'^[0-9xX]+(-[0-9xX]+){0,2}$')
DATE = re.compile(r'^\d{4}/\d{2}/\d{2}$')


def main(source, target):
    rows = []
    with open(source, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            fields = line.split(',')
            where = f'{source}:{number}'
            if len(fields) != 5:
                sys.exit(f'{where}: five fields wanted, {len(fields)} found')
            if any(len(field.encode('cp932')) > 63 for field in fields):
                sys.exit(f'{where}: a field longer than 63 bytes')
            old, new, date = fields[2], fields[3], fields[4]
            for pattern in (old, new):
                if not PATTERN.match(pattern) or 'x' not in pattern:
                    sys.exit(f'{where}: bad number pattern {pattern!r}')
            if not DATE.match(date):
                sys.exit(f'{where}: the date must be YYYY/MM/DD')
            rows.append(','.join(fields))
    with open(target, 'w', encoding='cp932', newline='\r\n') as f:
        for row in rows:
            f.write(row + '\n')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])

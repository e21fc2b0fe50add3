#!/bin/sh
# Writes default.jpg, the placeholder a new picture frame shows until the
# user puts a photo in it: a pale card with a framed sun and hills, drawn
# here from scratch. Run by hand when the picture is to change; the result
# is committed so that the build needs no image tools.
set -eu
out="${1:-$(dirname "$0")/default.jpg}"
/usr/bin/convert -size 480x360 xc:'#f5f2ea' \
  -fill none -stroke '#b9b3a6' -strokewidth 6 -draw 'rectangle 14,14 465,345' \
  -stroke none -fill '#f2c46b' -draw 'circle 330,120 330,160' \
  -fill '#a9c8a0' -draw 'polygon 40,320 170,150 260,250 310,200 440,320' \
  -fill '#8fb386' -draw 'polygon 40,320 120,240 200,320' \
  -strip -quality 85 "$out"

#!/usr/bin/env bash
# Draws the sponsor picture and the application icon into assets/.
# Needs ImageMagick and fonts-comic-neue; the results are committed, so a
# build never runs this.
set -euo pipefail
cd "$(dirname "$0")/../assets"
font=$(fc-match -f '%{file}' 'Comic Neue:bold')

# Sponsor picture: 236 x 340, baseline JPEG, three components.
convert -size 236x340 gradient:'#8fd3ff'-'#fff6c8' \
  -fill '#ffd23f' -stroke '#f0a500' -strokewidth 3 -draw 'circle 180,62 180,22' \
  -fill '#6cc24a' -stroke none -draw 'ellipse 60,340 170,90 180,360' -draw 'ellipse 200,350 150,80 180,360' \
  -fill '#ffffff' -stroke '#3a6ea5' -strokewidth 3 -draw 'roundrectangle 38,110 198,230 18,18' \
  -fill '#3a6ea5' -stroke none -font "$font" -pointsize 46 -gravity north -annotate +0+128 '7 x 8' \
  -pointsize 30 -annotate +0+182 '= 56' \
  -fill '#0000ff' -pointsize 40 -annotate +0+262 'Corvalen' \
  -fill '#20406a' -pointsize 17 -annotate +0+310 'learning is fun' \
  -strip -interlace none -colorspace sRGB -type TrueColor -sampling-factor 2x2 -quality 88 sponsor.jpg

# Application icon: a rounded blue tile with a white times sign.
convert -size 128x128 xc:none \
  -fill '#2f6fdf' -draw 'roundrectangle 6,6 121,121 24,24' \
  -fill '#ffd23f' -draw 'circle 98,30 98,18' \
  -stroke '#ffffff' -strokewidth 16 -draw 'line 40,44 88,92' -draw 'line 88,44 40,92' \
  -depth 8 icon-128.png
for s in 16 32 48; do
  convert icon-128.png -resize ${s}x${s} -depth 8 icon-$s.png
done

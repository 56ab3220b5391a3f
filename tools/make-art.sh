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

# Application icon: the smallest times table, on an orange tile: a dark
# corner cell with the times sign, the factors 3 and 2 in pale header cells,
# their product 6 in a white one. Drawn at each size, so that lines stay
# sharp; digits from 32 px up, where they can be read.
icon() {
  local S=$1 m gap r cell x y i j fill pt d w
  local -a args text=("x" "3" "2" "6")
  m=$(( S >= 32 ? S / 10 : 1 )); gap=$(( S >= 32 ? S / 24 : 1 )); r=$(( S / 6 ))
  cell=$(( (S - 2 * m - gap) / 2 ))
  args+=(-fill '#f08a1c' -stroke '#b85c00' -strokewidth $(( S >= 32 ? S / 32 : 0 ))
         -draw "roundrectangle 0,0 $((S - 1)),$((S - 1)) $r,$r" -stroke none)
  pt=$(( cell * 4 / 5 ))
  for i in 0 1; do
    for j in 0 1; do
      x=$(( m + j * (cell + gap) )); y=$(( m + i * (cell + gap) ))
      if [ $i -eq 0 ] && [ $j -eq 0 ]; then fill='#1f3a93'
      elif [ $i -eq 1 ] && [ $j -eq 1 ]; then fill='#ffffff'
      else fill='#ffe08a'; fi
      args+=(-fill "$fill" -draw "rectangle $x,$y $((x + cell - 1)),$((y + cell - 1))")
      if [ $i -eq 0 ] && [ $j -eq 0 ]; then
        # The times sign in strokes, a pixel wide at 16 px.
        d=$(( S >= 32 ? cell / 4 : 1 )); w=$(( S >= 32 ? cell / 7 : 1 ))
        args+=(-stroke '#ffffff' -strokewidth $w
               -draw "line $((x + d)),$((y + d)) $((x + cell - 1 - d)),$((y + cell - 1 - d))"
               -draw "line $((x + cell - 1 - d)),$((y + d)) $((x + d)),$((y + cell - 1 - d))" -stroke none)
      elif [ "$S" -ge 32 ]; then
        args+=(-fill '#1f3a93' -font "$font" -pointsize $pt -gravity NorthWest
               -annotate +$((x + cell / 2 - pt * 3 / 10))+$((y + cell / 2 - pt * 11 / 20)) "${text[$((i * 2 + j))]}")
      fi
    done
  done
  convert -size ${S}x${S} xc:none "${args[@]}" -depth 8 "icon-$S.png"
}
# The web edition's icons for its manifest: the tile at 192 and 512 px
# ("any"), and each drawn within the middle four fifths of a square of the
# tile's orange ("maskable": a launcher may cut any shape out of the
# square and keeps that middle).
web_icons() {
  local s inner
  for s in 192 512; do
    icon $s
    inner=$(( s * 4 / 5 ))
    icon $inner
    convert -size ${s}x${s} xc:'#f08a1c' "icon-$inner.png" -gravity center -composite -depth 8 "icon-maskable-$s.png"
    rm -f "icon-$inner.png"
  done
}
for s in 16 32 48 128; do
  icon $s
  # The same pixels raw (R G B A, straight alpha) for the program itself:
  # no image decoder to load at start-up.
  convert "icon-$s.png" -depth 8 "rgba:icon-$s.rgba"
done
web_icons


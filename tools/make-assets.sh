#!/usr/bin/env bash
# Draws every picture of Orvel and Runvik into resources/. Run it again after
# changing a drawing here; the pictures are never edited by hand.
#
#   banner.jpg        700 x 117 strip across the top of the main window. The
#                     right third stays plain and dark: the computer name, OS,
#                     CPU and RAM labels are drawn over it in white, right
#                     aligned, and the "Profile Activated" text sits at the top
#                     of the middle. Baseline JPEG, XP's OleLoadPicture cannot
#                     read progressive ones.
#   Orvel.ico         window and tray icon of Orvel, 16, 32 and 48 px, 32-bit.
#   Runvik.ico        the launcher's own icon, same sizes.
#   IL_Orvel.bmp      tray menu pictures, 13 of 16 x 16 in one row (208 x 16):
#                     0 Exit, 1 gear (unused), 2 green ball for the Zalt CORP.
#                     entry, 3..12 the numbers 1..10 of the profile entries.
#                     Mask colour: magenta 255,0,255.
#   glyph_*.bmp       16 x 16 pictures of the gloss buttons. The button treats
#                     the colour of pixel (0,0) as transparent, and that pixel
#                     is always magenta here.
#                     save, delete, apply (Apply Profile), cmd (open cmd),
#                     network (Open Network Config Win), ipconfig (IPconfig
#                     /all), ini (Open Orvel.ini).
#   switch_on.bmp,    32 x 16 on and off pictures of the hidden interface
#   switch_off.bmp    switch, magenta corners.
#
# All bitmaps are 24-bit BMP3, bottom-up, as LoadImage reads them. Nothing here
# writes a date into a file, so two runs give the same bytes.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT="$ROOT/resources"
FONTDIR=/usr/share/fonts/truetype/dejavu
SANS="$FONTDIR/DejaVuSans.ttf"
SANS_BOLD="$FONTDIR/DejaVuSans-Bold.ttf"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

need=()
command -v convert >/dev/null || need+=(imagemagick)
[ -f "$SANS" ] && [ -f "$SANS_BOLD" ] || need+=(fonts-dejavu-core)
if [ ${#need[@]} -gt 0 ]; then
    echo "installing: ${need[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

MASK='#FF00FF'
ROUND='stroke-linecap round stroke-linejoin round'
PNG_OPTS=(-strip -define 'png:exclude-chunks=date,time' +set date:create +set date:modify)

# 24-bit bottom-up BMP without a colour table or alpha.
write_bmp() { # image-args... out.bmp
    local out=${*: -1}
    convert "${@:1:$#-1}" -alpha off -type TrueColor -strip "BMP3:$out"
}

# A drawing made at four times the size on a transparent ground becomes a
# hard-edged picture on magenta: the box filter keeps the colours honest and
# the alpha cut stops pink fringes where the mask colour would leak in.
to_masked_png() { # in.png WxH out.png
    convert "$1" -colorspace sRGB -type TrueColorAlpha -filter box -resize "$2!" \
        -channel A -threshold 50% +channel \
        -background "$MASK" -alpha remove -alpha off "${PNG_OPTS[@]}" "PNG24:$3"
}

# ---------------------------------------------------------------- logo
# Green ball with a hub and three spokes: one machine, many networks.
logo_ball() { # size centre radius out.png [colours]
    local s=$1 c=$2 r=$3 out=$4 colours=${5:-'#9be88a-#13691f'}
    convert -size "${s}x${s}" \
        -define gradient:center=$((c - r / 4)),$((c - r / 3)) \
        -define gradient:radii=$((r * 3 / 2)),$((r * 3 / 2)) \
        radial-gradient:"$colours" \
        \( -size "${s}x${s}" xc:none -fill white -draw "circle $c,$c $c,$((c - r))" \) \
        -compose CopyOpacity -composite "$out"
}

logo_master() { # size out.png
    local s=$1 out=$2
    local c=$((s / 2)) r=$((s * 46 / 100))
    local hub=$((s * 9 / 100)) node=$((s * 8 / 100)) w=$((s * 6 / 100))
    local ring=$((s * 4 / 100)) edge=$((s * 3 / 100))
    local x1=$c y1=$((s * 22 / 100))
    local x2=$((s * 27 / 100)) y2=$((s * 67 / 100))
    local x3=$((s - s * 27 / 100)) y3=$((s * 67 / 100))
    local cy=$((s * 53 / 100))
    local spokes="line $c,$cy $x1,$y1 line $c,$cy $x2,$y2 line $c,$cy $x3,$y3"
    logo_ball "$s" "$c" "$r" "$WORK/logo_ball.png"
    convert "$WORK/logo_ball.png" \
        -fill none -stroke '#0c4a15' -strokewidth $ring \
        -draw "circle $c,$c $c,$((c - r + ring / 2))" \
        -stroke '#0d4f17' -strokewidth $((w + edge * 2)) -draw "stroke-linecap round $spokes" \
        -stroke white -strokewidth $w -draw "stroke-linecap round $spokes" \
        -stroke '#0d4f17' -strokewidth $edge -fill white \
        -draw "circle $c,$cy $c,$((cy - hub))" \
        -draw "circle $x1,$y1 $x1,$((y1 - node))" \
        -draw "circle $x2,$y2 $x2,$((y2 - node))" \
        -draw "circle $x3,$y3 $x3,$((y3 - node))" \
        \( -size "${s}x${s}" xc:none -fill 'rgba(255,255,255,0.30)' -stroke none \
           -draw "ellipse $c,$((s * 30 / 100)) $((s * 32 / 100)),$((s * 19 / 100)) 180,360" \) \
        -compose Over -composite "${PNG_OPTS[@]}" "$out"
}

# At 16 x 16 the symbol is set pixel by pixel on a 15 px ball, or it blurs.
logo_16() { # out.png
    local nodes="6,6 6,1 2,9 10,9" corners="" x y
    for n in $nodes; do
        x=${n%,*} y=${n#*,}
        corners+="point $x,$y point $((x + 2)),$y point $x,$((y + 2)) point $((x + 2)),$((y + 2)) "
    done
    logo_ball 64 30 30 "$WORK/logo_ball.png" '#72d265-#0e5216'
    convert "$WORK/logo_ball.png" -filter box -resize 16x16 +antialias \
        -fill none -stroke '#0b4413' -draw "circle 7,7 7,0" \
        -stroke '#f2fbf0' -draw "line 7,7 7,3 line 7,7 3,10 line 7,7 11,10" \
        -stroke none -fill white \
        -draw "rectangle 6,6 8,8 rectangle 6,1 8,3 rectangle 2,9 4,11 rectangle 10,9 12,11" \
        -fill '#d2f0cb' -draw "$corners" \
        "${PNG_OPTS[@]}" "PNG32:$1"
}

# Runvik: an amber tile with a play mark, it only ever starts something.
runvik_master() { # size out.png
    local s=$1 out=$2
    local m=$((s * 6 / 100)) rr=$((s * 18 / 100))
    convert -size "${s}x${s}" gradient:'#ffd86b-#d9780f' "$WORK/run_grad.png"
    convert -size "${s}x${s}" xc:none -fill white \
        -draw "roundrectangle $m,$m $((s - m - 1)),$((s - m - 1)) $rr,$rr" "$WORK/run_mask.png"
    local ax=$((s * 36 / 100)) ay=$((s * 26 / 100)) by=$((s * 74 / 100)) tx=$((s * 76 / 100)) ty=$((s / 2))
    convert "$WORK/run_grad.png" "$WORK/run_mask.png" -compose CopyOpacity -composite \
        -fill none -stroke '#8a4306' -strokewidth $((s * 4 / 100)) \
        -draw "roundrectangle $((m + s / 50)),$((m + s / 50)) $((s - m - 1 - s / 50)),$((s - m - 1 - s / 50)) $rr,$rr" \
        -fill white -stroke '#8a4306' -strokewidth $((s * 4 / 100)) \
        -draw "stroke-linejoin round polygon $ax,$ay $tx,$ty $ax,$by" \
        \( -size "${s}x${s}" xc:none -fill 'rgba(255,255,255,0.28)' -stroke none \
           -draw "roundrectangle $((m * 2)),$((m * 2)) $((s - m * 2)),$((s * 42 / 100)) $rr,$rr" \) \
        -compose Over -composite "${PNG_OPTS[@]}" "$out"
}

runvik_16() { # out.png
    convert -size 15x15 gradient:'#ffd86b-#d9780f' -background none -extent 16x16 \
        \( -size 16x16 xc:black -fill white -draw "roundrectangle 0,0 14,14 3,3" \) \
        -compose CopyOpacity -composite -compose Over +antialias \
        -fill none -stroke '#9a4d08' -draw "roundrectangle 0,0 14,14 3,3" \
        -stroke '#ffeeb8' -draw "line 3,1 11,1" \
        -stroke none -fill '#8a4306' -draw "polygon 4,2 12,7 4,12" \
        -fill white -draw "polygon 5,4 10,7 5,10" \
        "${PNG_OPTS[@]}" "PNG32:$1"
}

# 32 and 48 come from a large drawing, 16 has its own.
make_icon() { # master-fn small-fn out.ico
    "$1" 256 "$WORK/icon256.png"
    "$2" "$WORK/icon16.png"
    for z in 32 48; do
        convert "$WORK/icon256.png" -filter Lanczos -resize "${z}x${z}" "${PNG_OPTS[@]}" "PNG32:$WORK/icon$z.png"
    done
    convert "$WORK/icon16.png" "$WORK/icon32.png" "$WORK/icon48.png" -strip "ICO:$3"
}

make_icon logo_master logo_16 "$OUT/Orvel.ico"
make_icon runvik_master runvik_16 "$OUT/Runvik.ico"

# ---------------------------------------------------------------- banner
logo_master 92 "$WORK/banner_logo.png"
convert -size 117x700 gradient:'#3f9c45-#0b3f18' -rotate -90 \
    \( -size 700x58 gradient:'rgba(255,255,255,0.16)-rgba(255,255,255,0)' \) -geometry +0+0 -compose Over -composite \
    \( -size 700x117 xc:none -fill none -stroke 'rgba(255,255,255,0.07)' -strokewidth 2 \
       -draw "circle 58,58 58,-22" -draw "circle 58,58 58,-72" -draw "circle 58,58 58,-122" \
       -draw "circle 58,58 58,-172" -draw "circle 58,58 58,-222" \) -compose Over -composite \
    \( -size 160x160 radial-gradient:'rgba(200,255,190,0.35)-rgba(200,255,190,0)' \) -geometry -22-22 -compose Over -composite \
    "$WORK/banner_logo.png" -geometry +12+12 -compose Over -composite \
    -stroke none -fill '#062a0e' -draw "rectangle 0,115 699,116" \
    -fill 'rgba(255,255,255,0.25)' -draw "rectangle 0,0 699,0" \
    "$WORK/banner_bg.png"
convert "$WORK/banner_bg.png" \
    \( -size 700x117 xc:none -font "$SANS_BOLD" -pointsize 30 -fill '#041f0a' \
       -annotate +120+84 'Zalt Addrova' -blur 0x2 \) -compose Over -composite \
    -font "$SANS_BOLD" -pointsize 30 -fill white -annotate +118+82 'Zalt Addrova' \
    -font "$SANS" -pointsize 12 -fill '#cdeec6' -annotate +120+101 'network profiles at a click' \
    -alpha off -strip -interlace none -sampling-factor 1x1 -quality 92 "JPEG:$OUT/banner.jpg"

# ---------------------------------------------------------------- tray pictures
# Digits for the profile tiles: 5 x 7 for 1..9, narrower 1 and 0 for "10".
declare -A DIGIT=(
    [1]="..#.. .##.. #.#.. ..#.. ..#.. ..#.. #####"
    [2]=".###. #...# ....# ...#. ..#.. .#... #####"
    [3]=".###. #...# ....# ..##. ....# #...# .###."
    [4]="...#. ..##. .#.#. #..#. #####. ...#. ...#."
    [5]="##### #.... ####. ....# ....# #...# .###."
    [6]=".###. #.... #.... ####. #...# #...# .###."
    [7]="##### ....# ...#. ..#.. ..#.. .#... .#..."
    [8]=".###. #...# #...# .###. #...# #...# .###."
    [9]=".###. #...# #...# .####. ....# ....# .###."
    [n1]=".#. ##. .#. .#. .#. .#. ###"
    [n0]=".##. #..# #..# #..# #..# #..# .##."
)

# Emits "point x,y" primitives for a glyph at an offset.
glyph_points() { # rows x0 y0
    local rows x0=$2 y0=$3 y=0 x row
    read -ra rows <<<"$1"
    for row in "${rows[@]}"; do
        for ((x = 0; x < ${#row}; x++)); do
            [ "${row:x:1}" = "#" ] && printf 'point %d,%d ' $((x0 + x)) $((y0 + y))
        done
        y=$((y + 1))
    done
}

number_tile() { # n out.png
    local n=$1 out=$2 pts shadow
    if [ "$n" -eq 10 ]; then
        pts="$(glyph_points "${DIGIT[n1]}" 3 4)$(glyph_points "${DIGIT[n0]}" 8 4)"
        shadow="$(glyph_points "${DIGIT[n1]}" 4 5)$(glyph_points "${DIGIT[n0]}" 9 5)"
    else
        pts=$(glyph_points "${DIGIT[$n]}" 5 4)
        shadow=$(glyph_points "${DIGIT[$n]}" 6 5)
    fi
    convert -size 14x14 gradient:'#79b2f2-#1f55b4' -bordercolor '#153f86' -border 1 +antialias \
        -stroke none -fill '#a9d0fb' -draw "line 1,1 14,1 line 1,1 1,13" \
        -fill '#0f3473' -draw "$shadow" \
        -fill white -draw "$pts" \
        -fill "$MASK" -draw "point 0,0 point 15,0 point 0,15 point 15,15" \
        "${PNG_OPTS[@]}" "PNG24:$out"
}

# 0: Exit, a red power button.
convert -size 64x64 xc:none \
    -fill '#d8342a' -stroke '#7c120c' -strokewidth 4 -draw "circle 32,32 32,3" \
    -fill none -stroke white -strokewidth 6 \
    -draw "stroke-linecap round arc 15,15 49,49 -50,230" -draw "$ROUND line 32,12 32,30" \
    "$WORK/tray0.png"
to_masked_png "$WORK/tray0.png" 16x16 "$WORK/tile0.png"

# 1: gear.
convert -size 64x64 xc:none \
    \( -size 64x64 xc:none -fill '#9aa5b3' -stroke none \
       -draw "translate 32,32 rotate 0 rectangle -7,-31 7,31" \
       -draw "translate 32,32 rotate 60 rectangle -7,-31 7,31" \
       -draw "translate 32,32 rotate 120 rectangle -7,-31 7,31" \
       -draw "circle 32,32 32,9" \) -compose Over -composite \
    \( +clone -alpha extract -morphology Erode Disk:4 -background '#dfe4ea' -alpha shape \) -compose Over -composite \
    \( +clone -alpha extract -morphology EdgeIn Disk:3.5 -background '#434c57' -alpha shape \) -compose Over -composite \
    -fill '#434c57' -stroke none -draw "circle 32,32 32,20" \
    \( -size 64x64 xc:none -fill black -draw "circle 32,32 32,25" \) -compose DstOut -composite \
    "$WORK/tray1.png"
to_masked_png "$WORK/tray1.png" 16x16 "$WORK/tile1.png"

# 2: green ball, the maker's entry.
convert -size 64x64 -define gradient:center=24,20 -define gradient:radii=46,46 \
    radial-gradient:'#d6ffc4-#1f8a1f' \
    \( -size 64x64 xc:none -fill white -draw "circle 32,32 32,4" \) -compose CopyOpacity -composite \
    -fill none -stroke '#0f5a12' -strokewidth 4 -draw "circle 32,32 32,6" \
    "$WORK/tray2.png"
to_masked_png "$WORK/tray2.png" 16x16 "$WORK/tile2.png"

tiles=("$WORK/tile0.png" "$WORK/tile1.png" "$WORK/tile2.png")
for n in 1 2 3 4 5 6 7 8 9 10; do
    number_tile "$n" "$WORK/tile$((n + 2)).png"
    tiles+=("$WORK/tile$((n + 2)).png")
done
write_bmp "${tiles[@]}" +append "$OUT/IL_Orvel.bmp"

# ---------------------------------------------------------------- button glyphs
masked_bmp() { # master.png WxH out.bmp
    to_masked_png "$1" "$2" "$WORK/masked.png"
    write_bmp "$WORK/masked.png" "$3"
}

# Floppy disk.
convert -size 64x64 xc:none -stroke '#15306a' -strokewidth 4 \
    -fill '#2f63bd' -draw "roundrectangle 6,6 58,58 4,4" \
    -fill '#dfe4ea' -stroke '#15306a' -draw "rectangle 18,6 46,26" \
    -fill '#2f63bd' -stroke none -draw "rectangle 36,10 42,22" \
    -fill white -stroke '#15306a' -draw "rectangle 14,34 50,58" \
    -stroke '#9bb8e6' -draw "line 20,42 44,42 line 20,50 44,50" \
    "$WORK/save.png"
masked_bmp "$WORK/save.png" 16x16 "$OUT/glyph_save.bmp"

# Red cross.
convert -size 64x64 xc:none -fill none \
    -stroke '#8a0f0f' -strokewidth 17 -draw "$ROUND line 14,14 50,50 line 50,14 14,50" \
    -stroke '#e8412f' -strokewidth 9 -draw "$ROUND line 14,14 50,50 line 50,14 14,50" \
    "$WORK/delete.png"
masked_bmp "$WORK/delete.png" 16x16 "$OUT/glyph_delete.bmp"

# Green tick.
convert -size 64x64 xc:none -fill none \
    -stroke '#145a14' -strokewidth 17 -draw "$ROUND polyline 10,34 26,50 54,14" \
    -stroke '#3fbf3a' -strokewidth 9 -draw "$ROUND polyline 10,34 26,50 54,14" \
    "$WORK/apply.png"
masked_bmp "$WORK/apply.png" 16x16 "$OUT/glyph_apply.bmp"

# Console window with a prompt.
convert -size 64x64 xc:none -stroke '#3c3c3c' -strokewidth 4 \
    -fill '#101010' -draw "rectangle 2,6 61,58" \
    -fill '#2f64d0' -draw "rectangle 2,6 61,18" \
    -fill none -stroke '#d8d8d8' -strokewidth 4 \
    -draw "$ROUND polyline 10,26 18,34 10,42" -draw "$ROUND line 22,46 34,46" \
    "$WORK/cmd.png"
masked_bmp "$WORK/cmd.png" 16x16 "$OUT/glyph_cmd.bmp"

# Two computers on one wire.
convert -size 64x64 xc:none -strokewidth 4 -stroke '#2a2a2a' \
    -fill none -draw "polyline 18,26 18,46 30,46" \
    -fill '#4f93e0' -draw "rectangle 6,6 34,26" -draw "rectangle 30,34 58,54" \
    -stroke '#bcd8f7' -draw "line 10,10 30,10" -draw "line 34,38 54,38" \
    -stroke '#2a2a2a' -draw "line 14,30 26,30" -draw "line 38,58 50,58" \
    "$WORK/network.png"
masked_bmp "$WORK/network.png" 16x16 "$OUT/glyph_network.bmp"

# Information mark.
convert -size 64x64 -define gradient:center=24,20 -define gradient:radii=48,48 \
    radial-gradient:'#8cc0ff-#1c4fb0' \
    \( -size 64x64 xc:none -fill white -draw "circle 32,32 32,2" \) -compose CopyOpacity -composite \
    -fill none -stroke '#123a82' -strokewidth 4 -draw "circle 32,32 32,4" \
    -stroke none -fill white -draw "rectangle 28,12 36,20" -draw "rectangle 28,26 36,50" \
    -draw "rectangle 24,26 28,30" -draw "rectangle 24,46 40,50" \
    "$WORK/ipconfig.png"
masked_bmp "$WORK/ipconfig.png" 16x16 "$OUT/glyph_ipconfig.bmp"

# Text file with a folded corner.
convert -size 64x64 xc:none -stroke '#4a4a4a' -strokewidth 4 \
    -fill white -draw "polygon 10,2 42,2 54,14 54,62 10,62" \
    -fill '#d4d8de' -draw "polygon 42,2 42,14 54,14" \
    -stroke '#4f84d4' -draw "line 18,26 46,26 line 18,34 46,34 line 18,42 46,42 line 18,50 38,50" \
    "$WORK/ini.png"
masked_bmp "$WORK/ini.png" 16x16 "$OUT/glyph_ini.bmp"

# ---------------------------------------------------------------- switch
convert -size 128x64 xc:none -strokewidth 4 \
    -stroke '#1d6b1d' -fill '#3fae3a' -draw "roundrectangle 2,6 125,57 26,26" \
    -stroke none -fill white -draw "rectangle 26,22 30,42" \
    -stroke '#6a6a6a' -fill '#f4f4f4' -draw "circle 96,32 96,8" \
    "$WORK/switch_on.png"
masked_bmp "$WORK/switch_on.png" 32x16 "$OUT/switch_on.bmp"

convert -size 128x64 xc:none -strokewidth 4 \
    -stroke '#6f6f6f' -fill '#bdbdbd' -draw "roundrectangle 2,6 125,57 26,26" \
    -fill none -stroke '#f0f0f0' -draw "circle 96,32 96,22" \
    -stroke '#6a6a6a' -fill '#f4f4f4' -draw "circle 32,32 32,8" \
    "$WORK/switch_off.png"
masked_bmp "$WORK/switch_off.png" 32x16 "$OUT/switch_off.bmp"

# The buttons and the image list take their transparent colour from these.
for f in IL_Orvel glyph_save glyph_delete glyph_apply glyph_cmd glyph_network \
         glyph_ipconfig glyph_ini switch_on switch_off; do
    corner=$(convert "$OUT/$f.bmp" -format '%[hex:p{0,0}]' info:)
    case $corner in
        FF00FF*) ;;
        *) echo "$f.bmp: pixel (0,0) is $corner, not magenta" >&2; exit 1 ;;
    esac
done

echo "pictures written to $OUT"

#!/usr/bin/env bash
# Draws and records the sample game's pictures, music, sound effects and voices
# from nothing but Debian-packaged tools (ImageMagick, SoX, espeak-ng, FFmpeg,
# the IPA fonts), and its two bitmap fonts with the project's gxfontpic. The
# results land in sample/src/ and are committed, so building the game needs
# none of these tools.
#
# Usage: sample/make-assets.sh [--tools DIR] [GROUP...]
#   GROUP: backgrounds events characters title ui thumbnails music ambient effects voices fonts movies
#          (default: all of them, in that order; thumbnails are cut from the
#          backgrounds and event pictures already in sample/src, and the
#          movies from the pictures)
#   --tools DIR: where gxfontpic is (default: build/bin), needed for "fonts" only
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
SRC=$HERE/src
TOOLS=$(realpath -m "$HERE/../build/bin")
ALL_GROUPS=(backgrounds events characters rules title ui thumbnails music ambient effects voices fonts movies)

# ---------------------------------------------------------------------------
# Tools

# Installs what is missing; the script is run by hand, as root or with sudo.
ensure_packages() {
    local missing=() pkg
    for pkg in imagemagick sox libsox-fmt-base espeak-ng ffmpeg fonts-ipafont-gothic fonts-ipafont-mincho; do
        dpkg -s "$pkg" > /dev/null 2>&1 || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "make-assets: installing ${missing[*]}" >&2
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null
}

# ImageMagick's own binary, never a wrapper that happens to be earlier on PATH.
find_imagemagick() {
    local candidate
    for candidate in /usr/bin/convert-im6.q16 /usr/bin/magick /usr/bin/convert; do
        [ -x "$candidate" ] && { echo "$candidate"; return; }
    done
    echo "make-assets: ImageMagick's convert is missing" >&2
    exit 1
}

# ---------------------------------------------------------------------------
# Picture helpers (all work happens in the temporary folder)

# Final write of a picture: 8-bit channels, no metadata, best PNG compression.
save() { $IM "${@:1:$#-1}" -depth 8 -strip -define png:compression-level=9 -define png:compression-filter=5 "${@: -1}"; }

# vgrad OUT W H C0 H0 C1 H1 C2 ... CN: a vertical gradient through colour stops, Hk pixels between stops.
vgrad() {
    local out=$1 w=$2 h=$3; shift 3
    local args=() prev=$1; shift
    while [ $# -ge 2 ]; do
        args+=( \( -size 1x"$1" gradient:"$prev"-"$2" \) ); prev=$2; shift 2
    done
    $IM "${args[@]}" -append -resize "${w}x${h}!" "$out"
}

# Park-Miller numbers in awk, so every run draws the same scene on any awk.
AWK_RND='function rnd(){ S = (S * 16807) % 2147483647; return S / 2147483647 }'

# glow OUT W H CX CY RX RY COLOUR [OPACITY]: a soft elliptic glow, blurred at a quarter size for speed.
glow() {
    local out=$1 w=$2 h=$3 cx=$4 cy=$5 rx=$6 ry=$7 colour=$8 opacity=${9:-1}
    $IM -size $((w / 4))x$((h / 4)) xc:none -fill "$colour" \
        -draw "ellipse $((cx / 4)),$((cy / 4)) $((rx / 8)),$((ry / 8)) 0,360" -blur 0x$(( (rx < ry ? rx : ry) / 10 + 1 )) \
        -channel A -evaluate multiply "$opacity" +channel -resize "${w}x${h}!" "$out"
}

# stars OUT W H SEED COUNT MAXY: faint points and a few bright stars with a halo, thinning towards MAXY.
stars() {
    local out=$1 w=$2 h=$3 seed=$4 count=$5 maxy=$6 small big
    small=$(awk -v S="$seed" -v n="$count" -v w="$w" -v m="$maxy" "$AWK_RND"' BEGIN{ for(i=0;i<n;i++){ x=int(rnd()*w); y=int((rnd()^1.4)*m); printf "point %d,%d ", x, y } }')
    big=$(awk -v S=$((seed + 1)) -v n=$((count / 12)) -v w="$w" -v m="$maxy" "$AWK_RND"' BEGIN{ for(i=0;i<n;i++){ x=int(rnd()*w); y=int((rnd()^1.6)*m); r=0.8+rnd()*0.9; printf "circle %d,%d %.1f,%d ", x, y, x+r, y } }')
    $IM -size "${w}x${h}" xc:none -fill '#ffffffb0' -draw "$small" -fill '#fffbea' -draw "$big" \
        \( +clone -blur 0x2.5 \) -compose screen -composite "$out"
}

# comet OUT W H HEADX HEADY ANGLE LENGTH: the tail points ANGLE degrees clockwise from the right. The dust tail is a
# row of growing, fading discs blurred into one veil; the ion tail a faint straight line.
comet() {
    local out=$1 w=$2 h=$3 hx=$4 hy=$5 angle=$6 len=$7 dust ion
    dust=$(awk -v hx="$hx" -v hy="$hy" -v a="$angle" -v L="$len" 'BEGIN{ n = 90; r = a * 3.14159265 / 180
        for (i = n; i >= 0; i--) { f = i / n; bend = f * f * 0.22
            x = hx + cos(r + bend) * f * L; y = hy + sin(r + bend) * f * L
            printf "fill rgba(225,232,255,%.3f) circle %.1f,%.1f %.1f,%.1f ", 0.13 * (1 - f) ^ 1.1, x, y, x + 4 + f * L / 5.5, y } }')
    ion=$(awk -v hx="$hx" -v hy="$hy" -v a="$angle" -v L="$len" 'BEGIN{ r = (a - 4) * 3.14159265 / 180
        printf "line %d,%d %d,%d", hx, hy, hx + cos(r) * L * 0.95, hy + sin(r) * L * 0.95 }')
    $IM -size "${w}x${h}" xc:none -draw "$dust" -blur 0x6 \
        \( -size "${w}x${h}" xc:none -stroke '#9fc0ff70' -strokewidth 2 -draw "$ion" -blur 0x3 \) -compose screen -composite \
        \( -size "${w}x${h}" xc:none -fill white -draw "circle $hx,$hy $((hx + 4)),$hy" -blur 0x1.5 \) -compose screen -composite tails.png
    glow head.png "$w" "$h" "$hx" "$hy" 64 64 '#cfe0ff' 0.9
    $IM tails.png head.png -compose screen -composite "$out"
}

# tree_crown SEED CX CY RADIUS: MVG discs that together make a soft, irregular crown.
tree_crown() {
    awk -v S="$1" -v cx="$2" -v cy="$3" -v R="$4" "$AWK_RND"' BEGIN{ for(i=0;i<26;i++){ a=rnd()*6.283; d=rnd()*R; x=cx+cos(a)*d*1.2; y=cy+sin(a)*d*0.78; r=R*(0.26+rnd()*0.3); printf "circle %d,%d %d,%d ", x, y, x+r, y } }'
}

# figure OUT W H "COLOUR MVG" ...: a standing character painted part by part, then shaded as one body: light from
# the upper left, a darker foot, a thin rim of light on the right-hand edge.
figure() {
    local out=$1 w=$2 h=$3 part args=(); shift 3
    for part in "$@"; do args+=( -fill "${part%% *}" -draw "${part#* }" ); done
    $IM -size "${w}x${h}" xc:none "${args[@]}" parts.png
    $IM parts.png -alpha extract -blur 0x14 -shade 135x50 -auto-level -level 20%,100% -blur 0x3 shading.png
    $IM parts.png -alpha extract \( +clone -roll -4+2 -negate \) -compose multiply -composite -blur 0x3 -evaluate multiply 0.55 rim.png
    $IM parts.png shading.png -compose soft-light -composite \
        \( -size "${w}x${h}" gradient:'#ffffff'-'#a4a4b4' \) -compose multiply -composite \
        \( rim.png -alpha off \) -compose screen -composite \
        \( parts.png -alpha extract \) -compose copy-opacity -composite "$out"
}

# strokes IN OUT COLOUR MVG: faint lines (folds, seams) drawn only where the picture is opaque.
strokes() {
    $IM "$1" \( -size "$($IM "$1" -format %wx%h info:)" xc:none -fill none -stroke "$3" -strokewidth 2 -draw "$4" -blur 0x0.8 \) \
        -compose src-atop -composite miff:- | save - "$2"
}

# panel OUT W H RADIUS TOP BOTTOM BORDER: a rounded panel, a vertical gradient under a sheen that fades out over its
# upper half, with a hairline border.
panel() {
    local out=$1 w=$2 h=$3 r=$4 top=$5 bottom=$6 border=$7
    $IM -size "${w}x${h}" gradient:"$top"-"$bottom" \
        \( -size "${w}x$((h / 2))" gradient:'#ffffff30'-'#ffffff00' -background none -extent "${w}x${h}" \) -compose over -composite \
        \( -size "${w}x${h}" xc:none -fill white -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) $r,$r" \) -compose dst-in -composite \
        \( -size "${w}x${h}" xc:none -fill none -stroke "$border" -strokewidth 1.5 -draw "roundrectangle 1,1 $((w - 2)),$((h - 2)) $((r - 1)),$((r - 1))" \) -compose over -composite \
        miff:- | save - "$out"
}

# button OUT W H LABEL STATE [POINTSIZE]: one state (off, over, on = pressed, na = disabled, sel = the chosen one of
# a row of toggles) of a labelled button.
button() {
    local out=$1 w=$2 h=$3 label=$4 state=$5 size=${6:-20} top bottom border text dy=0 halo=()
    case $state in
        off)  top='#33467ae0'; bottom='#1c2850e0'; border='#8fb0e0'; text='#f2f6ff' ;;
        over) top='#5a7cc0f0'; bottom='#2e4480f0'; border='#d8e8ff'; text='#ffffff'
              halo=( \( +clone -background '#9cc4ff' -shadow 60x3+0+0 \) +swap -background none -layers merge +repage
                     -gravity center -crop "${w}x${h}+0+0" +repage ) ;;
        on)   top='#1a2448f0'; bottom='#34508af0'; border='#a8c4f0'; text='#dfe8ff'; dy=1 ;;
        na)   top='#4a4e5ab0'; bottom='#34363eb0'; border='#7a7e88'; text='#9a9ea8' ;;
        sel)  top='#6a88d0f0'; bottom='#3a5498f0'; border='#ffe6a0'; text='#fff6d8' ;;
    esac
    panel face.png $((w - 4)) $((h - 4)) $((h / 4 + 2)) "$top" "$bottom" "$border"
    $IM -size "${w}x${h}" xc:none face.png -geometry +2+$((2 + dy)) -composite "${halo[@]}" \
        -gravity center -font IPAPGothic -pointsize "$size" \
        -fill '#00000060' -annotate +1+$((2 + dy)) "$label" -fill "$text" -annotate +0+$dy "$label" miff:- | save - "$out"
}

# ---------------------------------------------------------------------------
# Backgrounds (cg/bg, 1024 x 768)

bg_black() { $IM -size 1024x768 xc:black miff:- | save - "$SRC/cg/bg/black.png"; }

# The riverbank at sunset: a skyline against the glow, a railway bridge, the river mirroring the sky.
bg_riverbank() {
    local H=470 clouds far near win ripples sunpath bank tufts bridge truss px x
    vgrad sky.png 1024 768 '#1c1d4a' 160 '#4b3a78' 150 '#c0688e' 110 '#f0a06a' 50 '#fcd08a' 298 '#fcd08a'
    glow glow.png 1024 768 520 470 900 420 '#fff3c4' 0.85
    $IM glow.png -fill '#fff8e0' -draw "circle 520,$((H - 8)) 520,$((H - 44))" -blur 0x2 sun.png
    clouds=$(awk -v S=11 "$AWK_RND"' BEGIN{ for(i=0;i<14;i++){ cx=int(rnd()*1100)-40; cy=110+int(rnd()*260); rx=80+int(rnd()*170); ry=6+int(rnd()*10); printf "ellipse %d,%d %d,%d 0,360 ", cx, cy, rx, ry } }')
    $IM -size 1024x768 xc:none -fill '#f6b59a' -draw "$clouds" -blur 0x9 -channel A -evaluate multiply 0.75 +channel cl_lit.png
    $IM cl_lit.png -fill '#6b4a86' -colorize 100 -channel A -evaluate multiply 0.55 +channel -roll +0-5 cl_dark.png
    far=$(awk -v S=5 -v H=$H "$AWK_RND"' BEGIN{ x=-10; while(x<1030){ w=18+int(rnd()*40); h=18+int(rnd()*55); if (rnd()<0.15) h+=45; printf "rectangle %d,%d %d,%d ", x, H-h, x+w, H+2; x+=w } }')
    $IM -size 1024x768 xc:none -fill '#8e5a86' -draw "$far" -blur 0x0.6 far.png
    near=$(awk -v S=23 -v H=$H "$AWK_RND"' BEGIN{ x=-10; while(x<1030){ w=26+int(rnd()*50); h=8+int(rnd()*45); if (rnd()<0.25) h+=55; if (x>420 && x<620) h=int(h/3); printf "rectangle %d,%d %d,%d ", x, H-h, x+w-1, H+4; x+=w+int(rnd()*3) } }')
    win=$(awk -v S=29 -v H=$H "$AWK_RND"' BEGIN{ for(i=0;i<90;i++){ x=int(rnd()*1024); y=H-4-int(rnd()*90); if (x>420 && x<620) continue; printf "rectangle %d,%d %d,%d ", x, y, x+2, y+3 } }')
    $IM -size 1024x768 xc:none -fill '#3a2646' -draw "$near" near.png
    $IM -size 1024x768 xc:none -fill '#ffd890' -draw "$win" near.png -compose dst-in -composite -channel A -evaluate multiply 0.8 +channel win.png
    # the river: the sky upside down and darker, with ripples and the sun's path on the water
    $IM sky.png sun.png -compose over -composite -crop 1024x$H+0+0 +repage -flip -resize 1024x$((768 - H))! \
        -fill '#2a2350' -colorize 30 river.png
    ripples=$(awk -v S=31 "$AWK_RND"' BEGIN{ for(i=0;i<160;i++){ y=6+int((rnd()^1.6)*290); x=int(rnd()*1024); l=10+int(rnd()*60)*(1+y/80); printf "line %d,%d %d,%d ", x, y, x+l, y } }')
    sunpath=$(awk -v S=37 "$AWK_RND"' BEGIN{ for(i=0;i<70;i++){ y=4+int(rnd()*170); w=(6+rnd()*40)*(1+y/60); x=520-w/2+(rnd()-0.5)*30; printf "line %d,%d %d,%d ", x, y, x+w, y } }')
    $IM -size 1024x$((768 - H)) xc:none -stroke '#f3c3a0' -strokewidth 1 -draw "$ripples" -channel A -evaluate multiply 0.35 +channel rip.png
    $IM -size 1024x$((768 - H)) xc:none -stroke '#fff1c8' -strokewidth 2 -draw "$sunpath" -blur 0x0.7 sunpath.png
    $IM river.png rip.png -compose over -composite sunpath.png -compose screen -composite water.png
    # the grassy bank in front: one smooth slope, with tufts along its edge
    bank=$(awk 'function edge(x){ s = x / 760; if (s > 1) s = 1; return 642 - 72 * s * s * (3 - 2 * s) + sin(x / 90) * 5 }
        BEGIN{ printf "path \x27M 0,%d ", edge(0); for (x = 0; x <= 1024; x += 8) printf "L %d,%d ", x, edge(x); printf "L 1024,768 L 0,768 Z\x27" }')
    tufts=$(awk -v S=43 "$AWK_RND"' function edge(x){ s = x / 760; if (s > 1) s = 1; return 642 - 72 * s * s * (3 - 2 * s) + sin(x / 90) * 5 }
        BEGIN{ for (x = 0; x < 1024; x += 3) { y = edge(x); h = 4 + int(rnd() * 14); d = (rnd() - 0.5) * 8; printf "line %d,%d %d,%d ", x, y + 2, x + d, y - h } }')
    $IM -size 1024x768 xc:none -fill '#1f1a2e' -draw "$bank" -stroke '#1f1a2e' -strokewidth 1.5 -draw "$tufts" bank.png
    bridge="rectangle 600,$((H - 26)) 1030,$((H - 18)) "
    for px in 640 730 820 910 1000; do bridge+="rectangle $((px - 5)),$((H - 18)) $((px + 5)),$((H + 2)) "; done
    truss=""
    for x in $(seq 600 24 1024); do truss+="line $x,$((H - 26)) $((x + 12)),$((H - 40)) line $((x + 12)),$((H - 40)) $((x + 24)),$((H - 26)) "; done
    $IM -size 1024x768 xc:none -fill '#2c1f3c' -draw "$bridge" -stroke '#2c1f3c' -strokewidth 2 -draw "line 600,$((H - 40)) 1030,$((H - 40)) $truss" bridge.png
    $IM sky.png sun.png -compose over -composite cl_dark.png -composite cl_lit.png -composite far.png -composite \
        -crop 1024x$H+0+0 +repage water.png -append \
        near.png -compose over -composite win.png -composite bridge.png -composite bank.png -composite \
        miff:- | save - "$SRC/cg/bg/bg_riverbank.png"
}

# The classroom after school: a blackboard, a window full of evening sky, light falling across rows of desks.
bg_classroom() {
    local planks far near tops x
    vgrad wall.png 1024 768 '#e2bf98' 560 '#b88d6c' 208 '#b88d6c'
    vgrad floor.png 1024 208 '#8a5c3e' 208 '#5a3a2a'
    planks=$(awk 'BEGIN{ y = 0; g = 6; while (y < 208) { printf "line 0,%d 1024,%d ", y, y; y += g; g *= 1.35 } }')
    $IM floor.png -stroke '#4a3022' -strokewidth 1 -draw "$planks" floor.png
    $IM wall.png floor.png -geometry +0+560 -composite -fill '#6e4a34' -draw "rectangle 0,552 1024,562" room.png
    vgrad winsky.png 190 330 '#6e5a9a' 150 '#e8909a' 120 '#f8c27a' 60 '#fde2a0'
    $IM winsky.png -fill '#7a5a86' -draw "rectangle 0,250 190,330" \
        -fill none -stroke '#f4eee6' -strokewidth 10 -draw "rectangle 0,0 189,329" -strokewidth 6 -draw "line 95,0 95,330 line 0,165 190,165" window.png
    $IM room.png window.png -geometry +30+120 -composite -fill '#8c6a50' -draw "rectangle 22,452 232,466" room.png
    # the blackboard: today's date, the pupil on duty, and a comet someone drew in chalk
    $IM -size 560x250 xc:'#33503f' \( -size 560x250 radial-gradient:'#40604c'-'#2a4236' \) -compose over -composite \
        -fill none -stroke '#6e4c34' -strokewidth 14 -draw "rectangle 0,0 559,249" \
        -font IPAGothic -stroke none -fill '#e8efe6c0' -pointsize 22 -annotate +432+50 '日直' -annotate +436+84 '春野' \
        -pointsize 20 -annotate +40+50 '三月十四日（金）' -stroke '#e8efe6a0' -strokewidth 2 -fill none \
        -draw "bezier 60,150 120,110 200,120 260,160" -draw "circle 330,140 336,140 circle 380,110 384,110 circle 420,160 425,160" \
        -draw "line 330,140 380,110 line 380,110 420,160" \
        -draw "circle 200,200 206,200" -draw "line 196,204 120,226 line 198,207 128,236 line 194,201 116,214" board.png
    $IM room.png board.png -geometry +290+140 -composite -fill '#6e4c34' -draw "rectangle 280,386 860,398" \
        -fill '#f6f1e8' -stroke '#5a4434' -strokewidth 4 -draw "circle 570,80 570,50" \
        -stroke '#3a2a20' -strokewidth 3 -draw "line 570,80 570,60 line 570,80 584,86" room.png
    $IM -size 1024x768 xc:none -fill '#ffd9a6' -draw "polygon 215,130 300,130 1024,600 1024,700" \
        -draw "polygon 215,300 260,300 900,768 760,768" -draw "polygon 215,200 240,200 1024,520 1024,560" \
        -blur 0x18 -channel A -evaluate multiply 0.35 +channel rays.png
    glow warm.png 1024 768 120 300 700 600 '#ffb070' 0.5
    desk() {  # X Y SCALE: a desk top, its drawer and two legs
        awk -v x="$1" -v y="$2" -v s="$3" 'BEGIN{ w = 150 * s; d = 16 * s; l = 90 * s
            printf "polygon %d,%d %d,%d %d,%d %d,%d ", x, y, x + w, y, x + w - 6 * s, y + d, x + 6 * s, y + d
            printf "rectangle %d,%d %d,%d ", x + 12 * s, y + d, x + 18 * s, y + d + l
            printf "rectangle %d,%d %d,%d ", x + w - 18 * s, y + d, x + w - 12 * s, y + d + l
            printf "rectangle %d,%d %d,%d ", x + 10 * s, y + d + 4 * s, x + w - 10 * s, y + d + 28 * s }'
    }
    far=""; tops=""
    for x in 40 250 460 670 880; do far+="$(desk $x 520 0.75)"; tops+="line $x,520 $((x + 112)),520 "; done
    near=""
    for x in -60 250 560 870; do near+="$(desk $x 610 1.35)"; tops+="line $x,610 $((x + 202)),610 "; done
    $IM -size 1024x768 xc:none -fill '#5a3c2c' -draw "$far" -fill '#3c281e' -draw "$near" desks.png
    $IM -size 1024x768 xc:none -stroke '#e0a878' -strokewidth 2 -draw "$tops" -blur 0x0.8 desktops.png
    $IM room.png warm.png -compose soft-light -composite rays.png -compose screen -composite \
        -compose over desks.png -composite desktops.png -composite \
        \( -size 1024x768 gradient:none-'#2a18207a' \) -composite -modulate 102,115 miff:- | save - "$SRC/cg/bg/bg_classroom.png"
}

# The street at night: rows of lit windows in perspective, street lamps, and the hill at the end of the road.
bg_street_night() {
    local VX=512 VY=400 t x y h r lamps=""
    vgrad sky.png 1024 768 '#070a22' 180 '#141c46' 150 '#2c3266' 70 '#4a4474' 368 '#4a4474'
    stars stars.png 1024 768 101 260 380
    glow haze.png 1024 768 $VX $VY 500 160 '#5a4a80' 0.5
    $IM -size 1024x768 xc:none -fill '#10142c' -draw "path 'M 300,$((VY + 10)) C 380,330 470,300 540,318 C 600,332 660,360 740,$((VY + 10)) Z'" hill.png
    $IM -size 1024x768 xc:none \
        -fill '#262838' -draw "polygon $VX,$VY $((VX + 4)),$VY 1400,768 -380,768" \
        -fill '#1a1c2a' -draw "polygon $((VX - 3)),$VY $((VX + 3)),$VY 900,768 124,768" \
        -stroke '#7c7e94' -strokewidth 2 -draw "line $((VX - 2)),$VY 150,768 line $((VX + 2)),$VY 874,768" road.png
    # facades on both sides between two depths, each with rows of windows; some lit warm, a few by a television
    awk -v S=211 -v VX=$VX -v VY=$VY "$AWK_RND"'
    function gx(t, side) { return VX + t * (side < 0 ? -700 : 700) }
    function gy(t) { return VY + t * 368 }
    BEGIN {
        for (side = -1; side <= 1; side += 2) {
            t = 0.06
            while (t < 1.6) {
                t2 = t * (1.25 + rnd() * 0.35); hgt = 260 + rnd() * 420
                printf "B %d,%d %d,%d %d,%d %d,%d\n", gx(t, side), gy(t), gx(t2, side), gy(t2), gx(t2, side), gy(t2) - t2 * hgt, gx(t, side), gy(t) - t * hgt
                rows = int(hgt / 60)
                for (r = 1; r < rows; r++) for (c = 0; c < 3; c++) {
                    u1 = (c + 0.25) / 3; u2 = (c + 0.7) / 3; v1 = r / rows; v2 = (r + 0.45) / rows
                    printf "%s", rnd() < 0.35 ? (rnd() < 0.2 ? "C" : "L") : "D"
                    split(u1 " " u2 " " u2 " " u1, U, " "); split(v1 " " v1 " " v2 " " v2, V, " ")
                    for (k = 1; k <= 4; k++) {
                        ta = t + (t2 - t) * U[k]
                        printf " %d,%d", gx(ta, side), gy(ta) - ta * hgt * (1 - V[k]) * 0.95 - ta * 20
                    }
                    printf "\n"
                }
                t = t2 * (1.0 + rnd() * 0.05)
            }
        }
    }' > buildings.txt
    polygons() { awk -v k="$1" '$1 == k { $1 = ""; printf "polygon %s ", $0 }' buildings.txt; }
    $IM -size 1024x768 xc:none -fill '#181c34' -draw "$(polygons B)" -fill '#0f1226' -draw "$(polygons D)" build.png
    $IM -size 1024x768 xc:none -fill '#e8b870' -draw "$(polygons L)" -fill '#a8bce8' -draw "$(polygons C)" \
        \( +clone -blur 0x3 \) -compose screen -composite litwin.png
    # street lamps along the right pavement, each with a halo and a pool of light
    for t in 0.12 0.2 0.34 0.58 0.85; do
        read -r x y h r < <(awk -v t=$t -v VX=$VX -v VY=$VY 'BEGIN{ printf "%d %d %d %d\n", VX + t * 560, VY + t * 368, t * 470, t * 16 + 2 }')
        lamps+="rectangle $((x - r / 5)),$((y - h)) $((x + r / 5)),$y line $x,$((y - h)) $((x - r * 2)),$((y - h - r)) "
        glow lamp_$t.png 1024 768 $((x - r * 2)) $((y - h - r + r / 2)) $((r * 5)) $((r * 5)) '#ffe2a0' 0.9
        glow pool_$t.png 1024 768 $((x - r * 3)) $((y + r)) $((r * 12)) $((r * 3)) '#ffd890' 0.45
    done
    $IM lamp_*.png pool_*.png -background none -compose screen -flatten lamplight.png
    $IM -size 1024x768 xc:none -fill '#0c0e1c' -stroke '#0c0e1c' -strokewidth 2 -draw "$lamps" \
        -fill none -stroke '#05060e' -strokewidth 1.5 \
        -draw "path 'M 1030,90 Q 800,190 720,246 Q 640,300 600,318'" -draw "path 'M 1030,120 Q 820,220 720,262 Q 650,300 600,326'" lamps.png
    $IM sky.png stars.png -compose screen -composite haze.png -composite -compose over hill.png -composite road.png -composite \
        build.png -composite litwin.png -compose screen -composite -compose over lamps.png -composite \
        lamplight.png -compose screen -composite miff:- | save - "$SRC/cg/bg/bg_street_night.png"
}

draw_backgrounds() { bg_black; bg_riverbank; bg_classroom; bg_street_night; }

# ---------------------------------------------------------------------------
# Event pictures (cg/ev, 1024 x 768)

# The comet over the hill, the Milky Way behind it, the two of them sitting in the grass under a lone tree.
ev_comet() {
    local lights
    vgrad sky.png 1024 768 '#050820' 220 '#0e1a44' 220 '#21366a' 120 '#40507e' 208 '#40507e'
    $IM -size 512x384 xc:gray50 -seed 7 +noise Random -colorspace gray -blur 0x1.2 -auto-level -resize 1024x768! noise.png
    $IM -size 1024x768 xc:black -fill white -draw "rotate -24 ellipse 300,500 720,70 0,360" -blur 0x40 band.png
    $IM noise.png band.png -compose multiply -composite -level 30%,100% -fill '#c8d0ff' -tint 80 \
        band.png -compose copy-opacity -composite -channel A -evaluate multiply 0.6 +channel milkyway.png
    stars stars.png 1024 768 303 700 560
    comet comet.png 1024 768 700 250 212 560
    lights=$(awk -v S=401 "$AWK_RND"' BEGIN{ for(i=0;i<140;i++){ x=560+int(rnd()*470); y=596+int(rnd()*14); printf "point %d,%d ", x, y } }')
    $IM -size 1024x768 xc:none -fill '#ffd79a' -draw "$lights" \( +clone -blur 0x2 \) -compose screen -composite townlights.png
    glow townglow.png 1024 768 800 600 380 40 '#6a5a80' 0.7
    $IM -size 1024x768 xc:none -fill '#070a18' \
        -draw "path 'M 0,560 C 160,520 300,540 420,590 C 520,630 700,622 1024,640 L 1024,768 L 0,768 Z'" \
        -draw "path 'M 118,548 C 114,500 110,470 100,430 L 112,430 C 120,470 126,500 132,548 Z'" \
        -draw "path 'M 110,455 C 90,440 70,436 56,430 L 58,424 C 76,428 96,434 112,444 Z'" \
        -draw "$(tree_crown 409 104 378 52)" \
        -draw "circle 392,548 392,536 path 'M 376,582 C 374,566 380,556 392,556 C 404,556 410,566 408,584 Z'" \
        -draw "circle 426,552 426,541 circle 437,546 437,540 path 'M 410,590 C 410,572 414,562 426,562 C 438,562 444,574 442,592 Z'" hill.png
    $IM -size 1024x768 xc:none -fill none -stroke '#33406a' -strokewidth 1.5 \
        -draw "path 'M 0,560 C 160,520 300,540 420,590 C 520,630 700,622 1024,640'" -blur 0x1 rim.png
    $IM sky.png milkyway.png -compose screen -composite stars.png -composite townglow.png -composite comet.png -composite \
        townlights.png -composite -compose over rim.png -composite hill.png -composite miff:- | save - "$SRC/cg/ev/ev_comet.png"
}

# Grandfather's notebook open on a desk: a pencil star chart on the left, his observation notes on the right.
# notebook OUT [with-comet]: without "with-comet" the chart lacks its comet, the first picture of the scene movie.
notebook() {
    local out=$1 grain P=400 PH=540 comet=()
    [ "${2:-}" = with-comet ] && comet=(-fill '#3a3a44' -draw "circle 268,200 273,200" -fill none \
        -draw "path 'M 268,200 Q 230,150 200,118' path 'M 266,196 Q 236,160 214,126' path 'M 270,198 Q 245,150 228,112' path 'M 267,199 Q 226,160 190,132' path 'M 270,197 Q 252,150 242,108'")
    vgrad desk.png 1024 768 '#8a5a3a' 768 '#6a4028'
    grain=$(awk -v S=501 "$AWK_RND"' BEGIN{ for(i=0;i<70;i++){ y=int(rnd()*768); a=rnd()*6; printf "path \x27M 0,%d C 300,%d 700,%d 1024,%d\x27 ", y, y+a*4-12, y-a*3+8, y+a } }')
    $IM desk.png -fill none -stroke '#5a3622' -strokewidth 1.2 -draw "$grain" -blur 0x0.8 desk.png
    $IM -size ${P}x${PH} xc:'#f3ead6' -stroke '#c9d3dc' -strokewidth 1 \
        -draw "$(for y in $(seq 60 22 520); do printf 'line 24,%d 376,%d ' "$y" "$y"; done)" page.png
    $IM page.png -fill none -stroke '#6a6a72' -strokewidth 1.5 -draw "circle 200,250 200,90" -strokewidth 1 -draw "line 40,250 360,250" \
        -fill '#4a4a52' -draw "$(awk -v S=503 "$AWK_RND"' BEGIN{ for(i=0;i<26;i++){ a=rnd()*3.14159; d=rnd()*150; x=200+cos(a)*d; y=250-sin(a)*d; r=0.8+rnd()*1.6; printf "circle %d,%d %.1f,%d ", x, y, x+r, y } }')" \
        -stroke '#6a6a72' -draw "line 130,170 160,140 line 160,140 196,150 line 196,150 220,118" \
        -draw "circle 130,170 132,170 circle 160,140 162,140 circle 196,150 198,150 circle 220,118 222,118" \
        "${comet[@]}" -font IPAMincho -pointsize 18 -fill '#55555e' -stroke none -annotate +186+280 '西' -annotate +60+320 'ほうき星' \
        -pointsize 15 -annotate +60+346 '日没後　一時間' leftpage.png
    $IM page.png -font IPAMincho -pointsize 21 -fill '#3e3e48' \
        -annotate +40+76 '三月十四日　快晴' -annotate +40+120 '西の空、日没後およそ一時間。' -annotate +40+164 '駅の向こうの丘にて観測。' \
        -annotate +40+208 '尾の長さ、およそ十五度。' -annotate +40+252 '青白く、音もなく。' -annotate +60+384 'いつか、湊と一緒に。' rightpage.png
    $IM leftpage.png rightpage.png +append \
        \( -size ${PH}x60 gradient:none-'#5a402060' -rotate -90 \) -geometry +340+0 -composite \
        \( -size ${PH}x60 gradient:'#5a402060'-none -rotate -90 \) -geometry +400+0 -composite \
        -bordercolor '#e2d6bc' -border 4 -background none -rotate -3 \
        \( +clone -background black -shadow 55x14+14+18 \) +swap -background none -layers merge +repage book.png
    $IM -size 1024x768 xc:none -fill '#d8b040' -draw "polygon 700,700 960,600 966,614 706,714" -fill '#e8c9a0' -draw "polygon 700,700 706,714 672,718" \
        -fill '#3a3a3a' -draw "polygon 672,718 680,714 682,718" -fill '#d88a8a' -draw "polygon 960,600 984,591 990,605 966,614" \
        \( +clone -background black -shadow 50x4+6+8 \) +swap -background none -layers merge +repage -crop 1024x768+0+0 +repage pencil.png
    glow light.png 1024 768 200 120 900 600 '#ffcf90' 0.55
    $IM desk.png book.png -geometry +80+80 -composite pencil.png -composite light.png -compose soft-light -composite \
        \( -size 1024x768 radial-gradient:none-'#1a0a0a60' \) -compose over -composite miff:- | save - "$out"
}

draw_events() { ev_comet; notebook "$SRC/cg/ev/ev_notebook.png" with-comet; }

# ---------------------------------------------------------------------------
# Standing characters (cg/stand, 440 x 720 with alpha)

# Haruno Hiyori in warm coral: a side ponytail with a ribbon, a sailor collar, a pleated skirt.
stand_hiyori() {
    local HAIR='#8e3c4a' UNI='#e27f74' SKIRT='#c8665e' SKIN='#f4cfc4' COLLAR='#fbe6de' RIBBON='#d0405a' LEGS='#eab8ae'
    figure figure.png 440 720 \
        "$HAIR path 'M 156,100 C 132,180 128,280 140,350 C 160,340 176,356 196,344 L 250,344 C 268,356 284,340 300,350 C 312,280 308,180 286,100 Z'" \
        "$HAIR path 'M 284,118 C 332,124 356,190 350,270 C 346,330 352,370 334,402 C 330,380 318,372 312,356 C 322,300 314,230 282,178 Z'" \
        "$LEGS path 'M 172,600 L 212,600 L 210,720 L 176,720 Z M 228,600 L 268,600 L 264,720 L 230,720 Z'" \
        "$UNI path 'M 200,234 C 178,240 152,250 136,270 C 126,300 122,350 122,400 C 122,440 124,470 128,500 L 152,500 C 154,460 156,420 160,380 L 164,446 L 276,446 L 280,380 C 284,420 286,460 288,500 L 312,500 C 316,470 318,440 318,400 C 318,350 314,300 304,270 C 288,250 262,240 240,234 Z'" \
        "$SKIRT path 'M 164,440 L 276,440 L 326,624 C 260,636 180,636 114,624 Z'" \
        "$SKIN path 'M 126,496 C 122,518 130,532 142,532 C 154,532 158,516 154,496 Z M 314,496 C 318,518 310,532 298,532 C 286,532 282,516 286,496 Z'" \
        "$SKIN path 'M 206,196 L 234,196 L 238,244 L 202,244 Z'" \
        "$COLLAR path 'M 146,262 C 170,244 196,238 206,240 L 220,300 L 234,240 C 244,238 270,244 294,262 L 300,300 L 220,350 L 140,300 Z'" \
        "$RIBBON path 'M 220,300 C 200,284 186,288 188,304 C 190,318 204,316 220,306 C 236,316 250,318 252,304 C 254,288 240,284 220,300 Z M 214,304 L 204,336 L 214,334 L 220,310 L 226,334 L 236,336 L 226,304 Z'" \
        "$SKIN ellipse 220,150 58,68 0,360" \
        "$HAIR path 'M 158,160 C 146,96 184,70 222,70 C 264,70 298,96 284,162 C 280,138 274,124 266,116 C 262,132 250,140 238,126 C 232,142 214,146 204,128 C 196,142 180,142 176,124 C 168,136 162,148 158,160 Z'" \
        "$RIBBON path 'M 288,112 C 300,96 318,94 320,106 C 322,118 306,120 292,116 C 304,124 314,138 306,144 C 296,148 290,130 288,116 Z'"
    strokes figure.png hiyori.png '#8a3c3c60' \
        "line 196,452 180,628 line 220,452 220,632 line 244,452 260,628 line 160,380 164,446 line 280,380 276,446"
    faces hiyori.png "$SRC/cg/stand/hiyori/hiyori" 220 156 '#5a2430'
}

# Segawa Minato in deep blue: short hair, a blazer with a tie.
stand_minato() {
    local HAIR='#24385e' COAT='#4a76ae' LAPEL='#3a5f92' SKIN='#d6e0f0' SHIRT='#eef3fa' TIE='#22325a' TROUSERS='#2e4670'
    figure figure.png 440 720 \
        "$TROUSERS path 'M 160,560 L 280,560 L 286,720 L 226,720 L 220,600 L 214,720 L 154,720 Z'" \
        "$COAT path 'M 198,222 C 170,228 140,240 118,262 C 108,300 104,360 104,420 C 104,470 106,510 110,548 L 138,548 C 140,500 142,450 146,400 L 150,590 L 290,590 L 294,400 C 298,450 300,500 302,548 L 330,548 C 334,510 336,470 336,420 C 336,360 332,300 322,262 C 300,240 270,228 242,222 Z'" \
        "$SKIN path 'M 110,544 C 106,568 116,584 128,584 C 140,584 144,566 138,544 Z M 330,544 C 334,568 324,584 312,584 C 300,584 296,566 302,544 Z'" \
        "$SKIN path 'M 204,180 L 236,180 L 240,232 L 200,232 Z'" \
        "$SHIRT path 'M 196,226 L 220,232 L 244,226 L 252,240 L 234,330 L 220,350 L 206,330 L 188,240 Z'" \
        "$TIE path 'M 212,240 L 228,240 L 224,256 L 232,330 L 220,346 L 208,330 L 216,256 Z'" \
        "$LAPEL path 'M 188,236 L 220,352 L 204,360 L 176,250 Z M 252,236 L 220,352 L 236,360 L 264,250 Z'" \
        "$SKIN ellipse 220,134 56,66 0,360" \
        "$HAIR path 'M 160,160 C 150,96 176,60 222,60 C 268,60 294,96 282,160 Q 278,132 270,120 Q 266,138 254,146 Q 256,126 246,114 Q 240,138 226,150 Q 228,128 218,116 Q 210,138 194,146 Q 198,126 190,118 Q 182,136 170,144 Q 164,150 160,160 Z'" \
        "$HAIR path 'M 160,150 C 158,170 160,184 164,192 C 166,176 166,160 168,146 Z M 282,152 C 284,170 282,184 278,192 C 276,176 276,160 274,146 Z'"
    strokes figure.png minato.png '#1a2a4a70' \
        "line 146,400 150,590 line 294,400 290,590 line 220,360 220,590 line 170,470 200,470"
    faces minato.png "$SRC/cg/stand/minato/minato" 220 140 '#1c2440'
}

# faces IN OUT_PREFIX CX CY COLOUR: the two expressions of a character, drawn on the face centred at (CX, CY):
# OUT_PREFIX_normal.png with open eyes and a small mouth, OUT_PREFIX_smile.png with closed, curved eyes, an open
# smile and a blush.
faces() {
    local in=$1 out=$2 x=$3 y=$4 ink=$5
    local ey=$((y - 4)) my=$((y + 30)) lx=$((x - 22)) rx=$((x + 22))
    $IM "$in" -fill "$ink" -stroke none \
        -draw "ellipse $lx,$ey 6,9 0,360 ellipse $rx,$ey 6,9 0,360" \
        -fill none -stroke "$ink" -strokewidth 3 -draw "line $((x - 8)),$my $((x + 8)),$my" \
        miff:- | save - "${out}_normal.png"
    $IM "$in" -fill '#f08890a0' -stroke none \
        -draw "ellipse $((lx - 8)),$((y + 16)) 12,6 0,360 ellipse $((rx + 8)),$((y + 16)) 12,6 0,360" \
        -fill none -stroke "$ink" -strokewidth 3 \
        -draw "arc $((lx - 9)),$((ey - 6)) $((lx + 9)),$((ey + 8)) 180,360 arc $((rx - 9)),$((ey - 6)) $((rx + 9)),$((ey + 8)) 180,360" \
        -fill '#b04050' -stroke "$ink" -strokewidth 2 -draw "arc $((x - 12)),$((my - 8)) $((x + 12)),$((my + 10)) 0,180" \
        miff:- | save - "${out}_smile.png"
}

draw_characters() { stand_hiyori; stand_minato; }

# ---------------------------------------------------------------------------
# Transition rules (cg/tr, 1024 x 768 grey pictures: dark pixels change first)

# A circle that opens from the centre, and a wipe from left to right with a soft edge.
draw_rules() {
    $IM -size 1024x768 radial-gradient:black-white -colorspace gray miff:- | save - "$SRC/cg/tr/tr_circle.png"
    $IM -size 768x1024 gradient:white-black -rotate 90 -colorspace gray miff:- | save - "$SRC/cg/tr/tr_wipe.png"
}

# ---------------------------------------------------------------------------
# Title: the background (cg/ui) and the logo (in the title's image set)

title_background() {
    local lights
    vgrad sky.png 1024 768 '#060a26' 260 '#1a2150' 200 '#4a3a72' 110 '#b06a88' 60 '#e8a08a' 138 '#e8a08a'
    stars stars.png 1024 768 707 520 500
    glow horizon.png 1024 768 512 640 1000 220 '#ffb890' 0.6
    comet comet.png 1024 768 690 330 318 460
    $IM -size 1024x768 xc:none -fill '#120c26' \
        -draw "path 'M 0,640 C 200,600 380,610 520,650 C 660,690 860,600 1024,590 L 1024,768 L 0,768 Z'" \
        -draw "path 'M 842,612 C 838,560 836,530 830,500 L 842,500 C 848,530 852,560 856,612 Z'" \
        -draw "$(tree_crown 709 836 474 44)" hill.png
    lights=$(awk -v S=711 "$AWK_RND"' BEGIN{ for(i=0;i<120;i++){ x=int(rnd()*520); y=646+int(rnd()*10)-x*0.04; printf "point %d,%d ", x, y } }')
    $IM -size 1024x768 xc:none -fill '#ffd79a' -draw "$lights" \( +clone -blur 0x2 \) -compose screen -composite townlights.png
    $IM sky.png horizon.png -compose screen -composite stars.png -composite comet.png -composite -compose over hill.png -composite \
        townlights.png -compose screen -composite miff:- | save - "$SRC/cg/ui/bg_title.png"
}

# The title in Mincho with a soft blue glow and a drop shadow, a hairline with a small star, and the romaji.
title_logo() {
    $IM -size 680x240 xc:none -gravity north -fill white -font IPAMincho -pointsize 88 -annotate +0+20 'ほうき星の夜に' \
        -font IPAPMincho -pointsize 28 -kerning 4 -annotate +0+166 'Houkiboshi no Yoru ni' \
        -stroke white -strokewidth 1.5 -draw "line 150,150 290,150 line 390,150 530,150" -stroke none \
        -draw "path 'M 340,138 Q 342,148 352,150 Q 342,152 340,162 Q 338,152 328,150 Q 338,148 340,138 Z'" text.png
    $IM text.png \( +clone -background '#7fb4ff' -shadow 90x10+0+0 \) +swap -background none -layers merge +repage \
        \( text.png -background '#0a0a30' -shadow 70x3+3+4 \) +swap -background none -layers merge +repage \
        -gravity center -extent 720x280 miff:- | save - "$SRC/uigis/ui_title/title_logo.png"
}

draw_title() { title_background; title_logo; }

# ---------------------------------------------------------------------------
# Interface parts: the image sets' pictures (uigis/<set>/) and the message window (cg/ui)

# states BASE W H LABEL POINTSIZE STATE...: the pictures BASE_<state>.png of one button.
states() {
    local base=$1 w=$2 h=$3 label=$4 size=$5 state; shift 5
    for state in "$@"; do button "${base}_$state.png" "$w" "$h" "$label" "$state" "$size"; done
}

ui_common() {
    local dir=$SRC/uigis/ui_common state
    panel "$dir/win_frame.png" 520 240 16 '#1e2a54ec' '#101634f0' '#9ab8e8'
    states "$dir/btn_yes" 150 46 'はい' 20 off over on na
    states "$dir/btn_no" 150 46 'いいえ' 20 off over on na
    states "$dir/btn_text" 220 44 '' 20 off over on na
    states "$dir/btn_ok" 150 46 'OK' 20 off over on na
    states "$dir/btn_cancel" 150 46 'キャンセル' 20 off over on na
    # The tip help cuts its frame from 16 x 16 cells of this picture: the
    # corners, and one middle cell repeated along each edge and inside, so
    # the face is one flat colour.
    panel "$dir/tip_frame.png" 64 64 8 '#141c3cf0' '#141c3cf0' '#9ab8e8'
    states "$dir/btn_close" 40 40 '×' 22 off over on
    for state in off over on; do
        local fill='#dfe8ff' ring='#8fb0e0'
        [ $state = over ] && { fill='#ffffff'; ring='#d8e8ff'; }
        [ $state = on ] && { fill='#b8c8ec'; ring='#a8c4f0'; }
        $IM -size 26x26 xc:none -fill "$ring" -draw "circle 13,13 13,1" -fill "$fill" -draw "circle 13,13 13,4" \
            miff:- | save - "$dir/sld_volume_$state.png"
    done
    panel "$dir/sld_volume_back.png" 300 14 7 '#0e1430d0' '#26346ad0' '#8fb0e0'
}

ui_avgmain() {
    local dir=$SRC/uigis/ui_avgmain name label
    panel "$dir/name_plate.png" 220 44 12 '#3a4a86f0' '#1e2a58f0' '#b8ccf0'
    for name in qsave qload auto skip save load log config hide; do
        label=${name^^}
        label=${label/#Q/Q.}
        states "$dir/btn_avg_$name" 84 28 "$label" 13 off over on
    done
    states "$dir/btn_select" 600 52 '' 20 off over on na
    panel "$SRC/cg/ui/win_message.png" 980 210 18 '#141c3cd0' '#0a1028e4' '#8fb0e0a0'
}

# The click-wait and page-wait icons are eight-frame strips: a star that breathes and an arrow that bobs.
ui_iconpool() {
    local dir=$SRC/uigis/ui_iconpool frames=() k s dy
    for k in 0 1 2 3 4 5 6 7; do
        s=$(awk -v k=$k 'BEGIN{ printf "%.1f", 7 + 3 * sin(k / 8 * 6.2832) }')
        $IM -size 32x32 xc:none -fill '#eaf2ff' \
            -draw "path 'M 16,$(awk -v s="$s" 'BEGIN{ printf "%d Q 17,15 %d,16 Q 17,17 16,%d Q 15,17 %d,16 Q 15,15 16,%d", 16 - s, 16 + s, 16 + s, 16 - s, 16 - s }') Z'" \
            \( +clone -background '#8cb8ff' -shadow 80x2+0+0 \) +swap -background none -layers merge +repage -gravity center -extent 32x32 star_$k.png
        frames+=("star_$k.png")
    done
    $IM "${frames[@]}" +append miff:- | save - "$dir/icon_wait.png"
    frames=()
    for k in 0 1 2 3 4 5 6 7; do
        dy=$(awk -v k=$k 'BEGIN{ printf "%d", 3 * sin(k / 8 * 6.2832) }')
        $IM -size 32x32 xc:none -fill '#eaf2ff' -draw "polygon 9,$((11 + dy)) 23,$((11 + dy)) 16,$((21 + dy))" \
            \( +clone -background '#8cb8ff' -shadow 80x2+0+0 \) +swap -background none -layers merge +repage -gravity center -extent 32x32 arrow_$k.png
        frames+=("arrow_$k.png")
    done
    $IM "${frames[@]}" +append miff:- | save - "$dir/icon_page.png"
    $IM -size 32x32 xc:none -fill '#eaf2ff' -draw "polygon 6,12 11,12 18,6 18,26 11,20 6,20" \
        -fill none -stroke '#eaf2ff' -strokewidth 2 -draw "arc 14,10 24,22 -60,60" -draw "arc 14,5 30,27 -60,60" miff:- | save - "$dir/icon_voice.png"
    $IM star_0.png miff:- | save - "$dir/icon_star.png"
}

ui_title() {
    local dir=$SRC/uigis/ui_title
    states "$dir/btn_title_start" 240 52 'はじめから' 22 off over on
    states "$dir/btn_title_load" 240 52 'つづきから' 22 off over on
    states "$dir/btn_title_visual" 240 52 'ギャラリー' 22 off over on
    states "$dir/btn_title_config" 240 52 '設定' 22 off over on
    states "$dir/btn_title_exit" 240 52 '終了' 22 off over on
}

# The save and load screens: the title's night sky dimmed under a header, ten page buttons, the slot plates with a
# recess for the thumbnail, the back button and the marker on the slot saved last.
saveload_background() {
    local header=$1 out=$2
    $IM "$SRC/cg/ui/bg_title.png" -fill '#050818' -colorize 55% \
        \( -size 1024x60 gradient:'#1a2450e0'-'#0a1030c0' \) -geometry +0+24 -composite \
        -fill '#8fb0e0' -draw "rectangle 0,84 1024,85" \
        -font IPAPGothic -pointsize 30 -fill '#00000080' -annotate +54+68 "$header" -fill '#f2f6ff' -annotate +52+66 "$header" \
        miff:- | save - "$out"
}

ui_saveload() {
    local dir=$SRC/uigis/ui_saveload k state top bottom border
    saveload_background 'セーブ' "$SRC/cg/ui/bg_save.png"
    saveload_background 'ロード' "$SRC/cg/ui/bg_load.png"
    for k in 1 2 3 4 5 6 7 8 9 10; do
        states "$dir/btn_sl_page$(printf %02d $k)" 44 36 "$k" 18 off over
        button "$dir/btn_sl_page$(printf %02d $k)_on.png" 44 36 "$k" sel 18
    done
    states "$dir/btn_sl_back" 160 44 'もどる' 20 off over on
    for state in off over on na; do
        case $state in
            off)  top='#26345ed8'; bottom='#141c3ce0'; border='#8fb0e0a0' ;;
            over) top='#3a5090e8'; bottom='#1e2c60e8'; border='#d8e8ff' ;;
            on)   top='#141c3ce8'; bottom='#26345ee8'; border='#a8c4f0' ;;
            na)   top='#30343ec0'; bottom='#20232ac0'; border='#60646ea0' ;;
        esac
        panel plate.png 472 118 12 "$top" "$bottom" "$border"
        $IM plate.png -fill '#05081880' -stroke '#8fb0e060' -draw "rectangle 10,9 141,106" miff:- | save - "$dir/btn_sl_plate_$state.png"
    done
    $IM -size 56x22 xc:none -fill '#ffcf6a' -draw "roundrectangle 0,0 55,21 8,8" \
        -font IPAPGothic -pointsize 14 -fill '#3a2400' -gravity center -annotate +0+0 'NEW' miff:- | save - "$dir/tip_sl_new.png"
}

# The picture shown in place of a missing one.
error_picture() {
    panel plate.png 320 240 16 '#5a5e6ef0' '#3a3d4af0' '#c8ccd8'
    $IM plate.png -gravity center -font IPAPGothic -fill '#f0f2f8' -pointsize 24 -annotate +0-14 '画像がありません' \
        -fill '#c8ccd8' -pointsize 16 -annotate +0+22 'picture not found' miff:- | save - "$SRC/cg/error.png"
}

draw_ui() { ui_common; ui_avgmain; ui_iconpool; ui_title; ui_saveload; error_picture; }

# Gallery thumbnails (th_cgmode, th_rpmode): the pictures at 160 x 120 with a hairline frame.
thumbnail() { $IM "$1" -resize 158x118! -bordercolor '#c8d8f0' -border 1 miff:- | save - "$2"; }

draw_thumbnails() {
    thumbnail "$SRC/cg/ev/ev_notebook.png" "$SRC/uigis/th_cgmode/th_ev_notebook.png"
    thumbnail "$SRC/cg/ev/ev_comet.png" "$SRC/uigis/th_cgmode/th_ev_comet.png"
    thumbnail "$SRC/cg/bg/bg_classroom.png" "$SRC/uigis/th_rpmode/th_scene1.png"
    thumbnail "$SRC/cg/bg/bg_riverbank.png" "$SRC/uigis/th_rpmode/th_scene2.png"
    thumbnail "$SRC/cg/bg/bg_street_night.png" "$SRC/uigis/th_rpmode/th_scene3.png"
    thumbnail "$SRC/cg/ev/ev_comet.png" "$SRC/uigis/th_rpmode/th_scene4.png"
}

# ---------------------------------------------------------------------------
# Music (bgms/, Ogg Vorbis loops)

# note START DURATION PAN KIND NOTE...: one event, written already delayed to its start time, so that mixing every
# file of the folder plays the piece. Kinds: pad (a chord of sines and triangles, slow in and out), pluck, bell, bass.
note() {
    local start=$1 dur=$2 pan=$3 kind=$4 tones=() t left right file; shift 4
    NOTE_COUNT=$((NOTE_COUNT + 1))
    file=notes/$(printf '%05d' $NOTE_COUNT).wav
    left=$(awk -v p="$pan" 'BEGIN{ printf "%.2f", (1 - p) / 2 + 0.25 }')
    right=$(awk -v p="$pan" 'BEGIN{ printf "%.2f", (1 + p) / 2 + 0.25 }')
    case $kind in
        pad)   for t in "$@"; do tones+=(sine "$t" triangle "$t"); done
               sox -c $(($# * 2)) -n -r 44100 -c 2 "$file" synth "$dur" "${tones[@]}" remix 1-$(($# * 2))v"$left" 1-$(($# * 2))v"$right" \
                   tremolo 0.25 15 fade q 1.0 "$dur" 2.0 gain -14 pad "$start" ;;
        pluck) sox -n -r 44100 -c 2 "$file" synth "$dur" pluck "$1" remix 1v"$left" 1v"$right" fade 0 "$dur" "$dur" gain -3 pad "$start" ;;
        bell)  sox -n -r 44100 -c 2 "$file" synth "$dur" sine "$1" remix 1v"$left" 1v"$right" fade h 0.01 "$dur" "$dur" gain -8 pad "$start" ;;
        bass)  sox -n -r 44100 -c 2 "$file" synth "$dur" sine "$1" remix 1v0.6 1v0.6 fade q 0.05 "$dur" 1.0 gain -6 pad "$start" ;;
    esac
}

# render OUT LENGTH: mixes the events, adds a room, and folds the reverberation that rings past LENGTH back onto
# the start, so the piece loops without a seam.
render() {
    local out=$1 len=$2
    sox -m notes/*.wav -r 44100 -c 2 mix.wav reverb 50 50 90 100 10 gain -n -3
    sox mix.wav body.wav trim 0 "$len"
    sox mix.wav tail.wav trim "$len"
    sox -m -v 1 body.wav -v 1 tail.wav looped.wav gain -n -3
    ffmpeg -v error -y -i looped.wav -fflags +bitexact -flags:a +bitexact -c:a libvorbis -q:a 2 "$out"
    rm -f notes/*.wav
}

# octave_up "F3 A3 C4": the same notes an octave higher.
octave_up() { echo "$1" | awk '{ for (k = 1; k <= NF; k++) printf "%s%d ", substr($k, 1, length($k) - 1), substr($k, length($k)) + 1 }'; }

# After school: warm seventh chords at 80 beats a minute under a plucked arpeggio; a bell melody the second time.
bgm_houkago() {
    local chords=("F3 A3 C4 E4" "G3 B3 D4 E4" "E3 G3 B3 D4" "A3 C4 E4 G4" "D3 F3 A3 C4" "E3 G3 B3 D4" "F3 A3 C4 E4" "G3 C4 D4 F4")
    local bass=(F2 G2 E2 A2 D2 E2 F2 G2)
    local melody=("E5 D5 C5" "D5 B4 G4" "B4 A4 G4" "C5 B4 A4" "A4 C5 D5" "B4 G4 E4" "A4 C5 E5" "D5")
    local pass i k t arp pattern tone
    mkdir -p notes
    for pass in 0 1; do
        pattern=(0 1 2 3 2 1 2 3)
        [ $pass = 1 ] && pattern=(0 2 1 3 0 2 3 2)
        for i in "${!chords[@]}"; do
            t=$(( (pass * 8 + i) * 3 ))
            note $t 4.2 0 pad ${chords[$i]}
            note $t 3 0 bass "${bass[$i]}"
            read -r -a arp <<< "$(octave_up "${chords[$i]}")"
            for k in 0 1 2 3 4 5 6 7; do
                note "$(awk -v t=$t -v k=$k 'BEGIN{ print t + k * 0.375 }')" 1.6 "$([ $((k % 2)) = 1 ] && echo 0.4 || echo -0.4)" pluck "${arp[${pattern[$k]}]}"
            done
            [ $pass = 1 ] || continue
            k=0
            for tone in ${melody[$i]}; do
                note "$(awk -v t=$t -v k=$k 'BEGIN{ print t + (k == 0 ? 0 : 0.75 + k * 0.75) }')" 2.2 0.2 bell "$tone"
                k=$((k + 1))
            done
        done
    done
    render "$SRC/bgms/bgm01_houkago.ogg" 48
}

# The starry night: slow minor-ninth and major-seventh chords at 60 beats a minute, bells falling through them.
bgm_hoshizora() {
    local chords=("A2 E3 B3 C4 G4" "F2 C3 A3 E4" "C3 G3 B3 E4" "G2 D3 B3 E4" "A2 E3 B3 C4 G4" "F2 C3 A3 E4" "D3 A3 C4 E4 F4" "E3 B3 D4 E4")
    local bells=("E5 C5 B4 G4" "A4 C5 E5 C5" "G5 E5 B4 D5" "D5 B4 G4 B4" "E5 G5 E5 C5" "C5 A4 E5 A4" "F5 E5 C5 A4" "B4 D5 E5 -")
    local i k t tone
    mkdir -p notes
    for i in "${!chords[@]}"; do
        t=$((i * 4))
        note $t 5.4 0 pad ${chords[$i]}
        note $t 4 0 bass "$(echo "${chords[$i]}" | awk '{ print $1 }')"
        k=0
        for tone in ${bells[$i]}; do
            [ "$tone" = - ] || note $((t + k)) 3.2 "$(awk -v k=$k 'BEGIN{ printf "%.1f", (k % 2 ? 0.5 : -0.5) }')" bell "$tone"
            k=$((k + 1))
        done
    done
    render "$SRC/bgms/bgm02_hoshizora.ogg" 32
}

make_music() { bgm_houkago; bgm_hoshizora; }

# ---------------------------------------------------------------------------
# Ambient sound (sounds/bgvs/, Ogg Vorbis loops): noise shaped into water and wind. Every slow swell of a layer
# repeats a whole number of times over the loop, so only the noise itself has to be joined at the seam.

AMBIENT_LENGTH=16
AMBIENT_SEAM=2

# seamless OUT: layers.wav, AMBIENT_LENGTH + AMBIENT_SEAM seconds long, with its last seconds folded over its start
# under an equal-power crossfade, so the loop joins without a click or a dip; normalised well below the music.
seamless() {
    sox layers.wav body.wav trim 0 $AMBIENT_LENGTH fade q $AMBIENT_SEAM
    sox layers.wav tail.wav trim $AMBIENT_LENGTH fade q 0 $AMBIENT_SEAM $AMBIENT_SEAM
    sox -m -v 1 body.wav -v 1 tail.wav looped.wav gain -n -10
    ffmpeg -v error -y -i looped.wav -fflags +bitexact -flags:a +bitexact -c:a libvorbis -q:a 2 "$1"
}

# droplets OUT SEED PAN: small rising chirps at random moments, one after another, leaning to one side (PAN -1..1);
# a little shorter than the loop, which mixing pads with silence.
droplets() {
    local out=$1 seed=$2 left right gap from to level k=0 parts=()
    left=$(awk -v p="$3" 'BEGIN{ printf "%.2f", (1 - p) / 2 }')
    right=$(awk -v p="$3" 'BEGIN{ printf "%.2f", (1 + p) / 2 }')
    mkdir -p drops
    while read -r gap from to level; do
        k=$((k + 1))
        sox -n -r 44100 -c 2 "drops/$k.wav" synth 0.05 sine "$from-$to" remix 1v"$left" 1v"$right" \
            fade h 0.004 0.05 0.04 gain "$level" pad "$gap"
        parts+=("drops/$k.wav")
    done < <(awk -v S="$seed" -v L=$((AMBIENT_LENGTH + AMBIENT_SEAM)) "$AWK_RND"' BEGIN{ t = 0
        while (1) { gap = 0.04 + -log(1 - rnd() * 0.999) * 0.16; t += gap + 0.05; if (t > L - 0.1) break
            f = 500 + rnd() * 900; printf "%.3f %d %d %.1f\n", gap, f, f * (1.4 + rnd() * 0.8), -4 - rnd() * 14 } }')
    sox "${parts[@]}" "$out"
    rm -rf drops
}

# The river at dusk: the low rush of the water, a hiss over its surface that rises and falls, and the small gurgles
# of the current against the bank on both sides.
bgv_kawabe() {
    local len=$((AMBIENT_LENGTH + AMBIENT_SEAM))
    sox -n -r 44100 -c 2 flow.wav synth $len brownnoise gain -6 sinc 40-600 tremolo 0.25 20 gain -n -3
    sox -n -r 44100 -c 2 surface.wav synth $len pinknoise gain -6 sinc 400-3200 tremolo 0.125 40 tremolo 0.5 25 gain -n -3
    droplets left.wav 53 -0.6
    droplets right.wav 59 0.6
    sox -m -v 1 flow.wav -v 0.3 surface.wav -v 0.45 left.wav -v 0.45 right.wav layers.wav
    seamless "$SRC/sounds/bgvs/bgv01_kawabe.ogg"
}

# Night wind on the hill: a low body of air that swells in gusts, two narrow bands that whistle in turn as the
# gusts rise, and dry grass stirring with them.
bgv_oka() {
    local len=$((AMBIENT_LENGTH + AMBIENT_SEAM))
    sox -n -r 44100 -c 2 low.wav synth $len brownnoise gain -6 sinc 30-380 tremolo 0.0625 60 tremolo 0.1875 30 gain -n -3
    sox -n -r 44100 -c 2 whistle1.wav synth $len pinknoise gain -6 sinc 540-620 tremolo 0.125 85 gain -n -3
    sox -n -r 44100 -c 2 whistle2.wav synth $len pinknoise gain -6 sinc 860-950 tremolo 0.1875 85 gain -n -3
    sox -n -r 44100 -c 2 grass.wav synth $len whitenoise gain -6 sinc 2800-9000 tremolo 0.0625 80 tremolo 0.75 40 gain -n -3
    sox -m -v 1 low.wav -v 0.22 whistle1.wav -v 0.16 whistle2.wav -v 0.14 grass.wav layers.wav
    seamless "$SRC/sounds/bgvs/bgv02_oka.ogg"
}

make_ambient() { bgv_kawabe; bgv_oka; }

# ---------------------------------------------------------------------------
# Sound effects (sounds/sys: the interface sounds the engine plays by name; sounds/se: for the scripts)

# finish OUT IN...: the inputs mixed into a 16-bit mono WAV, normalised to -6 dB.
finish() {
    local out=$1; shift
    if [ $# -gt 1 ]; then sox -m "$@" mixed.wav; else cp "$1" mixed.wav; fi
    sox mixed.wav -r 44100 -c 1 -b 16 "$out" gain -n -6
}

make_effects() {
    local sys=$SRC/sounds/sys
    # push: a short, soft click
    sox -n -r 44100 -c 1 a.wav synth 0.06 sine 2200 fade h 0.002 0.06 0.055
    sox -n -r 44100 -c 1 b.wav synth 0.02 pinknoise fade h 0.001 0.02 0.018 gain -12
    finish "$sys/push.wav" a.wav b.wav
    # decide: two rising chime notes; cancel: two falling ones
    sox -n -r 44100 -c 1 a.wav synth 0.35 sine E6 fade h 0.005 0.35 0.3
    sox -n -r 44100 -c 1 b.wav synth 0.45 sine B6 fade h 0.005 0.45 0.4 pad 0.09
    finish "$sys/decide.wav" a.wav b.wav
    sox -n -r 44100 -c 1 a.wav synth 0.3 sine B5 fade h 0.005 0.3 0.26
    sox -n -r 44100 -c 1 b.wav synth 0.4 sine E5 fade h 0.005 0.4 0.35 pad 0.08
    finish "$sys/cancel.wav" a.wav b.wav
    # open and close: a breath of filtered noise that swells, that fades
    sox -n -r 44100 -c 1 a.wav synth 0.3 pinknoise sinc 600-3000 fade q 0.2 0.3 0.1
    finish "$sys/open.wav" a.wav
    sox -n -r 44100 -c 1 a.wav synth 0.3 pinknoise sinc 300-1800 fade q 0.05 0.3 0.25
    finish "$sys/close.wav" a.wav
    # drop: a low, soft thud
    sox -n -r 44100 -c 1 a.wav synth 0.22 sine 140-55 fade h 0.005 0.22 0.2
    finish "$sys/drop.wav" a.wav
    # page: paper turned over, two brushes of noise
    sox -n -r 44100 -c 1 a.wav synth 0.25 brownnoise sinc 1200-6000 fade q 0.08 0.25 0.15
    sox -n -r 44100 -c 1 b.wav synth 0.2 pinknoise sinc 2000-8000 fade q 0.02 0.2 0.16 pad 0.18
    finish "$SRC/sounds/se/page.wav" a.wav b.wav
    se_train
    se_crossing
}

# train: a train of six cars crossing the iron bridge, heard from the bank. Each car passes its wheels over a rail
# joint as two close pairs of knocks (the back bogie of one car, the front bogie of the next); under them the bridge
# rumbles and its girders ring, all swelling as the train comes and fading as it goes.
se_train() {
    sox -n -r 44100 -c 1 knock.wav synth 0.08 sine 120-45 fade h 0.002 0.08 0.07
    sox -n -r 44100 -c 1 clack.wav synth 0.03 pinknoise sinc 900-5000 fade h 0.001 0.03 0.025 gain -12
    sox -m -v 1 knock.wav -v 1 clack.wav hit.wav
    sox -m -v 1 "|sox -n -r 44100 -c 1 -p trim 0 1.2" -v 1 hit.wav -v 1 "|sox hit.wav -p pad 0.13" \
        -v 1 "|sox hit.wav -p pad 0.36" -v 1 "|sox hit.wav -p pad 0.49" car.wav
    sox car.wav cars.wav repeat 5 fade q 2.4 7.2 2.8
    sox -n -r 44100 -c 1 rumble.wav synth 7.2 brownnoise gain -6 sinc 30-300 fade q 2.4 7.2 3.2 gain -4
    sox -c 2 -n -r 44100 -c 1 ring.wav synth 7.2 sine 183 sine 412 remix 1-2 tremolo 7 60 fade q 3 7.2 3 gain -22
    sox -m -v 1 rumble.wav -v 0.8 cars.wav -v 1 ring.wav a.wav reverb 30 50 60
    finish "$SRC/sounds/se/train.wav" a.wav
}

# crossing: a railway crossing's bell, heard from a few streets away: two bells a little apart in pitch struck in
# turn, softened by the distance and the houses between.
se_crossing() {
    sox -c 3 -n -r 44100 -c 1 a.wav synth 0.38 sine 740 sine 2036 sine 3120 remix 1v0.6,2v0.25,3v0.15 fade h 0.002 0.38 0.36
    sox -c 3 -n -r 44100 -c 1 b.wav synth 0.38 sine 698 sine 1921 sine 2943 remix 1v0.6,2v0.25,3v0.15 fade h 0.002 0.38 0.36
    sox a.wav b.wav pair.wav
    sox pair.wav bells.wav repeat 7 sinc -2400 reverb 45 60 80 fade q 0.6 6.08 2.2
    finish "$SRC/sounds/se/crossing.wav" bells.wav
}

# ---------------------------------------------------------------------------
# Voices (voices/<character>/, Ogg Vorbis): espeak-ng's Japanese voice reads the lines in kana

# voice OUT ESPEAK_VOICE PITCH SPEED TEXT
voice() {
    espeak-ng -v "$2" -p "$3" -s "$4" -w speech.wav "$5"
    sox speech.wav -r 22050 -c 1 voiced.wav gain -6 highpass 120 pad 0.05 0.15 reverb 20 50 40 gain -n -3
    ffmpeg -v error -y -i voiced.wav -fflags +bitexact -flags:a +bitexact -c:a libvorbis -q:a 2 "$1"
}

hiyori() { voice "$SRC/voices/hiyori/$1.ogg" ja+f3 68 150 "$2"; }
minato() { voice "$SRC/voices/minato/$1.ogg" ja+m3 38 135 "$2"; }

make_voices() {
    hiyori hiyori_001 "せがわくん、まだ かえらないの？"
    hiyori hiyori_002 "ねえ、わたしも いっしょに いって いい？"
    hiyori hiyori_003 "くるって いったもん。ほら、てぶくろ"
    hiyori hiyori_004 "すごい。ほんとうに、しっぽが ある"
    hiyori hiyori_005 "そのときも、また ここで みよう。やくそく"
    hiyori hiyori_006 "わあ。きれい"
    minato minato_001 "ああ、はるのか。こんや、ほうきぼしが くるんだ"
    minato minato_002 "そう。まえに みえたのは さんじゅうねんまえ。つぎは、たぶん、ずっと さきだ"
    minato minato_003 "よるの おかは さむいぞ"
    minato minato_004 "うん。じいちゃん、いつか いっしょに みようって いってたんだ。やくそく、まもれなかったけど"
    minato minato_005 "ひとりで。てんもんぶ、ぶいん ひとりだから"
    minato minato_006 "じいちゃんの ノートの えと、おなじだ"
}

# ---------------------------------------------------------------------------
# Bitmap fonts (fonts/), drawn by the project's own tool

make_fonts() {
    if [ ! -x "$TOOLS/gxfontpic" ]; then
        echo "make-assets: $TOOLS/gxfontpic is missing; build it or pass --tools DIR" >&2
        exit 1
    fi
    "$TOOLS/gxfontpic" "$SRC/fonts/FONT16SYS.png" 32 126 8 16 16
    "$TOOLS/gxfontpic" "$SRC/fonts/FONT8NUM.png" 32 57 8 16 7
}

# ---------------------------------------------------------------------------
# Movies (movies/), cut with FFmpeg from the pictures above and sounds from SoX

# The opening, five seconds at 1024 x 768, the size the opening screen shows: the comet event picture fades in from
# black and gives way to the title's sky, the logo appears, and everything fades out, over a swelling A major chord.
# H.264 and AAC in MP4: still scenes cost almost nothing, so the file stays small. One encoding thread and bit-exact
# flags make every run write the same bytes.
make_movies() {
    sox -c 4 -n -r 44100 -c 2 chord.wav synth 5 sine A3 sine E4 sine A4 sine C#5 remix 1-4v0.5 1-4v0.5 \
        fade q 1 5 1 gain -n -9
    ffmpeg -v error -y \
        -framerate 30 -loop 1 -t 2.5 -i "$SRC/cg/ev/ev_comet.png" \
        -framerate 30 -loop 1 -t 3 -i "$SRC/cg/ui/bg_title.png" \
        -framerate 30 -loop 1 -t 5 -i "$SRC/uigis/ui_title/title_logo.png" \
        -i chord.wav \
        -filter_complex "[0:v]format=rgb24,fade=in:st=0:d=0.5[comet];[1:v]format=rgb24[sky];\
[comet][sky]xfade=transition=fade:duration=0.5:offset=2[scene];[2:v]format=rgba,fade=in:st=2.75:d=0.5:alpha=1[logo];\
[scene][logo]overlay=x=(W-w)/2:y=150:format=rgb,fade=out:st=4.5:d=0.5,format=yuv420p[video]" \
        -map '[video]' -map 3:a -threads 1 -c:v libx264 -preset slow -crf 23 -g 150 -c:a aac -b:a 96k \
        -fflags +bitexact -flags +bitexact -movflags +faststart "$SRC/movies/opening.mp4"
    notebook_movie
}

# The first scene's movie, three seconds at 480 x 352, the top-left corner of the notebook event picture: the movie
# layer draws it over that picture in the same place. After half a second of the picture as it is (time for the
# layer to fade in), the chart's pencil comet fades away (0.5 to 0.9 s), then its tail is drawn in again from the tips
# to the head (1.1 to 2.7 s) to the scratch of a pencil. The drawing front runs along the tail's axis, from the tips
# 107 pixels up and to the left down to the head at (378, 323). The first and last pictures are the event picture's
# own, so the movie comes and goes without a seam; for the same reason colour is kept at full resolution (halved, it
# darkens the desk's grain by a shade and the movie's edge shows) and the bottom edge runs clear of the chart's stars.
notebook_movie() {
    notebook chart.png
    sox -n -r 44100 -c 2 pencil.wav synth 1.6 pinknoise band 3500 2000 tremolo 9 70 fade q 0.1 1.6 0.3 pad 1.1 0.3 \
        gain -n -24
    ffmpeg -v error -y \
        -framerate 30 -loop 1 -t 3 -i chart.png \
        -framerate 30 -loop 1 -t 3 -i "$SRC/cg/ev/ev_notebook.png" \
        -i pencil.wav \
        -filter_complex "[0:v]crop=480:352:0:0,format=rgb24[chart];[1:v]crop=480:352:0:0,format=gbrap,\
geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='st(0,clip((T-1.1)/1.6,0,1));st(1,-118+132*ld(0)*ld(0)*(3-2*ld(0)));\
255*if(lt(T,1.1),1-clip((T-0.5)/0.4,0,1),clip((ld(1)-(X-378)*0.5822-(Y-323)*0.8131)/6+0.5,0,1))'[comet];\
[chart][comet]overlay=format=rgb,format=yuv444p[video]" \
        -map '[video]' -map 2:a -threads 1 -c:v libx264 -preset slow -crf 20 -g 90 -c:a aac -b:a 64k \
        -fflags +bitexact -flags +bitexact -movflags +faststart "$SRC/movies/notebook_comet.mp4"
}

# ---------------------------------------------------------------------------

run_group() {
    case $1 in
        backgrounds) draw_backgrounds ;;
        events) draw_events ;;
        characters) draw_characters ;;
        rules) draw_rules ;;
        title) draw_title ;;
        ui) draw_ui ;;
        thumbnails) draw_thumbnails ;;
        music) make_music ;;
        ambient) make_ambient ;;
        effects) make_effects ;;
        voices) make_voices ;;
        fonts) make_fonts ;;
        movies) make_movies ;;
        *) echo "make-assets: unknown group '$1' (known: ${ALL_GROUPS[*]})" >&2; exit 2 ;;
    esac
}

main() {
    local groups=() group
    while [ $# -gt 0 ]; do
        case $1 in
            --tools) TOOLS=$(realpath -m "$2"); shift 2 ;;
            *) groups+=("$1"); shift ;;
        esac
    done
    [ ${#groups[@]} -eq 0 ] && groups=("${ALL_GROUPS[@]}")
    ensure_packages
    IM=$(find_imagemagick)
    mkdir -p "$SRC"/cg/{bg,ev,ui,tr} "$SRC"/cg/stand/{hiyori,minato} "$SRC"/uigis/{ui_common,ui_avgmain,ui_iconpool,ui_title,ui_saveload,th_cgmode,th_rpmode} \
        "$SRC"/bgms "$SRC"/sounds/{sys,se,bgvs} "$SRC"/voices/{hiyori,minato} "$SRC"/fonts "$SRC"/movies
    # Fixed seeds for SoX's noise and dither, so every run records the same sounds.
    export SOX_OPTS=-R
    WORK=$(mktemp -d)
    trap 'rm -rf "$WORK"' EXIT
    cd "$WORK"
    NOTE_COUNT=0
    for group in "${groups[@]}"; do
        echo "make-assets: $group" >&2
        run_group "$group"
    done
}

main "$@"

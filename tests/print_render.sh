#!/usr/bin/env bash
# print_render.sh DIR
# Renders the document that test_print printed (DIR/print_job.ps) with Ghostscript and compares its
# second page with the print preview of the same drawing code (DIR/print_preview.bmp). Both are
# cut to the printable area (the printer's origin is a quarter inch into the paper, the preview's
# is the paper's corner), near-white is taken as paper, and they are compared at a fifth of their size.
# The other two pages must differ from the preview, or the comparison would prove nothing.
set -euo pipefail
dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 40 pixels per inch: the preview canvas holds a letter page in 340 x 440 pixels.
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r40 -sOutputFile="$work/page%d.png" "$dir/print_job.ps"
pages=$(find "$work" -name 'page*.png' | wc -l)
if ((pages != 3)); then
    echo "Ghostscript rendered $pages pages, not 3"
    exit 1
fi
cp "$work/page2.png" "$dir/print_page2.png"

prepare() { # picture, offset, result
    convert "$1" -crop "320x420+$2+$2" +repage -fuzz 8% -fill white -opaque white -resize '64x84!' "$3"
}
prepare "$dir/print_preview.bmp" 0 "$work/preview.png"
for page in 1 2 3; do prepare "$work/page$page.png" 10 "$work/small$page.png"; done

# The normalised root-mean-square difference, 0..1.
# compare exits with 1 when the pictures differ at all.
difference() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'; }
same=$(difference "$work/preview.png" "$work/small2.png")
first=$(difference "$work/preview.png" "$work/small1.png")
third=$(difference "$work/preview.png" "$work/small3.png")
echo "difference from the preview: page 2 $same, page 1 $first, page 3 $third"
awk -v same="$same" -v first="$first" -v third="$third" \
    'BEGIN { exit !(same < 0.06 && first > 3 * same && third > 3 * same && first > 0.05 && third > 0.05) }' || {
    echo "page 2 does not match the preview as closely as required"
    exit 1
}

#!/usr/bin/env bash
# Retakes the user manual's screenshots (docs/manual/images) from the real program,
# run under Xvfb and driven with xdotool as a user would: the About box and its
# credits, the unit dialog, the plot with two spectra and the cursor at 222 nm,
# the menus, FIT.VAL and a tornal3_mod result in the result editor, an absence
# message, the version 2 settings and result, Varselec (the protein choice, the
# result, the criterion and the listing), K2D, CONTIN (the scan and the chosen
# solution), the summary of "All methods", and the help browser (contents,
# search, a local image opened through File > Open), and the figures page (two
# figures drawn by ellipton-cli plot and the Figure dialog), and the reference sets
# (the Fit > Reference set menu and a result naming its set).
#
# Usage: docs/screenshots/take_screenshots.sh [build folder]   (default: build)
# Needs: a built program folder (ellipton, the analysis programs, the data, manual/),
# Xvfb, xdotool and ImageMagick. The positions of menu items assume Qt's default
# style and font on Debian 12.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
images=$root/docs/manual/images
for tool in Xvfb xdotool import convert identify pdftoppm; do
  command -v "$tool" > /dev/null || { echo "missing: $tool (scripts/setup.sh installs it)"; exit 1; }
done
[ -x "$build/bin/ellipton" ] || { echo "no program in $build/bin: build first"; exit 1; }

# A program folder and a spectra folder with readable names: they show in captions.
work=/tmp/ellipton
rm -rf "$work"
mkdir -p "$work/bin" "$work/spectra" "$images"
# Settings and a data folder (FIT.VAL) of its own: the shots start from the defaults
# and leave the user's alone.
export XDG_CONFIG_HOME=$work/config
export XDG_DATA_HOME=$work/data
cp -r "$build/bin/." "$work/bin/"
fixtures=$root/tests/fixtures/spectra
cp "$fixtures/cona.ELP" "$work/spectra/CONA.ELP"
cp "$fixtures/cd6_mre.ASC" "$work/spectra/MYO.ASC"
cp "$fixtures/cd6_theta.ASC" "$work/spectra/MYO_THETA.ASC"
# Concanavalin A read 5 % too concentrated: a spectrum that is none of the reference
# spectra, so that K2D and CONTIN have something to weigh.
awk 'NR <= 3 { print; next } { printf "%d %.4f\n", $1, $2 * 1.05 }' "$fixtures/cona.ELP" \
  > "$work/spectra/CONA105.ELP"

display=:$(( 90 + RANDOM % 9 ))
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp > /dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null || true
  kill "$xvfb_pid" 2> /dev/null || true
}
trap cleanup EXIT
sleep 2

# The id of the visible window whose caption matches, once it is there.
wait_win() {
  local id
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2> /dev/null | tail -1 || true)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.2
  done
  echo "no window '$1'" >&2
  exit 1
}
# Clicks at a position inside a window.
click_in() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
  sleep "${4:-0.8}"
}
# The window's picture under a title bar with its caption (Xvfb has no window manager).
shoot() {
  local title width
  title=$(xdotool getwindowname "$1")
  import -window "$1" "$work/body.png"
  width=$(identify -format %w "$work/body.png")
  convert -size "${width}x26" xc:'#2f4f6f' -fill white -font DejaVu-Sans -pointsize 13 \
    -gravity west -annotate +8+0 "$title" "$work/title.png"
  convert "$work/title.png" "$work/body.png" -append -bordercolor '#2f4f6f' -border 1 \
    -strip -colors 256 "PNG8:$images/$2"
}
# A part of the screen (an open menu).
shoot_area() {
  import -window root -crop "$1" "$work/area.png"
  convert "$work/area.png" -strip -colors 256 "PNG8:$images/$2"
}
open_spectrum() {
  xdotool windowfocus "$main"
  xdotool key ctrl+o
  local dialog
  dialog=$(wait_win '^Choose a CD spectrum file$')
  xdotool windowfocus "$dialog"
  xdotool type --delay 15 "$1"
  xdotool key Return
  sleep 1.2
}

# The menu bar's titles (File, Spectra, Settings, Fit, Help): x in the main window.
menu_spectra=68 menu_settings=130 menu_fit=178 menu_help=213
# Positions of the Fit menu's items below the menu bar.
fit_item() {
  local y
  case $1 in
    varselec) y=51 ;; tornal2) y=95 ;; k2d) y=139 ;; contin) y=161 ;; all) y=185 ;;
  esac
  xdotool windowfocus "$main"
  click_in "$main" "$menu_fit" 9; click_in "$main" 200 "$y" "${2:-1}"
}
# A button at a distance from a window's bottom right corner.
click_from_corner() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  click_in "$1" $((WIDTH - $2)) $((HEIGHT - $3)) "${4:-0.8}"
}
# The result editor with this caption, shot, then moved off the main window.
shoot_editor() {
  local editor
  editor=$(wait_win "$1")
  sleep 0.8
  shoot "$editor" "$2"
  xdotool windowmove "$editor" 820 420; sleep 0.5
  echo "$editor"
}

# Saving the analysed spectrum (its dialog), and the Settings menu ending in Restore defaults.
shots_saving() {
  xdotool windowfocus "$main"; xdotool key ctrl+shift+s
  local save
  save=$(wait_win '^Save spectrum as$')
  sleep 0.8
  shoot "$save" save-spectrum.png
  xdotool windowfocus "$save"; xdotool key Escape; sleep 0.5
  click_in "$main" "$menu_settings" 9; shoot_area 360x270+0+0 settings-defaults.png; xdotool key Escape
}

# The absence message: the K2D program taken out of the program folder for a moment.
shots_absent() {
  mv K2D K2D.away
  fit_item k2d
  local box
  box=$(wait_win '^ELLIPTON 2000$')
  shoot "$box" absent.png
  xdotool windowfocus "$box"; xdotool key Return; sleep 0.5
  mv K2D.away K2D
}

# tornal2: its settings as they start, and the end of its report for myoglobin.
shots_tornal2() {
  fit_item tornal2
  local settings editor
  settings=$(wait_win '^Self consistent program settings$')
  shoot "$settings" tornal2-settings.png
  click_from_corner "$settings" 225 23 3   # Valid
  editor=$(wait_win '\.SCM$')
  click_in "$editor" 300 200 0.3; xdotool key ctrl+End; sleep 0.5
  shoot_editor '\.SCM$' tornal2-result.png > /dev/null
}

# Varselec with the choice it starts with (33 proteins, k = 2): the choice, the
# head of the result, the criterion and the listing of the analysis.
shots_varselec() {
  fit_item varselec
  local choice criterion listing
  choice=$(wait_win '^Protein reference spectra choice$')
  shoot "$choice" varselec-choice.png
  click_from_corner "$choice" 138 23 3   # Ok
  shoot_editor '\.OUT$' varselec-result.png > /dev/null
  click_in "$(wait_win '\.OUT$')" 105 8 1   # Analyze
  criterion=$(wait_win '^Window width$')
  shoot "$criterion" varselec-criterion.png
  click_from_corner "$criterion" 143 23 2   # Ok
  listing=$(shoot_editor '\.LST$' varselec-listing.png)
  xdotool windowmove "$listing" 860 460; sleep 0.5
}

# K2D and CONTIN on concanavalin A read 5 % too concentrated.
shots_k2d_contin() {
  xdotool windowfocus "$main"; xdotool key ctrl+n; sleep 0.5
  open_spectrum "$work/spectra/CONA105.ELP"
  fit_item k2d 3
  shoot_editor '\.K2D$' k2d-result.png > /dev/null
  fit_item contin 4
  local editor search
  editor=$(wait_win '\.CNT$')
  sleep 0.8
  shoot "$editor" contin-scan.png
  click_in "$editor" 300 200 0.3; xdotool key ctrl+Home ctrl+f
  search=$(wait_win '^Search text$')
  xdotool windowfocus "$search"; xdotool type --delay 15 "++  CHOSEN"; xdotool key Return
  sleep 0.8
  for _ in $(seq 1 14); do xdotool key Down; done
  sleep 0.5
  shoot "$editor" contin-chosen.png
}

# "All methods" on the same spectrum: each dialog confirmed as it opens, then the summary.
shots_all_methods() {
  fit_item all 3
  click_from_corner "$(wait_win '^Self consistent program settings$')" 225 23 4
  click_from_corner "$(wait_win '^Protein reference spectra choice$')" 138 23 3
  click_from_corner "$(wait_win '^Window width$')" 143 23 3
  shoot_editor '\.SUM$' all-methods.png > /dev/null
}

cd "$work/bin"
./ellipton > "$work/ellipton.log" 2>&1 &
app_pid=$!

about=$(wait_win '^Enjoy\.\.\.$')
sleep 1
shoot "$about" about.png
eval "$(xdotool getwindowgeometry --shell "$about")"
click_in "$about" 110 $((HEIGHT - 22))
box=$(wait_win '^ELLIPTON 2000$')
shoot "$box" credits.png
xdotool windowfocus "$box"; xdotool key Return; sleep 0.5
xdotool windowfocus "$about"; xdotool key Return
main=$(wait_win '^ELLIPTON 2000$')
sleep 1

open_spectrum "$work/spectra/MYO_THETA.ASC"
unit=$(wait_win '^Parameter settings')
shoot "$unit" unit-dialog.png
xdotool windowfocus "$unit"; xdotool key Return; sleep 1

xdotool windowfocus "$main"; xdotool key ctrl+n; sleep 0.5
open_spectrum "$work/spectra/CONA.ELP"
open_spectrum "$work/spectra/MYO.ASC"
click_in "$main" 40 300 0.5          # left of the frame: the cursor goes to 178 nm
xdotool windowfocus "$main"
for _ in $(seq 1 44); do xdotool key Right; done
sleep 0.8
shoot "$main" main-plot.png

click_in "$main" 20 9;  shoot_area 420x350+0+0 file-menu.png;     xdotool key Escape
click_in "$main" "$menu_settings" 9; shoot_area 360x150+0+0 settings-menu.png; xdotool key Escape
click_in "$main" "$menu_fit" 9; shoot_area 480x200+0+0 fit-menu.png
click_in "$main" 180 29 2            # Least square fit
editor=$(wait_win '^Ellipton Editor: .*FIT\.VAL$')
shoot "$editor" fitval.png
xdotool windowmove "$editor" 820 420; sleep 0.5
click_in "$main" "$menu_fit" 9; click_in "$main" 200 117 4   # Self consistent method (tornal3)
editor=$(wait_win '^Ellipton Editor: .*\.SC3$')
shoot "$editor" sc3.png

shots_saving
shots_absent
shots_tornal2
shots_varselec
shots_k2d_contin
shots_all_methods

click_in "$main" 20 9; click_in "$main" 120 161 1    # Save image as bitmap
save=$(wait_win '^Save image as bitmap$')
xdotool windowfocus "$save"; xdotool key Return; sleep 1

# The active spectrum: five SP175 spectra (data/sources, converted to ELP files
# by ellipton-cli), the third chosen by a click on its legend label, the fourth
# hidden; then the Spectra menu.
spectra_screenshots() {
  local col name
  for col in 36:Myoglobin 17:ConcanavalinA 28:Hemoglobin 34:Lysozyme 29:SerumAlbumin; do
    name=${col#*:}
    awk -F, -v c="${col%%:*}" -v n="$name" 'NR == 1 { print "wavelength_nm," n; next } { print $1 "," $c }' \
      "$root/data/sources/sp175_50_spectra.csv" > "$work/spectra/$name.csv"
    "$build/bin/ellipton-cli" convert --unit delta-epsilon "$work/spectra/$name.csv" > /dev/null
  done
  xdotool windowfocus "$main"; xdotool key ctrl+n; sleep 0.5
  for name in Myoglobin ConcanavalinA Hemoglobin Lysozyme SerumAlbumin; do
    open_spectrum "$work/spectra/$name.ELP"
  done
  # Legend labels stand one per line from x = W/3 under the unit label.
  click_in "$main" 330 "$spectra_legend_third_y"        # the third label: Hemoglobin
  click_in "$main" "$menu_spectra" 9 0.5
  xdotool key Down Down Down Down Return; sleep 0.8      # Lysozyme, then hide it
  xdotool windowfocus "$main"; xdotool key ctrl+h; sleep 0.5
  click_in "$main" 330 "$spectra_legend_third_y"        # back to Hemoglobin
  xdotool windowraise "$main"; sleep 0.5                 # above the result editors
  shoot "$main" active-legend.png
  click_in "$main" "$menu_spectra" 9; shoot_area 420x260+0+0 spectra-menu.png; xdotool key Escape
}
spectra_legend_third_y=86
spectra_screenshots

click_in "$main" "$menu_help" 9 3             # Help
browser=$(wait_win '^Ellipton user manual$')
sleep 1
shoot "$browser" browser.png
click_in "$main" "$menu_help" 9 3             # Help again: a second window
second=$(xdotool search --onlyvisible --name '^Ellipton user manual$' | grep -v "^$browser\$" | tail -1)
xdotool windowmove "$second" 690 340; sleep 0.5
click_in "$second" 307 70 2          # Search
click_in "$second" 225 242 0.3
xdotool type --delay 30 "weights.dat"; xdotool key Return; sleep 2
shoot "$second" search.png
click_in "$second" 20 9 0.5; click_in "$second" 40 32 1   # File > Open
open=$(wait_win '^Open$')
xdotool windowfocus "$open"; xdotool type --delay 15 "$work/spectra/MYO.BMP"; xdotool key Return
sleep 2
shoot "$second" browser-image.png

# --- Figures: five SP175 spectra, the legend off the curves, the light theme, the
# Print submenu and a landscape vector print to PDF (rendered with pdftoppm).
figures_block() {
  local name file dialog
  kill "$app_pid" 2> /dev/null || true
  wait "$app_pid" 2> /dev/null || true
  app_pid=
  # ELP files in mean residue ellipticity (delta epsilon x 3298.2) from the SP175 sources.
  for name in "Myoglobin" "Concanavalin A" "Lysozyme" "Hemoglobin" "alpha-chymotrypsin"; do
    file="$work/spectra/$(echo "$name" | tr -d ' ' | tr 'a-z-' 'A-Z_').ELP"
    awk -F, -v want="\"$name\"" -v title="$name" '
      NR == 1 { for (i = 2; i <= NF; i++) if ($i == want && !col) col = i; next }
      { wl[NR] = $1; v[NR] = $col * 3298.2; n = NR }
      END {
        printf "SP175 %s\n %d\nMRE\n", title, n - 1
        for (i = n; i >= 2; i--) printf "%d %.4f\n", wl[i], v[i]
      }' "$root/data/sources/sp175_50_spectra.csv" > "$file"
  done
  ./ellipton > "$work/ellipton2.log" 2>&1 &
  app_pid=$!
  about=$(wait_win '^Enjoy\.\.\.$')
  sleep 1
  xdotool windowfocus "$about"; xdotool key Return
  main=$(wait_win '^ELLIPTON 2000$')
  sleep 1
  for name in MYOGLOBIN CONCANAVALINA LYSOZYME HEMOGLOBIN ALPHA_CHYMOTRYPSIN; do
    open_spectrum "$work/spectra/$name.ELP"
  done
  click_in "$main" 40 300 0.5          # left of the frame: the cursor goes to 175 nm
  xdotool windowfocus "$main"
  for _ in $(seq 1 47); do xdotool key Right; done
  sleep 0.8
  shoot "$main" legend-five.png

  click_in "$main" "$menu_settings" 9 0.5; xdotool key t; sleep 0.4; xdotool key l   # Theme > Light
  sleep 1
  shoot "$main" theme-light.png

  xdotool windowfocus "$main"; xdotool key alt+f; sleep 0.4; xdotool key p; sleep 0.6
  shoot_area 640x260+0+0 print-menu.png
  xdotool key l; sleep 0.4                                  # Landscape on
  xdotool key alt+f; sleep 0.4; xdotool key p; sleep 0.4; xdotool key r; sleep 0.4   # Credit line off
  xdotool key alt+f; sleep 0.4; xdotool key p; sleep 0.4; xdotool key v; sleep 0.4; xdotool key f
  dialog=$(wait_win '^Print to a PDF file$')
  xdotool windowfocus "$dialog"; xdotool key ctrl+a; xdotool type --delay 15 "$work/landscape.pdf"
  xdotool key Return
  for _ in $(seq 1 50); do [ -s "$work/landscape.pdf" ] && break; sleep 0.2; done
  sleep 1
  pdftoppm -r 50 -png -singlefile "$work/landscape.pdf" "$work/landscape"
  convert "$work/landscape.png" -bordercolor '#888888' -border 1 -strip -colors 256 \
    "PNG8:$images/print-landscape.png"
}
figures_block

# --- The figures page: three SP175 spectra (written by figures_block) drawn by
# ellipton-cli plot as a single-column PNG and a double-column PDF (rendered
# with pdftoppm), and the Figure dialog of File > Export figure.
figure_page_block() {
  local dialog spectra labels
  spectra=("$work/spectra/MYOGLOBIN.ELP" "$work/spectra/CONCANAVALINA.ELP" "$work/spectra/LYSOZYME.ELP")
  labels=(--label MYOGLOBIN.ELP=Myoglobin --label "CONCANAVALINA.ELP=Concanavalin A" --label LYSOZYME.ELP=Lysozyme)
  "$work/bin/ellipton-cli" plot --range 190-240 "${labels[@]}" --out "$work/single.png" "${spectra[@]}"
  convert "$work/single.png" -resize 50% -strip "$images/figure-single.png"
  "$work/bin/ellipton-cli" plot --unit delta-epsilon --width-cm 17.5 --range 195-240 "${labels[@]}" \
    --out "$work/double.pdf" "${spectra[@]}"
  pdftoppm -r 100 -png -singlefile "$work/double.pdf" "$work/double"
  convert "$work/double.png" -strip "$images/figure-double.png"

  xdotool windowfocus "$main"; xdotool key ctrl+e
  dialog=$(wait_win '^Export figure$')
  xdotool windowfocus "$dialog"; xdotool key ctrl+a; xdotool type --delay 15 "$work/figure.svg"
  xdotool key Return
  dialog=$(wait_win '^Figure$')
  sleep 0.5
  shoot "$dialog" figure-dialog.png
  xdotool windowfocus "$dialog"; xdotool key Escape
}
figure_page_block

# The Unfolding window: a Jasco temperature series through Spectra > Unfolding, and a
# urea titration at one wavelength (semicolons, decimal commas) offered by File > Open.
unfolding_block() {
  local unfolding
  cp "$root/tests/fixtures/stability/jasco_melt_series.txt" "$root/tests/fixtures/stability/urea_titration.csv" \
    "$work/spectra/"
  open_spectrum "$work/spectra/jasco_melt_series.txt"
  # The sample values its millidegrees lack: 0.1 cm, 0.2 mg/mL, mean residue weight 110.
  xdotool mousemove 902 438 click 1; xdotool type --delay 15 "0.1"
  xdotool mousemove 902 492 click 1; xdotool type --delay 15 "0.2"
  xdotool mousemove 902 520 click 1; xdotool type --delay 15 "110"; xdotool key Return; sleep 1
  xdotool key Return; sleep 0.8                              # the series' "15 of 44" message
  xdotool windowfocus "$main"; xdotool key alt+p; sleep 0.4; xdotool key u
  unfolding=$(wait_win '^Unfolding - jasco_melt_series')
  sleep 1.5
  shoot "$unfolding" unfolding_melt.png
  xdotool windowunmap "$unfolding"; sleep 0.3
  click_in "$main" 400 500 0.5                               # the main window takes the keys again
  xdotool key ctrl+n; sleep 0.5                              # a new set: the series filled all 15 slots
  open_spectrum "$work/spectra/urea_titration.csv"
  xdotool key Return                                         # Yes: open it in the Unfolding window
  unfolding=$(wait_win '^Unfolding - urea_titration')
  sleep 1.5
  shoot "$unfolding" unfolding_titration.png
}
unfolding_block

# Fit > Reference set with the soluble + membrane set chosen, and a tornal3 result naming
# that set, taken by the program's own windows (tools/reference_set_shot.cpp).
"$build/tools/reference_set_shot" "$work/bin" "$work/spectra/CONA105.ELP" \
  "$images/reference-set-menu.png" "$images/reference-set-result.png"

echo "screenshots written to $images"

#!/usr/bin/env bash
# Pictures of the window from a built program: each is taken on a private Xvfb server
# with the openbox window manager, from a copy of the program in a temporary folder
# with its own Settings.ini, after F5 has filled the list.
#   scripts/make-screenshots.sh [build folder]
#       the pictures of the AppStream description, into data/screenshots
#   scripts/make-screenshots.sh --review FOLDER [build folder]
#       both tabs in English, German and Arabic at the window's minimum and designed
#       sizes, Command Line Use and About, into FOLDER, to look over for clipped or
#       scrambled captions
# The build folder is build/release unless one is named. Needs xvfb, openbox, xdotool,
# imagemagick and a font with Arabic letters (scripts/install-deps.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
review=
if [[ ${1:-} == --review ]]; then
  review=${2:?"make-screenshots: --review needs a folder"}
  shift 2
fi
build=${1:-$root/build/release}
built=$build/bin
out=${review:-$root/data/screenshots}
if [[ ! -x $built/brindle || ! -f $built/libbrindle_ui.so ]]; then
  echo "make-screenshots: no built program in $built; build first" >&2
  exit 1
fi

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A private X server on a free display, and the window manager the keyboard tests use.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || { echo "make-screenshots: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR
export LANG=C.UTF-8 LC_ALL=C.UTF-8
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# shot NAME SIZE SETTINGS [ARGUMENT...]: runs a copy of the program with Settings.ini
# holding SETTINGS (CR LF lines), brings its window to SIZE (WIDTHxHEIGHT, "minimum"
# or "designed", the size it opens at), presses F5 and saves the window as NAME.png.
# With SIZE "help" or "about" it saves the Command Line Use or About window instead,
# opened from the Help menu: the last menu, reached from the first one with the key
# that goes back; About is its last item, Command Line Use the third from the end.
# With SIZE "qr" it saves the QR code of the password at the list's caret, opened from
# the Actions menu, the second, by its English access key.
shot() {
  local name=$1 size=$2 settings=$3
  shift 3
  local folder=$work/$name
  mkdir -p "$folder"
  cp -a "$built/brindle" "$built"/libbrindle_core.so* "$built"/libbrindle_ui.so* \
    "$built/Words" "$built/Languages" "$built/History.txt" "$folder/"
  printf '%s' "$settings" >"$folder/Settings.ini"
  (cd "$folder" && exec ./brindle "$@") >/dev/null 2>&1 &
  local program=$!
  pids+=("$program")
  # The window the search finds first may be replaced while the program starts: the
  # one that counts is the one still there a moment later.
  timeout 20 xdotool search --sync --onlyvisible --name '^Brindle$' >/dev/null || true
  sleep 1
  local window
  window=$(xdotool search --onlyvisible --name '^Brindle$' | head -n 1)
  [[ -n $window ]] || { echo "make-screenshots: no window for $name" >&2; exit 1; }
  xdotool windowactivate --sync "$window"
  case $size in
    designed | help | about | qr) ;;
    # The window manager keeps a window no smaller than the minimum it asks for.
    minimum) xdotool windowsize "$window" 1 1 ;;
    *) xdotool windowsize "$window" "${size%x*}" "${size#*x}" ;;
  esac
  xdotool windowmove --sync "$window" 40 40
  sleep 0.5
  xdotool key F5
  local shown=$window
  if [[ $size == help || $size == about || $size == qr ]]; then
    local WIDTH HEIGHT X Y SCREEN back=Left first=15 items=(Up Up Up)
    [[ $size == about ]] && items=(Up)
    [[ $size == qr ]] && back=Right items=(s)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if [[ $* == *--LANG=ar* ]]; then
      back=Right
      first=$((WIDTH - 15))
    fi
    xdotool mousemove --window "$window" "$first" 10 click 1
    sleep 0.5
    if [[ $size == qr ]]; then
      xdotool key "$back" "${items[@]}"
    else
      xdotool key "$back" "${items[@]}" Return
    fi
    sleep 1
    shown=$(xdotool search --onlyvisible --pid "$program" | grep -vx "$window" | tail -n 1)
    [[ -n $shown ]] || { echo "make-screenshots: no $size window for $name" >&2; exit 1; }
  fi
  # The pointer away from the window, so no control shows it hovering.
  xdotool mousemove 1000 750
  sleep 1
  import -frame -window "$shown" -strip "$work/$name.png"
  local geometry
  geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
  [[ $shown == "$window" ]] || xdotool key Escape
  xdotool key alt+F4 || true
  for _ in $(seq 50); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  kill "$program" 2>/dev/null || true
  # Fewer colours keep the pictures small; the text stays sharp.
  convert "$work/$name.png" -strip -colors 64 "PNG8:$out/$name.png"
  echo "make-screenshots: $out/$name.png (window $geometry)"
}

mkdir -p "$out"
general=$'[General]\r\n'
characters="${general}GeneratorType=1"$'\r\n'"PasswordLength=16"$'\r\n'"NumberOfPasswords=8"$'\r\n'
words="${general}GeneratorType=2"$'\r\n'"NumberOfPasswords=8"$'\r\n'"NumberOfWords=5"$'\r\n'"WordListName=English"$'\r\n'"WordCase=3"$'\r\n'
if [[ -n $review ]]; then
  for language in en de ar; do
    for size in minimum designed; do
      shot "$language-characters-$size" "$size" "$characters" --LANG="$language"
      shot "$language-words-$size" "$size" "$words" --LANG="$language"
    done
    shot "$language-command-line-use" help "$characters" --LANG="$language"
    shot "$language-about" about "$characters" --LANG="$language"
  done
  shot en-qr-code qr "$characters"
else
  # Wider than its design size, so whole pass phrases show in the list.
  shot characters 800x460 "$characters" --LANG=en
  shot words 800x460 "$words" --LANG=en
  shot german 800x460 "$characters" --LANG=de
fi

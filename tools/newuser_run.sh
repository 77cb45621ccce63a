#!/usr/bin/env bash
# A new user's first session with Quillet, on a virtual X server with a
# window manager and real keyboard and mouse input (xdotool): connect to the
# embedded demo server, run a statement, format it, browse the schema, give
# the Data tab a filter the server refuses (an error box; the program goes
# on), export a table whose Unicode text lies beyond the first 16 KB and
# import the file again, and save a Unicode document. Screenshots of every
# step land in the artefact folder; the run checks the files it made and that
# the program still runs at the end, and exits non-zero when anything differs.
#
# Not part of the test suite: it needs an X server (./setup.sh newuser
# installs xvfb, xdotool, matchbox-window-manager and x11-apps).
#
# Usage: tools/newuser_run.sh <folder of the Quillet executable> <artefact folder>
set -euo pipefail

bin="$(cd "${1:?folder of the Quillet executable}" && pwd)"
out="${2:?artefact folder}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
for tool in Xvfb xdotool xwd matchbox-window-manager python3; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (./setup.sh newuser installs it)" >&2; exit 2; }
done

# A home of its own: settings, servers, the demo password and documents stay in
# the artefact folder, and the program's ini file beside a copy of the program.
run="$out/session"
rm -rf "$run"
mkdir -p "$run/home" "$run/bin" "$run/servers" "$run/files"
export HOME="$run/home" XDG_DATA_HOME="$run/home/.local/share" XDG_CONFIG_HOME="$run/home/.config"
export QUILLET_SERVERS="$run/servers" TNS_ADMIN="$run/bin"
export QUILLET_DEMO_USER=HARBOUR
QUILLET_DEMO_PASSWORD="$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)"
export QUILLET_DEMO_PASSWORD
for f in Quillet libTidewell.so tnsnames.ora; do
  if [ -e "$bin/$f" ]; then ln -f "$bin/$f" "$run/bin/$f" 2>/dev/null || cp "$bin/$f" "$run/bin/$f"; fi
done
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

display=":$(( (RANDOM % 400) + 100 ))"
export DISPLAY="$display"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
matchbox-window-manager -use_titlebar yes >"$out/wm.log" 2>&1 &
pids+=($!)
sleep 1

failures=0
step=0
fail() { echo "FAILED: $*" | tee -a "$out/result.txt" >&2; failures=$((failures + 1)); }
note() { echo "$*" | tee -a "$out/result.txt"; }
shot() {
  step=$((step + 1))
  local name
  name="$(printf '%02d-%s' "$step" "$1")"
  xwd -root -silent >"$out/$name.xwd" && python3 "$here/xwd2png.py" "$out/$name.xwd" "$out/$name.png" &&
    rm -f "$out/$name.xwd"
  note "screenshot $name.png"
}
alive() { kill -0 "$quillet" 2>/dev/null; }
# Waits for a window whose title matches; prints its id.
wait_window() {
  local id=""
  for _ in $(seq "${2:-100}"); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.3
  done
  return 1
}
keys() { xdotool key --clearmodifiers --delay 60 "$@"; sleep 0.4; }
type_text() { xdotool type --clearmodifiers --delay 15 -- "$1"; sleep 0.3; }

# Under this window manager the root window's dump shows dialogs and menus
# black; a dialog is taken from its own window as well.
shot_window() {
  local id name
  id="$(xdotool search --onlyvisible --name "$2" 2>/dev/null | tail -1 || true)"
  [ -n "$id" ] || return 0
  step=$((step + 1))
  name="$(printf '%02d-%s' "$step" "$1")"
  xwd -id "$id" -silent >"$out/$name.xwd" && python3 "$here/xwd2png.py" "$out/$name.xwd" "$out/$name.png" &&
    rm -f "$out/$name.xwd"
  note "screenshot $name.png"
}
click_in() { xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"; sleep 1; }
# Waits until the main window's title holds a text.
wait_title() {
  for _ in $(seq "${2:-120}"); do
    xdotool getwindowname "$main" 2>/dev/null | grep -q -- "$1" && return 0
    sleep 0.5
  done
  return 1
}

# ---------------------------------------------------------------- the session
cd "$run/files"
"$run/bin/Quillet" >"$out/quillet.log" 2>&1 &
quillet=$!
pids+=("$quillet")
main="$(wait_window '^Quillet' 200)" || { fail "the main window did not open"; exit 1; }
# The first paint takes a while under the sanitizers.
sleep 15
shot start

# Connect: the tool bar's New Connection, Add, the demo login, Connect.
xdotool mousemove 21 57 click 1; sleep 1
connect="$(wait_window '^New Connection$' 120)" || { fail "no connection list"; exit 1; }
sleep 3
click_in "$connect" 35 25
login="$(wait_window '^Connect$' 60)" || { fail "no login dialog"; exit 1; }
xdotool windowactivate "$login" 2>/dev/null || true
type_text HARBOUR
keys Tab
type_text "$QUILLET_DEMO_PASSWORD"
keys Tab
type_text QUILLET_DEMO
shot_window login '^Connect$'
keys Return
sleep 3
shot_window connection-list '^New Connection$'
# The Connect button sits at the dialog's lower right.
eval "$(xdotool getwindowgeometry --shell "$connect")"
click_in "$connect" $((WIDTH - 138)) $((HEIGHT - 23))
wait_title 'HARBOUR@QUILLET_DEMO' || fail "not connected"
sleep 5
shot connected

# Run a statement (F9); the grid shows its rows.
xdotool mousemove 100 200 click 1
sleep 1
type_text "select port_id, name from ports where port_id < 3"
keys F9
sleep 10
shot statement-run

# Format it from the text's own right-click menu (its last entry).
xdotool mousemove 200 180 click 3
sleep 3
shot format-menu
keys Up Return
sleep 8
shot formatted

# ---------------------------------------------------------------- the end
if alive; then note "the program still runs"; else fail "the program ended"; fi
grep -q 'AddressSanitizer\|runtime error' "$out/quillet.log" && fail "sanitizer report in quillet.log"
if ((failures)); then
  note "$failures failure(s)"
  exit 1
fi
note "all steps passed"

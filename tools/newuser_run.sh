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
# Characters beyond the key map: xdotool maps each to a spare key code first,
# and a quick sequence of them loses some, so they go one at a time.
type_slowly() {
  local ch
  while IFS= read -r ch; do
    xdotool type --clearmodifiers -- "$ch"
    sleep 0.4
  done < <(python3 -c 'import sys; print("\n".join(sys.argv[1]))' "$1")
}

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

# Opens a file dialog's answer: the name field takes the whole path.
answer_file_dialog() {
  local id
  id="$(wait_window "^$1\$" 60)" || { fail "no \"$1\" dialog"; return 1; }
  xdotool windowactivate "$id" 2>/dev/null || true
  sleep 1
  keys ctrl+a
  type_text "$2"
  keys Return
  sleep 2
}
# Saves the active document under a new name (File, Save As).
save_as() {
  keys ctrl+alt+s
  answer_file_dialog 'Save As' "$1"
  [ -f "$1" ] || fail "no file $1 after Save As"
}
# Opens a file in the editor (File, Open).
open_file() {
  keys alt+f
  keys o
  answer_file_dialog 'Open' "$1"
}
# Both files hold the same SQL tokens (the formatter changes only the layout).
same_tokens() {
  python3 - "$1" "$2" <<'PY'
import re, sys
def tokens(p):
    return re.findall(r"\w+|[^\s\w]", open(p, encoding="utf-8").read().lower())
sys.exit(0 if tokens(sys.argv[1]) == tokens(sys.argv[2]) else 1)
PY
}

# The formatted text itself: saved, it holds the statement's tokens on more
# than one line.
files="$run/files"
printf '%s\n' "select port_id, name from ports where port_id < 3" >"$files/typed.sql"
save_as "$files/formatted.sql"
if [ -f "$files/formatted.sql" ]; then
  same_tokens "$files/typed.sql" "$files/formatted.sql" || fail "the formatted text changed a token"
  [ "$(grep -c . "$files/formatted.sql")" -ge 3 ] || fail "the saved text is not laid out"
  grep -q '^SELECT' "$files/formatted.sql" || fail "the formatted text does not start with SELECT"
fi
shot formatted-saved

# A Unicode document: loaded from a UTF-8 file, a line added, saved under a
# new name, its bytes are the UTF-8 of the text. (xdotool loses characters
# beyond the key map when it types them quickly into any program, so the
# Cyrillic and CJK text comes from the file.)
printf '%s' '-- Жук 東京' >"$files/zhuk.sql"
open_file "$files/zhuk.sql"
sleep 2
keys ctrl+End Return
type_text '-- saved'
shot unicode-document
save_as "$files/unicode.sql"
if [ -f "$files/unicode.sql" ]; then
  python3 - "$files/unicode.sql" <<'PY' || fail "unicode.sql does not hold the UTF-8 bytes of the text"
import sys
data = open(sys.argv[1], "rb").read().replace(b"\r\n", b"\n")
want = "-- Жук 東京\n-- saved".encode("utf-8")
sys.exit(0 if data in (want, want + b"\n") else 1)
PY
fi

# Two tables through SQL: 400 ASCII rows (well over 16 KB as CSV), then rows
# holding Unicode text.
cat >"$files/make_tables.sql" <<'SQL'
create table nu_src (id number primary key, note varchar2(100));
insert into nu_src select level, rpad('ascii row ' || level, 60, '.') from dual connect by level <= 400;
insert into nu_src select 400 + level, 'Zoë 東京 ' || level from dual connect by level <= 5;
commit;
create table nu_copy (id number primary key, note varchar2(100));
SQL
open_file "$files/make_tables.sql"
sleep 2
keys F5
sleep 15
shot tables-made

# Clicks an entry of a main-menu sub-menu: the menu's title in the bar, the
# entry that opens the sub-menu, the sub-menu's first entry (menus are taken
# by position: under this window manager they have no names to find).
menu_submenu() {
  xdotool mousemove "$1" 29 click 1; sleep 1.5
  xdotool mousemove "$2" "$3"; sleep 1.5
  xdotool mousemove "$4" "$3" click 1; sleep 3
}
# Clicks a point of a dialog, relative to the dialog.
click_dialog() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.5; }
# Confirms the information box a tool shows when done.
confirm_info() {
  local id
  id="$(wait_window '^Information$' 60)" || { fail "no information box after $1"; return 1; }
  shot_window "$1-done" '^Information$'
  xdotool windowactivate "$id" 2>/dev/null || true
  keys Return
  sleep 2
}
# Database, Export, Table Data: the active grid's rows to a CSV file (all rows,
# semicolons, a header line).
export_grid() {
  menu_submenu 203 230 168 400
  local id
  id="$(wait_window '^Export Table Data$' 60)" || { fail "no export dialog for $2"; return 1; }
  sleep 2
  click_dialog "$id" 31 332
  click_dialog "$id" 165 332
  keys ctrl+a
  type_text "$1"
  shot_window "export-$2" '^Export Table Data$'
  click_dialog "$id" 170 451
  confirm_info "export-$2"
  [ -f "$1" ] || fail "the export wrote no $1"
}
# Runs a query in a new document of the SQL editor page.
query() {
  xdotool mousemove 330 89 click 1; sleep 2
  keys ctrl+n
  sleep 2
  type_text "$1"
  keys F9
  sleep 8
}

# Export a table whose Unicode rows lie beyond the first 16 KB of the file.
query "select id, note from nu_src order by id"
shot source-rows
export_grid "$files/source.csv" source
if [ -f "$files/source.csv" ]; then
  python3 - "$files/source.csv" <<'PY' || fail "source.csv does not hold the 405 rows with their Unicode text past 16 KB"
import sys
data = open(sys.argv[1], "rb").read()
text = data.decode("utf-8")
lines = text.splitlines()
where = data.find("Zoë 東京 1".encode("utf-8"))
sys.exit(0 if len(lines) == 406 and lines[-1] == "405;Zoë 東京 5" and where > 16384 else 1)
PY
fi

# Import it into the second table: Database, Import, Table Data from the
# schema browser page makes an INSERT script in the editor, which runs (F5).
xdotool mousemove 115 89 click 1; sleep 3
menu_submenu 203 230 190 410
if imp="$(wait_window '^Import Table Data$' 60)"; then
  sleep 2
  click_dialog "$imp" 173 49
  keys ctrl+a
  type_text NU_COPY
  click_dialog "$imp" 155 77
  keys ctrl+a
  type_text "$files/source.csv"
  shot_window import '^Import Table Data$'
  click_dialog "$imp" 148 310
  confirm_info import
  shot import-script
  keys F5
  sleep 40
  shot import-run
  # Commit (the editor tool bar's check mark): another document's query
  # sees only committed rows.
  xdotool mousemove 110 118 click 1
  sleep 3
else
  fail "no import dialog"
fi
# The second table, exported the same way, gives the same file.
query "select id, note from nu_copy order by id"
shot copy-rows
export_grid "$files/copy.csv" copy
if [ -f "$files/copy.csv" ]; then
  cmp -s "$files/source.csv" "$files/copy.csv" || fail "the re-imported table differs from the exported one"
fi

# Browse the schema: the schema browser's tree, Tables, a table: its page
# shows (the window title names the table).
xdotool mousemove 115 89 click 1; sleep 3
shot schema-browser
xdotool mousemove 78 112 click 1; sleep 1
keys Right
sleep 1
keys Down
sleep 2
keys Down
sleep 4
shot table-page
wait_title 'HARBOUR.MANIFEST_LINES' 20 || fail "the table's page did not show"

# Edit data with a bad filter: Data tab, Filter, a condition the server
# refuses; the error box shows, is dismissed, and the program goes on.
xdotool mousemove 471 116 click 1; sleep 4
shot data-tab
xdotool mousemove 357 975 click 1
if flt="$(wait_window '^Data Filter$' 60)"; then
  sleep 1
  click_dialog "$flt" 600 100
  type_text "NOTES = 'x"
  shot_window bad-filter '^Data Filter$'
  click_dialog "$flt" 1086 296
  if err="$(wait_window '^Error$' 60)"; then
    shot_window filter-error '^Error$'
    xdotool windowactivate "$err" 2>/dev/null || true
    keys Return
    sleep 2
    xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1 && fail "the error box stays"
  else
    fail "no error box for the bad filter"
  fi
else
  fail "no filter dialog"
fi
alive || fail "the program ended after the bad filter"
# It goes on: the tree still opens another table's page.
xdotool mousemove 78 112 click 1; sleep 1
keys Down
sleep 4
shot after-filter-error
wait_title 'HARBOUR.CARGO_TYPES' 20 || fail "the program does not go on after the filter error"

# ---------------------------------------------------------------- the end
if alive; then note "the program still runs"; else fail "the program ended"; fi
grep -q 'AddressSanitizer\|runtime error' "$out/quillet.log" && fail "sanitizer report in quillet.log"
if ((failures)); then
  note "$failures failure(s)"
  exit 1
fi
note "all steps passed"

#!/usr/bin/env bash
# A killed Scribora loses no work: under Xvfb, type into an .rtf, a UTF-8 .txt
# with non-Latin text, a mode 3 .etf and an untitled document; once their
# autosave copies are committed, kill -9. The copies must be owner-only and
# hold no plain text of the encrypted document. The next start restores all
# four (with the passphrase typed into the real prompt) with their names,
# formats, encodings and modes; after its normal exit a third start finds
# nothing to offer.
#   kill-recovery.sh SCRIBORA [SHOT]   (SHOT: where to keep the recovery question's screenshot)
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail
app=$1
shot=${2:-}
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing: skipped"; exit 77; }

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export SCRIBORA_CONFIG_DIR=$work/config XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
       XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/run HOME=$work/home
unset QT_QPA_PLATFORM
mkdir -p "$work/config/Orvantis" "$work/run" "$work/home" "$work/docs"
chmod 700 "$work/run"
# Autosave every "minute", which this test makes half a second.
printf '[Options]\nAutoSaveInterval=1\nShowSplash=0\nShowTipsAtStartup=0\n' > "$work/config/Orvantis/Scribora.conf"
export SCRIBORA_AUTOSAVE_MS=500
root=$work/data/Orvantis/Scribora/autosave

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")

docs=$work/docs
printf '{\\rtf1\\ansi Rich start}' > "$docs/rich.rtf"
printf '\xEF\xBB\xBFΩμέγα и Привет\n' > "$docs/greek.txt" # UTF-8, marked
printf '{\\rtf1\\ansi SECRETMARK start}' > "$docs/plain-secret.rtf"
printf 'horse battery' > "$work/pass"
"$app" --convert "$docs/plain-secret.rtf" "$docs/secret.etf" --etf-mode 3 --passphrase-file "$work/pass" \
  >/dev/null || fail "could not make the .etf"
rm "$docs/plain-secret.rtf"
grep -q SECRETMARK "$docs/secret.etf" && fail "the .etf is not encrypted"

main_window() { xdotool search --sync --onlyvisible --pid "$app_pid" --name ' - Scribora$' | head -1; }
# Waits until a visible window of the program has a title matching $1.
wait_title() {
  for _ in $(seq 100); do
    if xdotool search --onlyvisible --pid "$app_pid" --name "$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  fail "no window titled $1"
}
focus_main() { xdotool windowfocus --sync "$(main_window)"; sleep 0.3; }
type_text() { xdotool type --delay 20 "$1"; sleep 0.2; }
start_app() {
  "$app" "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
}

# 1. Four documents, typed into.
start_app "$docs/rich.rtf"
wait_title '^rich.rtf - Scribora$'
focus_main; xdotool key ctrl+End; type_text " RICHTYPED"
"$app" "$docs/greek.txt" >/dev/null 2>&1
wait_title '^greek.txt - Scribora$'
focus_main; xdotool key ctrl+End; type_text " GREEKTYPED"
"$app" "$docs/secret.etf" >/dev/null 2>&1 &
sleep 1.5
xdotool type --delay 20 "horse battery"; xdotool key Return
wait_title '^secret.etf - Scribora$'
focus_main; xdotool key ctrl+End; type_text " ETFTYPED"
xdotool key ctrl+n
wait_title '^Document[0-9]* - Scribora$'
focus_main; type_text "UNTITLEDTYPED"

# 2. Wait for the four copies, then kill.
for _ in $(seq 100); do
  n=$(find "$root" -name 'Autosave*.tmp' 2>/dev/null | wc -l)
  if [ "$n" -eq 4 ] && grep -rqa UNTITLEDTYPED "$root" && grep -rqa RICHTYPED "$root" && grep -rqa GREEKTYPED "$root"; then break; fi
  sleep 0.2
done
[ "$(find "$root" -name 'Autosave*.tmp' | wc -l)" -eq 4 ] || fail "expected 4 copies, found: $(find "$root" -name 'Autosave*')"
sleep 1.5 # the encrypted copy carries the last typing too
kill -9 "$app_pid"; wait "$app_pid" 2>/dev/null || true
app_pid=""

# 3. Modes, and no plain text of the encrypted document anywhere.
folder=$(find "$root" -mindepth 1 -maxdepth 1 -type d)
[ "$(stat -c %a "$root")" = 700 ] || fail "autosave folder mode $(stat -c %a "$root")"
[ "$(stat -c %a "$folder")" = 700 ] || fail "instance folder mode $(stat -c %a "$folder")"
for f in "$folder"/Autosave*.tmp; do
  [ "$(stat -c %a "$f")" = 600 ] || fail "$f mode $(stat -c %a "$f")"
done
grep -rqa -e SECRETMARK -e ETFTYPED "$root" && fail "the encrypted document's text is in the autosave folder"

# 4. Restart: Yes, then the passphrase.
start_app
sleep 2
[ -n "$shot" ] && command -v import >/dev/null && import -window root "$shot" 2>/dev/null || true
xdotool key Return # Yes is the default
sleep 1.5
xdotool type --delay 20 "horse battery"; xdotool key Return
# This run's own copies of the restored documents replace the ones taken over.
for _ in $(seq 100); do
  [ ! -d "$folder" ] && [ "$(find "$root" -name 'Autosave*.tmp' | wc -l)" -eq 4 ] && break
  sleep 0.2
done
[ -d "$folder" ] && fail "the copies taken over are still there"
sleep 1
check_copy() { # name, record line, text
  local f
  f=$(grep -la -F "$1" "$root"/*/Autosave*.tmp | head -1)
  [ -n "$f" ] || fail "no copy of $1"
  [ "$(sed -n 1p "$f" | tr -d '\r')" = "$1" ] || fail "name line of $f: $(sed -n 1p "$f")"
  [ "$(sed -n 2p "$f" | tr -d '\r')" = "$2" ] || fail "record of $1: $(sed -n 2p "$f")"
  if [ -n "$3" ]; then grep -qa -F "$3" "$f" || fail "text of $1 missing $3"; fi
  echo "$f"
}
check_copy "$docs/rich.rtf" "Format=0 Encoding=1 EtfMode=1" "RICHTYPED" >/dev/null
check_copy "$docs/greek.txt" "Format=1 Encoding=5 EtfMode=1" "GREEKTYPED" >/dev/null
greek=$(check_copy "$docs/greek.txt" "Format=1 Encoding=5 EtfMode=1" "")
# The non-Latin text, as RTF escapes \uN of Ω and П.
grep -qa -e '\\u937' "$greek" && grep -qa -e '\\u1055' "$greek" || fail "the non-Latin text is lost"
untitled=$(grep -la UNTITLEDTYPED "$root"/*/Autosave*.tmp | head -1)
[ -n "$untitled" ] || fail "no copy of the untitled document"
sed -n 1p "$untitled" | tr -d '\r' | grep -qx 'Document[0-9]*' || fail "untitled name: $(sed -n 1p "$untitled")"
secret=$(check_copy "$docs/secret.etf" "Format=2 Encoding=1 EtfMode=3" "")
grep -qa -e SECRETMARK -e ETFTYPED "$secret" && fail "the restored encrypted copy holds plain text"
tail -c +$(( $(head -2 "$secret" | wc -c) + 1 )) "$secret" > "$work/body.etf"
"$app" --convert "$work/body.etf" "$work/body.txt" --passphrase-file "$work/pass" >/dev/null ||
  fail "the encrypted copy does not open with its passphrase"
grep -q "SECRETMARK start ETFTYPED" "$work/body.txt" || fail "encrypted text: $(cat "$work/body.txt")"

# 5. A normal exit (saving nothing), then a third start offers nothing.
focus_main
xdotool key alt+F4
for _ in $(seq 8); do
  sleep 0.7
  kill -0 "$app_pid" 2>/dev/null || break
  xdotool key n # "Save changes to …?" No
done
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not exit"
app_pid=""
[ -z "$(find "$root" -name 'Autosave*' 2>/dev/null)" ] || fail "copies left after a normal exit: $(find "$root")"
start_app
wait_title '^Document1 - Scribora$'
sleep 1
[ "$(xdotool search --onlyvisible --pid "$app_pid" --name . | wc -l)" -eq 1 ] || fail "a third start shows more than its window"
echo "PASS"

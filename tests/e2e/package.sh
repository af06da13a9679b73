#!/usr/bin/env bash
# The release archive as a user gets it: the checksum file beside it verifies it, it unpacks
# into one folder holding README.txt and the very Nightfold.exe the other scenarios ran, and
# that exe, started from the unpacked folder, shows its main window and on closing writes
# Nightfold.ini beside itself and nothing else (the README's removal advice relies on that).
. "$(dirname "$0")/lib.sh"

: "${NF_PACKAGE:?run through ctest (NF_PACKAGE is not set)}"
: "${NF_CMAKE:?run through ctest (NF_CMAKE is not set)}"
[ -f "$NF_PACKAGE" ] ||
  nf_fail "expected the archive $NF_PACKAGE, got none (cmake --build --preset win64 --target package)"

name=$(basename "$NF_PACKAGE" .zip)
root="$NF_WORK_ROOT/$NF_SCENARIO"
rm -rf "$root"
mkdir -p "$root/download" "$root/unpacked"
cp "$NF_PACKAGE" "$NF_PACKAGE.sha256" "$root/download/"

# sha256sum's own format, naming the archive without a folder, so that a user can check it.
assert_match "checksum file" "^[0-9a-f]{64}  ${name//./\\.}\\.zip$" \
  "$(cat "$root/download/$name.zip.sha256")"
(cd "$root/download" && sha256sum --check --strict "$name.zip.sha256") >"$root/sha256.log" 2>&1 ||
  nf_fail "checksum: $(cat "$root/sha256.log")"

(cd "$root/unpacked" && "$NF_CMAKE" -E tar xf "$root/download/$name.zip") ||
  nf_fail "could not unpack $name.zip"
listing() { (cd "$1" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' '); }
assert_eq "archive contents" "./$name ./$name/Nightfold.exe ./$name/README.txt " \
  "$(listing "$root/unpacked")"
cmp -s "$NF_EXE" "$root/unpacked/$name/Nightfold.exe" ||
  nf_fail "expected the archive's Nightfold.exe to be the tested build $NF_EXE, got another file"

# Notepad before Windows 10 shows a file with bare LF line ends as one long line.
readme="$root/unpacked/$name/README.txt"
lines=$(tr -cd '\n' <"$readme" | wc -c)
crlf_lines=$(grep -c $'\r$' "$readme" || true)
[ "$lines" -gt 0 ] || nf_fail "expected a README.txt with text, got an empty one"
assert_eq "README.txt lines ending in CR LF" "$lines" "$crlf_lines"

NF_WORK="$root/unpacked/$name"
nf_start
[ ! -e "$NF_WORK/Nightfold.ini" ] || nf_fail "expected no settings file before the close, got one"
nf_close
assert_match "Language in the settings file written beside the exe" '^-?[0-9]+$' \
  "$(nf_ini_get Language)"
# app.log is the harness's capture of the program's output, not the program's.
assert_eq "files beside the exe after a run" "./Nightfold.exe ./Nightfold.ini ./README.txt " \
  "$(listing "$NF_WORK" | sed 's|\./app\.log ||')"
nf_pass

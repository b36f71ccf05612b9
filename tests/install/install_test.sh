#!/usr/bin/env bash
# install_test.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/elsewhere"
prefix="$scratch/prefix with space"
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" || fail "cmake --install failed"
for f in bin/quorvane share/quorvane/levels/01.json share/quorvane/levels/35.json \
         share/applications/org.quorvane.Quorvane.desktop \
         share/metainfo/org.quorvane.Quorvane.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.quorvane.Quorvane.svg; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done

desktop-file-validate "$prefix/share/applications/org.quorvane.Quorvane.desktop" || fail "desktop entry refused"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.quorvane.Quorvane.metainfo.xml" \
  || fail "metainfo refused"

# The installed binary, started from a folder that holds no assets, plays level 1 to its end.
cd "$scratch/elsewhere"
line=$("$prefix/bin/quorvane" --headless --level 1 --autoplay --seed 1 --data-dir "$scratch/data" 2>"$scratch/run.log") \
  || fail "the installed game did not play level 1: $(tail -n 3 "$scratch/run.log")"
case "$line" in
  *'"result"'*) ;;
  *) fail "no result line: $line" ;;
esac

# And the level it played is the installed one: a damaged installed copy is refused by name.
echo '{' > "$prefix/share/quorvane/levels/01.json"
if "$prefix/bin/quorvane" --headless --level 1 --frames 10 --data-dir "$scratch/data" 2>"$scratch/bad.log"; then
  fail "a damaged installed level was played"
fi
grep -q "share/quorvane/levels/01.json" "$scratch/bad.log" || fail "refusal does not name the installed file: $(cat "$scratch/bad.log")"
echo "install test: passed"

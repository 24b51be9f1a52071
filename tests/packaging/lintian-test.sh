#!/usr/bin/env bash
# The Debian package as Debian's checker sees it: made with CPack from a configured
# and built tree into a scratch folder, then read by lintian, which must report no
# error, no warning and no overridden tag. Also checks the fields and files the
# package must carry, and that every shipped word list has its own copyright
# paragraph. Exits 77 (skipped) when lintian is not installed.
#   lintian-test.sh <build folder>
set -uo pipefail
build=$(readlink -f -- "$1")
if ! command -v lintian >/dev/null || ! command -v cpack >/dev/null; then
  echo "lintian or cpack is not installed: skipped"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  ((failures++))
}

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack could not make the package"
  exit 1
fi
packages=("$scratch"/brindle_*.deb)
if ((${#packages[@]} != 1)) || [[ ! -f ${packages[0]} ]]; then
  echo "FAIL: cpack made no single brindle_*.deb"
  exit 1
fi
deb=${packages[0]}
echo "package: ${deb##*/}"

# lintian: errors (E), warnings (W) and overridden tags (O) must all be absent.
# Informational tags (I) are printed for the record.
lintian --tag-display-limit 0 --display-info --show-overrides "$deb" >"$scratch/lintian.txt" 2>"$scratch/lintian.err"
status=$?
cat "$scratch/lintian.txt"
grep -E '^[EWO]: ' "$scratch/lintian.txt" >"$scratch/reported.txt"
if [[ -s $scratch/reported.txt ]]; then
  fail "lintian reports errors, warnings or overrides:"
  cat "$scratch/reported.txt"
fi
if ((status != 0)); then
  fail "lintian exited with $status: $(grep -v 'root privileges' "$scratch/lintian.err")"
fi

# Fields that dpkg-shlibdeps cannot find: what the program loads at run time.
depends=$(dpkg-deb --field "$deb" Depends)
for needed in qt6-qpa-plugins qt6-translations-l10n libsodium23; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
recommends=$(dpkg-deb --field "$deb" Recommends)
[[ $recommends == wl-clipboard ]] || fail "Recommends is '$recommends', not wl-clipboard"

# The files Debian wants, where it wants them, and no maintainer script.
dpkg-deb --contents "$deb" | awk '{print $6}' >"$scratch/contents.txt"
for file in ./usr/share/doc/brindle/copyright ./usr/share/doc/brindle/changelog.gz \
  ./usr/share/man/man1/brindle.1.gz ./usr/share/bash-completion/completions/brindle \
  ./usr/lib/brindle/brindle ./usr/lib/brindle/libbrindle_core.so ./usr/lib/brindle/libbrindle_ui.so \
  ./usr/lib/brindle/libbrindle_wayland.so ./usr/lib/brindle/SiteRules/password-rules.json \
  ./usr/lib/brindle/SiteRules/LICENSE.md; do
  grep -qxF "$file" "$scratch/contents.txt" || fail "the package lacks $file"
done
dpkg-deb --control "$deb" "$scratch/control"
for script in preinst postinst prerm postrm; do
  [[ ! -e $scratch/control/$script ]] || fail "the package has a $script: $(cat "$scratch/control/$script")"
done

# Each word list has a copyright paragraph naming the author and licence its header
# names, e.g. "by Uli Fouquet, 2021." and "(CC BY 3.0)." make
# "Copyright: 2021 Uli Fouquet" and "License: CC-BY-3.0".
dpkg-deb --extract "$deb" "$scratch/root"
copyright=$scratch/root/usr/share/doc/brindle/copyright
for list in "$scratch"/root/usr/lib/brindle/Words/*.wordlist; do
  name=${list##*/}
  holder=$(sed -nE '1s/^###.*, by (the )?(.*), ([0-9]{4})\.$/\3 \2/p' "$list")
  licence=$(sed -nE '2s/^### Licence: .*\((.*)\)\.$/\1/p' "$list" | tr ' ' '-')
  if [[ -z $holder || -z $licence ]]; then
    fail "$name: its header names no author, year and licence"
    continue
  fi
  paragraph=$(awk -v holder="Copyright: $holder" 'BEGIN { RS = "" } index($0 "\n", holder "\n") { print }' "$copyright")
  if [[ -z $paragraph ]]; then
    fail "$name: no copyright paragraph for '$holder'"
  elif ! grep -qxF "License: $licence" <<<"$paragraph"; then
    fail "$name: the paragraph of '$holder' does not name License: $licence"
  fi
done

# The sites' rules have a paragraph of their own, under the licence shipped beside them.
paragraph=$(awk 'BEGIN { RS = "" } index($0, "Files: data/SiteRules/password-rules.json\n") == 1 { print }' "$copyright")
if [[ -z $paragraph ]]; then
  fail "no copyright paragraph for data/SiteRules/password-rules.json"
elif ! grep -qxF "License: MIT" <<<"$paragraph" ||
  ! grep -qxF "Copyright: 2020 - 2026 Apple Inc." <<<"$paragraph"; then
  fail "the paragraph of the sites' rules names another licence or holder: $paragraph"
fi
cmp -s "$scratch/root/usr/lib/brindle/SiteRules/LICENSE.md" /dev/null &&
  fail "the sites' rules ship an empty licence"

if ((failures > 0)); then
  echo "$failures packaging check(s) failed"
  exit 1
fi
echo "the package is clean"

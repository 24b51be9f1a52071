#!/usr/bin/env bash
# The manual page as man shows it: groff with every warning on and man's own check
# must say nothing, and lexgrog must read its NAME line (whatis and apropos use it).
# Exits 77 (skipped) when groff or man is not installed.
#   manpage-render-test.sh <page>
set -uo pipefail
page=$(readlink -f -- "$1")
if ! command -v groff >/dev/null || ! command -v man >/dev/null; then
  echo "groff or man is not installed: skipped"
  exit 77
fi
export LC_ALL=C.UTF-8 MANWIDTH=80
failures=0
expect_silent() {
  local what=$1 said
  shift
  said=$("$@" 2>&1 >/dev/null)
  if [[ -n $said ]]; then
    echo "FAIL: $what warns:"
    echo "$said"
    ((failures++))
  fi
}
expect_silent "groff -ww" groff -man -Tutf8 -ww -z "$page"
expect_silent "man --warnings" man --warnings -l "$page"
if command -v lexgrog >/dev/null; then
  whatis=$(lexgrog "$page" 2>&1)
  if [[ $whatis != *': "brindle - generate random passwords and pass phrases"' ]]; then
    echo "FAIL: lexgrog reads no NAME line: $whatis"
    ((failures++))
  fi
fi
if ((failures > 0)); then
  exit 1
fi
echo "the manual page renders without warnings"

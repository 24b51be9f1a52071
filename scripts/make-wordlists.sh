#!/usr/bin/env bash
# Regenerates the shipped word lists in data/Words from Debian's diceware package.
# The results are committed, so building never needs this script or the package.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && apt-get download diceware >/dev/null)
dpkg-deb -x "$work"/diceware_*.deb "$work/x"
lists="$work/x/usr/lib/python3/dist-packages/diceware/wordlists"
out="$root/data/Words"
mkdir -p "$out"

# write_list NAME SOURCE-FILE HEADER-LINES...: the header lines, then one word per line (LF).
write_list() {
    local name=$1 source=$2
    shift 2
    {
        for line in "$@"; do printf '### %s\n' "$line"; done
        # Dice numbers, where the list has them, stand before a tab or blanks.
        sed -E -e 's/^[1-6]{5}[[:space:]]+//' -e 's/\r$//' "$source" | grep -v '^[[:space:]]*$'
    } >"$out/$name.wordlist"
}

write_list English "$lists/wordlist_en_eff.txt" \
    "EFF large word list (7776 words), by the Electronic Frontier Foundation, 2016." \
    "Licence: Creative Commons Attribution 3.0 United States (CC BY 3.0 US)." \
    "Source: eff.org, as shipped in Debian's diceware package."
write_list German "$lists/wordlist_de.txt" \
    "German diceware word list (7776 words), by Uli Fouquet, 2021." \
    "Licence: Creative Commons Attribution 3.0 (CC BY 3.0)." \
    "Source: Debian's diceware package."
write_list "Portuguese (Brazil)" "$lists/wordlist_pt-br.txt" \
    "Brazilian Portuguese diceware word list (7776 words), by drebs, 2019." \
    "Licence: Creative Commons Attribution 3.0 (CC BY 3.0)." \
    "Source: Debian's diceware package."
wc -l "$out"/*.wordlist

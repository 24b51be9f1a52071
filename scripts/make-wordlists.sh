#!/usr/bin/env bash
# Regenerates the shipped word lists in data/Words from their sources: the English,
# German and Brazilian Portuguese lists from Debian's diceware package, the French,
# Spanish, Italian and Catalan lists from a folder holding diceware/wordlists/ of the
# diceware project's repository (github.com/ulif/diceware, snapshot 9321fbf), which
# Debian 12's package predates.
# The results are committed, so building never needs this script or its sources.
#   make-wordlists.sh [--debian] [--upstream FOLDER]
# With no argument, the Debian package's lists only.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/data/Words"
from_debian=false
upstream=
while (($# > 0)); do
    case $1 in
    --debian) from_debian=true ;;
    --upstream)
        upstream=${2:?--upstream needs a folder}
        shift
        ;;
    *)
        echo "usage: $0 [--debian] [--upstream FOLDER]" >&2
        exit 2
        ;;
    esac
    shift
done
[[ -n $upstream ]] || from_debian=true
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
    echo "$out/$name.wordlist"
}

if $from_debian; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    (cd "$work" && apt-get download diceware >/dev/null)
    dpkg-deb -x "$work"/diceware_*.deb "$work/x"
    lists="$work/x/usr/lib/python3/dist-packages/diceware/wordlists"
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
fi

if [[ -n $upstream ]]; then
    source_line="Source: the diceware project, github.com/ulif/diceware, snapshot 9321fbf."
    write_list French "$upstream/wordlist_fr.txt" \
        "French diceware word list (7776 words), by Tango, 2024." \
        "Licence: Creative Commons CC0 1.0 Universal (CC0 1.0)." \
        "$source_line"
    write_list Spanish "$upstream/wordlist_es.txt" \
        "Spanish diceware word list (8192 words), by victordargallo, 2024." \
        "Licence: Creative Commons Attribution 4.0 International (CC BY 4.0)." \
        "$source_line"
    write_list Italian "$upstream/wordlist_it.txt" \
        "Italian diceware word list (8192 words), by victordargallo, 2024." \
        "Licence: Creative Commons Attribution 4.0 International (CC BY 4.0)." \
        "$source_line"
    write_list Catalan "$upstream/wordlist_ca.txt" \
        "Catalan diceware word list (8192 words), by victordargallo, 2024." \
        "Licence: Creative Commons Attribution 4.0 International (CC BY 4.0)." \
        "$source_line"
fi

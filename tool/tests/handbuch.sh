#!/usr/bin/env bash
# The manual page and the shell completions as a user meets them after
# `cmake --install`: `man wurfbuch` finds the page through MANPATH and it
# names every command; bash completes the commands, a command's options and
# the values of --format; zsh reads its completion file.
#
#   handbuch.sh BUILD_DIR WORK_DIR
#
# Parts whose program is missing (man, zsh) are skipped with the reason;
# exits 77 (skipped) when none could run.
set -euo pipefail
bau=$1
arbeit=$2
rm -rf "$arbeit"
mkdir -p "$arbeit"
cmake --install "$bau" --prefix "$arbeit/prefix" >/dev/null
prefix=$arbeit/prefix
fehler=0
gelaufen=0
falsch() {
  echo "FAIL: $*"
  fehler=1
}

for datei in share/man/man1/wurfbuch.1 share/bash-completion/completions/wurfbuch share/zsh/site-functions/_wurfbuch; do
  [ -s "$prefix/$datei" ] || falsch "not installed: $datei"
done
befehle=$("$prefix/bin/wurfbuch" --help | sed -n '/^Subcommands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }')

if command -v man >/dev/null; then
  gelaufen=1
  seite=$(MANPATH="$prefix/share/man" MANWIDTH=100 man -P cat wurfbuch 2>&1) || falsch "man wurfbuch: $seite"
  grep -q "^NAME" <<<"$seite" || falsch "man wurfbuch shows no page: $seite"
  for b in $befehle; do
    grep -q "wurfbuch $b\$" <<<"$seite" || falsch "the manual page has no section on $b"
  done
  grep -q -- "--warnings-as-errors" <<<"$seite" || falsch "the manual page lacks check's options"
  grep -q "3 a file could not be written" <<<"$seite" || falsch "the manual page lacks the exit statuses"
else
  echo "SKIPPED: man is not installed (apt-get install man-db)"
fi

# The words bash offers for a command line whose last word is being typed.
vervollstaendigt() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _wurfbuch; echo "${COMPREPLY[*]}"' \
    _ "$prefix/share/bash-completion/completions/wurfbuch" "$@"
}
gelaufen=1
[ "$(vervollstaendigt wurfbuch ch)" = "chart check" ] || falsch "bash completes 'ch' as: $(vervollstaendigt wurfbuch ch)"
[ "$(vervollstaendigt wurfbuch check --warn)" = "--warnings-as-errors" ] ||
  falsch "bash completes 'check --warn' as: $(vervollstaendigt wurfbuch check --warn)"
[ "$(vervollstaendigt wurfbuch table b.wub --format '')" = "text csv json" ] ||
  falsch "bash completes table's --format as: $(vervollstaendigt wurfbuch table b.wub --format '')"
[ -z "$(vervollstaendigt wurfbuch firing b.wub --range '')" ] || falsch "bash offers files for a number"
for b in $befehle; do
  [ -n "$(vervollstaendigt wurfbuch "$b" --h)" ] || falsch "bash completes no option of $b"
done

if command -v zsh >/dev/null; then
  zsh -n "$prefix/share/zsh/site-functions/_wurfbuch" || falsch "zsh cannot read its completion file"
else
  echo "SKIPPED: zsh is not installed; its completion file is not read"
fi

[ "$gelaufen" = 1 ] || exit 77
exit $fehler

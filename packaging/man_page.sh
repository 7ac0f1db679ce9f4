#!/usr/bin/env bash
# Writes the manual page of rimsetter-cli, made by help2man from the program itself so
# that it follows the commands as they grow: the description and options of --help,
# every command's --help, the exit status once (the paragraphs that --help and unpack
# --help print), and the examples of rimsetter-cli.h2m.
# usage: man_page.sh SOURCE_DIR PROGRAM WORK_DIR OUT_FILE
set -euo pipefail
source_dir=$1 program=$2 work=$3 out=$4
mkdir -p "$work"

# Paragraphs of a help text, as troff lines; the exit status paragraphs are kept out
# of the description and the commands, and the paths paragraph that every command
# without a footer of its own repeats is kept to the description.
keep() { awk -v RS= -v ORS='\n\n' -v re="$1" '$0 ~ re'; }
drop() { awk -v RS= -v ORS='\n\n' -v re="$1" '$0 !~ re'; }
troff() { sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^[.']/\\\\\\&&/"; }
cat >"$work/help" <<EOF2
#!/bin/sh
"$program" "\$@" | awk -v RS= -v ORS='\n\n' '!/^Exit status/'
EOF2
chmod +x "$work/help"

{
  cat "$source_dir/packaging/deb/rimsetter-cli.h2m"
  echo "[EXIT STATUS]"
  "$program" --help | keep '^Exit status' | troff | sed '$d'
  echo ".PP"
  "$program" unpack --help | keep '^Exit status' | troff | sed '$d'
  echo "[COMMANDS]"
  "$program" --help | sed -n '/^Subcommands:/,/^$/{/^  [a-z]/p}' | awk '{print $1}' |
    while read -r command; do
      echo ".SS $command"
      echo ".nf"
      "$program" "$command" --help | drop '^(Exit status|A path that begins)' | troff | sed '$d'
      echo ".fi"
    done
} >"$work/rimsetter-cli.h2m"
help2man --no-info --section=1 --include="$work/rimsetter-cli.h2m" \
  --name="show, install, list, export and edit car configuration mods for Need for Speed: Underground 2" \
  --output="$work/rimsetter-cli.1" "$work/help"
gzip -9n <"$work/rimsetter-cli.1" >"$out"

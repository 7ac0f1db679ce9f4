# Sourced by the entry-point scripts, before they read their arguments: --help (or -h)
# prints the comment block at the top of the script, which ends with its usage, and any
# other argument that begins with '-' is refused with status 2.
# usage: script_options SCRIPT_PATH "$@"
script_options() {
  local script=$1 arg
  shift
  for arg in "$@"; do
    case $arg in
      -h | --help)
        sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$script"
        exit 0
        ;;
      -*)
        echo "${script##*/}: unknown option: $arg (see --help)" >&2
        exit 2
        ;;
    esac
  done
}

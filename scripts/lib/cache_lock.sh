# Sourced by the scripts that fill a cache folder once per machine. Runs share the cache;
# preparing it takes it alone, and is done by the first run that finds it not ready.
# A preparation that was cut short leaves only a work folder behind, which the next
# preparation removes.
# usage: prepare_cache_once CACHE_FOLDER READY_COMMAND PREPARE_COMMAND
prepare_cache_once() {
  local cache=$1 ready=$2 prepare=$3
  mkdir -p "$cache"
  exec 9>"$cache/.lock"
  flock -s 9
  if ! "$ready"; then
    flock 9
    if ! "$ready"; then "$prepare"; fi
    flock -s 9
  fi
}

#!/usr/bin/env bash
# Generates the Japanese and Russian UTF-8 locales, once: Wine takes its ANSI code page
# from the Unix locale, so the tests run the Windows programs on code pages 932 and
# 1251 with them. Idempotent: does nothing when both are there.
set -euo pipefail

wanted=(ja_JP.UTF-8 ru_RU.UTF-8)
have=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
missing=()
for name in "${wanted[@]}"; do
  short=$(tr '[:upper:]' '[:lower:]' <<<"${name/UTF-8/utf8}")
  grep -qxF "$short" <<<"$have" || missing+=("$name")
done
((${#missing[@]})) || exit 0
for name in "${missing[@]}"; do
  sed -i "s/^# *${name//./\\.} /${name} /" /etc/locale.gen
done
locale-gen >/dev/null

#!/usr/bin/env bash
# The installed manual page: a page of section 1 for this version, which groff renders
# without a warning.
# usage: manual_page_test.sh MENU.1 MENU
set -euo pipefail
page=$1
source "$(dirname "$0")/../lib.sh"
read -r version < "$source_dir/VERSION"

check "its title line: MENU, section 1, menu $version" \
  grep -qE "^\.TH MENU 1 [0-9]{4}-[0-9]{2}-[0-9]{2} \"menu $version\" \"User Commands\"$" "$page"
groff -man -Tutf8 -ww -z "$page" > "$work/groff.log" 2>&1
check "groff renders it without a warning" [ ! -s "$work/groff.log" ]
summary "manual page"

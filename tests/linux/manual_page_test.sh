#!/usr/bin/env bash
# The installed manual page: a page of section 1 for this version, which groff renders
# without a warning.
# usage: manual_page_test.sh MENU.1 VERSION
set -euo pipefail
page=$1 version=$2
source "$(dirname "$0")/../check.sh"

check "its title line: MENU, section 1, menu $version" \
  grep -qE "^\.TH MENU 1 [0-9]{4}-[0-9]{2}-[0-9]{2} \"menu $version\" \"User Commands\"$" "$page"
check "groff renders it without a warning" \
  bash -c '[ -z "$(groff -man -Tutf8 -ww -z "$0" 2>&1)" ]' "$page"
summary "manual page"

#!/usr/bin/env bash
# The manual page's date, in copies of the tree, each configured in a folder of its own:
# a source release keeps its own commit's day (dist/commit, which git archive fills in)
# in a git repository that a packager makes around it with a later commit; a checkout,
# whose dist/commit holds no commit, takes its commit's day.
# usage: page_date_test.sh
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
needs cmake git
day() { TZ=UTC date -d "@$1" +%F; }
# The release's commit at noon twenty days ago, the git repository's three days later.
released=$(($(date +%s) / 86400 * 86400 - 20 * 86400 + 12 * 3600))
committed=$((released + 3 * 86400))

# page_date TREE DIST_COMMIT DAY: a copy of the tree with DIST_COMMIT in dist/commit, in
# a new git repository whose one commit is at $committed, gives a page dated DAY.
page_date() {
  local tree=$work/$1 line
  mkdir "$tree"
  copy_tree "$tree"
  printf '%s\n' "$2" > "$tree/dist/commit"
  git init -q "$tree"
  GIT_COMMITTER_DATE="@$committed +0000" commit_all "$tree" "A packager's commit"
  run cmake -S "$tree" -B "$tree/build" -DBUILD_TESTING=OFF > "$tree.log"
  must "$1: configures" status_0 "$tree.log" || return 0
  line=$(head -n 1 "$tree/build/menu.1")
  check "$1: the page is dated $3 (its title line: $line)" \
    [ "$(cut -d ' ' -f 4 <<< "$line")" = "$3" ]
}
cases page_date << EOF
# THE TREE                      | ITS DIST/COMMIT                                   | THE PAGE'S DAY
source-release-in-git           | $released 0123456789abcdef0123456789abcdef01234567 | $(day "$released")
checkout                        | \$Format:%ct %H\$                                   | $(day "$committed")
EOF
summary "page date"

# shellcheck shell=bash
# shellcheck disable=SC2034 # the variables are for the scripts that source this file
# Which commit a release is made of, whether the tree is a clone or an unpacked source
# release; sourced from bash. Sets
#   in_git          true in a clone, a git work tree's top whose dist/commit holds no
#                   commit; false in an unpacked source release, even one that a
#                   packager has made a git repository of
#   commit_time     the release's commit: its committer's time, in seconds since 1970,
#   commit_id       and its id. A clone asks git; a source release carries both in
#                   dist/commit, which git archive fills in (export-subst)
#   release_listed  true in a source release that carries the list of its files, below
#                   the commit in dist/commit, where script/dist writes it; false in a
#                   clone, or in a tree that git archive alone made
# and defines
#   release_files   prints the release's files, one path a line, sorted: the commit's,
#                   or in a source release those of its list, or, without one, the
#                   tree's
#   tree_files      prints the tree's files the same way, build/ and .git aside
# Paths are physical, as git gives them, so a tree reached through a symbolic link is
# the same tree.
release_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
tree_files() {
  (cd "$release_root" && find . -path ./build -prune -o -path ./.git -prune -o -type f -print |
    sed 's|^\./||' | LC_ALL=C sort)
}
# A source release carries its commit in dist/commit, and is one even where a packager
# has made a git repository of it; a clone's dist/commit holds git archive's
# placeholders, and git gives its commit.
release_listed=false
{
  read -r commit_time commit_id
  mapfile -t release_list
} < "$release_root/dist/commit"
if [[ $commit_time =~ ^[0-9]+$ && $commit_id =~ ^[0-9a-f]{40}$ ]]; then
  in_git=false
  if [ "${#release_list[@]}" -gt 0 ]; then
    release_listed=true
    release_files() { printf '%s\n' "${release_list[@]}"; }
  else
    release_files() { tree_files; }
  fi
elif command -v git > /dev/null 2>&1 &&
  [ "$(git -C "$release_root" rev-parse --show-toplevel 2> /dev/null)" = "$release_root" ]; then
  in_git=true
  commit_time=$(git -C "$release_root" log -1 --format=%ct)
  commit_id=$(git -C "$release_root" rev-parse HEAD)
  release_files() { git -C "$release_root" ls-tree -r --name-only HEAD | LC_ALL=C sort; }
else
  echo "release.sh: $release_root is neither a git work tree nor a source release" \
    "(dist/commit holds no commit)" >&2
  return 1
fi

#!/usr/bin/env bash
# A linker for other_builds_test.sh, which clang++ runs through --ld-path: it takes none
# of GNU ld's options --gc-sections and --as-needed, as other systems' linkers do not,
# and hands anything else to ld. With REFUSING_LD_LOG set, it writes there a line a call:
# "refused OPTION", or "ld" and the arguments it passed on.
set -euo pipefail
log=${REFUSING_LD_LOG:-/dev/null}
for argument in "$@"; do
  case $argument in
    --gc-sections | --as-needed)
      echo "refused $argument" >> "$log"
      echo "refusing_ld.sh: unknown option $argument" >&2
      exit 1
      ;;
  esac
done
echo "ld $*" >> "$log"
exec ld "$@"

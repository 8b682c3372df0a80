#!/usr/bin/env bash
# Sets up Quillet on Debian 12 if needed, builds it and starts it with the given arguments.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh" "$here/build"
exec "$here/build/src/quillet" "$@"

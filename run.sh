#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor with the given files.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

vaxlor_install_packages
build_dir="${VAXLOR_BUILD_DIR:-build}"
vaxlor_build "$build_dir"

editor="$build_dir/editor/vaxlor"
if [ ! -x "$editor" ]; then
    echo "vaxlor: the editor is not built yet; only the library and its tests exist so far." >&2
    exit 1
fi
exec "$editor" "$@"

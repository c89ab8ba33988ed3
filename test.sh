#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

vaxlor_install_packages
build_dir="${VAXLOR_BUILD_DIR:-build}"
vaxlor_build "$build_dir"

ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"

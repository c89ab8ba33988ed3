# Shared by run.sh and test.sh: install what is missing, then configure and
# build into build/ (or $VAXLOR_BUILD_DIR).

VAXLOR_PACKAGES=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-webengine-dev qt6-multimedia-dev
    qt6-tools-dev qt6-l10n-tools
    libboost-serialization-dev libboost-graph-dev liblpsolve55-dev libxerces-c-dev
    libpoppler-qt6-dev zlib1g-dev graphviz libxml2-utils xvfb xauth imagemagick
)

vaxlor_install_packages() {
    local missing=()
    local package
    for package in "${VAXLOR_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root (or sudo) to install: ${missing[*]}" >&2; return 1; }
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
}

vaxlor_build() {
    local build_dir="$1"; shift
    cmake -S . -B "$build_dir" -G Ninja "$@"
    cmake --build "$build_dir" --parallel "$(nproc)"
}

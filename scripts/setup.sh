# Shared by ./run, ./test, ./bench and .ci/run; sourced with the project as the current folder.

# Installs what packages.txt lists and this machine lacks.
install_packages() {
    local package missing=() sudo=()
    for package in $(sed 's/#.*//' packages.txt); do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    [ "$(id -u)" = 0 ] || sudo=(sudo)
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...] sets the machine up and builds; $build is then the build folder.
build() {
    local preset=$1
    shift
    build=build-$preset
    [ "$preset" != default ] || build=build
    install_packages
    [ -f "$build/build.ninja" ] || cmake --preset "$preset"
    ninja -C "$build" "$@"
}

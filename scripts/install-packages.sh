# Sourced by the scripts that need Debian packages:
#   install_missing PACKAGE...
# installs those of the packages that are not installed yet (with sudo when
# not root), saying which on standard error; does nothing when all are there.
# Waits for another apt run to finish instead of failing on its lock.
install_missing() {
    missing=""
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
            missing="$missing $package"
        fi
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    echo "Installing:$missing" >&2
    $sudo apt-get -o DPkg::Lock::Timeout=1800 update -qq >&2
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=1800 \
        install -y -qq --no-install-recommends $missing >&2
}

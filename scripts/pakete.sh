# Sourced by the scripts that set up a machine (bash):
#
#   pakete_installieren WER PAKET...
#
# installs the Debian packages named where they are missing, and nothing
# when all are there. It first checks that it can install (root, or sudo
# without a password); when it cannot, it says what to run and ends the
# calling script. WER names that script in its messages.
pakete_installieren() {
    local wer=$1
    shift
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "$wer: cannot check packages on a system without dpkg; the build needs: $*" >&2
        return 0
    fi
    local fehlend=() paket
    for paket in "$@"; do
        dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$paket")
    done
    ((${#fehlend[@]})) || return 0

    local als=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            als=(sudo)
        else
            {
                echo "$wer: these Debian packages are missing: ${fehlend[*]}"
                echo "Installing them needs root. Run"
                echo "  sudo apt-get update && sudo apt-get install -y ${fehlend[*]}"
                echo "(as root, the same without sudo), then run $wer again."
            } >&2
            exit 1
        fi
    fi
    echo "== installing ${fehlend[*]}"
    "${als[@]}" apt-get update -qq
    "${als[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${fehlend[@]}" >/dev/null
}

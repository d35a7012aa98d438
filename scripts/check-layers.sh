#!/bin/sh
# Checks the layering of the source folders: every folder includes only
# itself and the folders below it, and the Qt-free folders include no Qt
# header. Prints each include that breaks a rule and fails if there is one.
#   scripts/check-layers.sh
set -eu
cd "$(dirname "$0")/.."

# folder: the folders its files may include (besides the standard library,
# system headers and, for the Qt folders, Qt).
allowed() {
    case $1 in
        res) echo "res" ;;
        model) echo "model res" ;;
        protocol) echo "protocol model res" ;;
        flow) echo "flow protocol model res" ;;
        report/core) echo "report/core protocol model res" ;;
        sim) echo "sim protocol model res" ;;
        cli) echo "cli flow report/core protocol model res" ;;
        widgets) echo "widgets flow protocol model res" ;;
        editor) echo "editor widgets flow protocol model res" ;;
        report) echo "report report/core widgets flow protocol model res" ;;
        app) echo "app editor report report/core widgets flow protocol model res" ;;
    esac
}
qt_free="res model protocol flow report/core sim cli"

failures=0
for folder in res model protocol flow report/core sim cli widgets editor report app; do
    for file in "$folder"/*.h "$folder"/*.cpp "$folder"/*.inc; do
        [ -f "$file" ] || continue
        includes=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
        for included in $includes; do
            target=${included%/*}
            [ "$target" = "$included" ] && continue  # a file of the same folder
            ok=0
            for permitted in $(allowed "$folder"); do
                [ "$target" = "$permitted" ] && ok=1
            done
            if [ "$ok" = 0 ]; then
                echo "$file includes $included: $folder may include only $(allowed "$folder")"
                failures=$((failures + 1))
            fi
        done
        case " $qt_free " in
            *" $folder "*)
                if grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file"; then
                    echo "$file includes a Qt header: $folder is Qt-free"
                    failures=$((failures + 1))
                fi
                ;;
        esac
    done
done
if [ "$failures" -gt 0 ]; then
    echo "$failures include(s) break the layering" >&2
    exit 1
fi
echo "layering: every folder includes only the folders below it"

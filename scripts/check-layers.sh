#!/bin/sh
# Checks the layering of the source folders: every folder includes only
# itself and the folders below it, and the Qt-free folders include no Qt
# header. Prints each include that breaks a rule and fails if there is one.
#   scripts/check-layers.sh
set -eu
cd "$(dirname "$0")/.."

# folder: the folders its files may include (besides the standard library,
# system headers and, for the Qt folders, Qt), as the kvr_layer() calls of
# the CMakeLists.txt files give each layer's include path. The build itself
# refuses an include outside that path; this check also covers code that this
# machine does not compile (such as the Windows branches).
layer_calls=$(grep -h '^[[:space:]]*kvr_layer(' */CMakeLists.txt */*/CMakeLists.txt |
    sed 's/^[[:space:]]*kvr_layer(\([^)]*\)).*/\1/')
allowed() {
    echo "$layer_calls" | awk -v folder="$1" '$2 == folder { $1 = ""; print }'
}
qt_free="res model protocol flow report/core sim cli"

failures=0
folders=$(echo "$layer_calls" | awk '{ print $2 }')
for folder in $folders; do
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
                echo "$file includes $included: $folder may include only$(allowed "$folder")"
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

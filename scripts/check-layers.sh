#!/bin/sh
# Checks the layering of the source folders: every folder includes only
# itself and the folders below it, and the Qt-free folders include no Qt
# header. Prints each include that breaks a rule and fails if there is one.
#   scripts/check-layers.sh [SOURCE_ROOT]
# SOURCE_ROOT is the checkout by default (tests/layers checks this script on
# trees of its own).
set -eu
cd "${1:-$(dirname "$0")/..}"

# folder: the folders its files may include (besides the standard library,
# system headers and, for the Qt folders, Qt), as the kvr_layer() calls of
# the CMakeLists.txt files state them. Every target includes from the source
# root, so the compiler would accept an include of any folder: this check is
# what keeps the direction. It reads every file, also the code that this
# machine does not compile (such as the Windows branches).
layer_calls=$(cat */CMakeLists.txt */*/CMakeLists.txt 2>/dev/null |
    sed -n 's/^[[:space:]]*kvr_layer(\([^)]*\)).*/\1/p')
if [ -z "$layer_calls" ]; then
    echo "no kvr_layer() call found in $(pwd)" >&2
    exit 1
fi
folders=$(echo "$layer_calls" | awk '{ print $2 }')
allowed() {
    echo "$layer_calls" | awk -v folder="$1" '$2 == folder { $1 = ""; print }'
}
# The folder a file belongs to: the longest declared folder its path starts
# with (report/core/receiver.h belongs to report/core, not report).
owner() {
    echo "$folders" | awk -v file="$1" '
        index(file, $1 "/") == 1 && length($1) > length(best) { best = $1 }
        END { print best }'
}
qt_free="res model protocol flow report/core sim cli"

failures=0
files=$(for folder in $folders; do
            find "$folder" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \)
        done | sort -u)
for file in $files; do
    folder=$(owner "$file")
    permitted_folders=$(allowed "$folder")
    # "folder/file.h", and <folder/file.h> where folder is one of this tree's
    # top folders (the source root is on the include path for both forms).
    includes=$(sed -n \
        -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' \
        -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/<\1/p' "$file")
    for included in $includes; do
        case "$included" in
            "<"*)
                included=${included#<}
                top=${included%%/*}
                [ "$top" = "$included" ] && continue  # <vector>, <QDialog>
                [ -d "$top" ] || continue             # <QtCore/QTimer>, <CLI/CLI.hpp>
                ;;
        esac
        target=${included%/*}
        [ "$target" = "$included" ] && continue  # a file of the same folder
        ok=0
        for permitted in $permitted_folders; do
            [ "$target" = "$permitted" ] && ok=1
        done
        if [ "$ok" = 0 ]; then
            echo "$file includes $included: $folder may include only $permitted_folders"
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
if [ "$failures" -gt 0 ]; then
    echo "$failures include(s) break the layering" >&2
    exit 1
fi
echo "layering: every folder includes only the folders below it"

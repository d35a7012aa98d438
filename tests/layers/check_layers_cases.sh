#!/bin/sh
# The layering check against small trees of its own: each case puts one file
# with one include into a tree of empty layers and says whether the check must
# pass or fail. The compiler accepts all of these includes (every target
# includes from the source root), so the check is the only guard.
#   tests/layers/check_layers_cases.sh
set -eu
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The layers of the fake tree, written as the real CMakeLists.txt files do.
make_tree() {
    rm -rf "$work/tree"
    for call in "kvr_res res" "kvr_model model res" "kvr_flow flow model res" \
                "kvr_widgets widgets flow model res" "kvr_editor editor widgets flow model res" \
                "kvr_report_core report/core model res" \
                "kvr_report report report/core widgets flow model res" \
                "kvr_app app editor report report/core widgets flow model res"; do
        folder=$(echo "$call" | awk '{ print $2 }')
        mkdir -p "$work/tree/$folder"
        echo "kvr_layer($call)" >"$work/tree/$folder/CMakeLists.txt"
    done
}

failures=0
# expected | file | its include line
while IFS='|' read -r expected file line; do
    [ -n "$expected" ] || continue
    make_tree
    mkdir -p "$(dirname "$work/tree/$file")"
    printf '%s\nint x;\n' "$line" >"$work/tree/$file"
    if "$check" "$work/tree" >"$work/out" 2>&1; then got=pass; else got=fail; fi
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $file with '$line': the check gave $got, expected $expected"
        sed 's/^/    /' "$work/out"
        failures=$((failures + 1))
    fi
done <<'CASES'
pass|flow/read.cpp|#include "model/record.h"
pass|flow/read.cpp|#include "flow/read.h"
pass|flow/read.cpp|#include "read.h"
pass|flow/read.cpp|#include <vector>
pass|flow/read.cpp|#include <nlohmann/json.hpp>
pass|report/window.cpp|#include "report/core/table.h"
pass|app/main_window.cpp|#include <QDialog>
pass|app/main_window.cpp|#include <QtWidgets/QDialog>
fail|flow/read.cpp|#include "widgets/message_box.h"
fail|flow/read.h|#  include   "app/main_window.h"
fail|model/record.cpp|#include "flow/read.h"
fail|editor/sheet.cpp|#include "report/window.h"
fail|report/window.cpp|#include "editor/sheet.h"
fail|flow/read.cpp|#include <widgets/message_box.h>
fail|flow/read.cpp|#include "../widgets/message_box.h"
fail|flow/read.cpp|#include "flow/../widgets/message_box.h"
fail|flow/platform/read_windows.cpp|#include "widgets/message_box.h"
fail|report/core/table.cpp|#include "report/window.h"
fail|report/core/table.cpp|#include "widgets/text.h"
fail|model/record.cpp|#include <QString>
fail|report/core/table.cpp|#include <QObject>
CASES

if [ "$failures" -gt 0 ]; then
    echo "$failures case(s) of the layering check went wrong" >&2
    exit 1
fi
echo "layering check: every case gave what it should"

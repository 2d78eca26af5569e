#!/bin/bash
# Checks the layering of the source folders by their includes:
#   data/ and exchange/ include no widget header;
#   data/ is below exchange/, editor/ and preview/, and they are all below mainwindow/:
#   a folder includes only its own headers and those of the folders below it;
#   inside mainwindow/, units/ includes no widget header and nothing of dialogs/, printing/
#   or the window, and dialogs/ and printing/ never include the window.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# The folders each may include besides its own.
declare -A below=(
    [data]=""
    [exchange]="data"
    [editor]="data"
    [preview]="data"
    [mainwindow]="data exchange editor preview images"
)
headless="data exchange"
# Widget headers: the widget, printing and form-loading modules, and generated forms.
widgetModules='QtWidgets|QtPrintSupport|QtUiTools|QtUiPlugin'
qtWidgets=$(find /usr/include -maxdepth 4 -type d -path '*qt6/QtWidgets' 2>/dev/null | head -n1)

failed=0
fail() { echo "$1" >&2; failed=1; }

for folder in "${!below[@]}"; do
    [[ -d $folder ]] || continue
    while IFS=: read -r file line text; do
        header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$text")
        if [[ " $headless " == *" $folder "* ]]; then
            if [[ $header =~ ^($widgetModules)/ || $header =~ ^ui_.*\.h$ ]] ||
               { [[ -n $qtWidgets && $header =~ ^Q[A-Za-z0-9]*$ ]] && [[ -e $qtWidgets/$header ]]; }; then
                fail "$file:$line: $folder/ includes the widget header $header"
            fi
        fi
        project=${header%%/*}
        if [[ $header == */* && -v below[$project] && $project != "$folder" &&
              " ${below[$folder]} " != *" $project "* ]]; then
            fail "$file:$line: $folder/ includes $header from $project/, which is not below it"
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' "$folder" --include='*.h' --include='*.cpp' || true)
done
# The rooms of mainwindow/: what each may not include (a leading path or a file name).
declare -A roomRefuses=(
    [mainwindow/units]="mainwindow/dialogs/ mainwindow/printing/ dialogs/ printing/ trwindow.h"
    [mainwindow/dialogs]="trwindow.h"
    [mainwindow/printing]="trwindow.h"
)
for room in "${!roomRefuses[@]}"; do
    [[ -d $room ]] || continue
    while IFS=: read -r file line text; do
        header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$text")
        for refused in ${roomRefuses[$room]}; do
            if [[ $refused == */ && ( $header == "$refused"* || $header == */"$refused"* ) ]] ||
               [[ $refused != */ && ${header##*/} == "$refused" ]]; then
                fail "$file:$line: $room/ includes $header"
                break
            fi
        done
        if [[ $room == mainwindow/units ]] &&
           { [[ $header =~ ^($widgetModules)/ || $header =~ ^ui_.*\.h$ ]] ||
             { [[ -n $qtWidgets && $header =~ ^Q[A-Za-z0-9]*$ ]] && [[ -e $qtWidgets/$header ]]; }; }; then
            fail "$file:$line: $room/ includes the widget header $header"
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' "$room" --include='*.h' --include='*.cpp' || true)
done

(( failed == 0 )) && echo "layers: in order"
exit "$failed"

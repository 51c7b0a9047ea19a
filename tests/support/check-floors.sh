#!/usr/bin/env bash
# The floors of the house: given the build's folders lowest first, fails when a source of a folder
# includes a header of a folder that stands after it, and names each such include.
set -u
folders=("$@")
status=0
for ((i = 0; i + 1 < ${#folders[@]}; i++)); do
  higher=$(IFS='|'; echo "${folders[*]:i+1}")
  found=$(grep -rnE --include='*.h' --include='*.cpp' "#include \"(${higher})/" "${folders[i]}")
  if [ -n "$found" ]; then
    echo "${folders[i]} includes what stands above it:"
    echo "$found"
    status=1
  fi
done
exit $status

#!/usr/bin/env bash
# Installs every Debian package listed in packages.txt that is not installed yet.
# Runs apt-get directly as root, through sudo otherwise; says what to install when neither works.
# Packages marked "optional" after their name serve tests that are skipped without them: they are
# installed too, but a failure to install them is only reported.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/packages.txt" | awk '$2 != "optional" {print $1}')
mapfile -t optional < <(grep -v -E '^\s*(#|$)' "$here/packages.txt" | awk '$2 == "optional" {print $1}')

# Names that installed packages provide count as installed (for example npm, which a nodejs
# package from another archive provides and conflicts with).
provided=" $(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null | awk '$1 == "ii" { $1 = ""; print }' |
  tr ',' '\n' | sed -E 's/\(.*\)//; s/^ +| +$//g' | tr '\n' ' ') "
not_installed() {
  local pkg status
  for pkg in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" || "$provided" == *" $pkg "* ]] || echo "$pkg"
  done
}
mapfile -t missing < <(not_installed "${wanted[@]}")
mapfile -t missing_optional < <(not_installed "${optional[@]}")
[[ ${#missing[@]} -eq 0 && ${#missing_optional[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]} ${missing_optional[*]}" >&2
if [[ $(id -u) -eq 0 ]]; then
  runner=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  runner=(sudo)
elif command -v sudo >/dev/null 2>&1 && [[ -t 0 ]]; then
  runner=(sudo)
else
  echo "setup: cannot install packages (not root and no usable sudo)." >&2
  echo "setup: please install them yourself: apt-get install ${missing[*]} ${missing_optional[*]}" >&2
  [[ ${#missing[@]} -eq 0 ]] || exit 1
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
"${runner[@]}" apt-get update
if [[ ${#missing[@]} -gt 0 ]]; then
  "${runner[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
if [[ ${#missing_optional[@]} -gt 0 ]]; then
  "${runner[@]}" apt-get install -y --no-install-recommends "${missing_optional[@]}" ||
    echo "setup: could not install ${missing_optional[*]}; the tests that need them are skipped" >&2
fi

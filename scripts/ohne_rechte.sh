#!/usr/bin/env bash
# Runs the write-protection tests as an unprivileged user: root may write any file, so as root these
# tests skip. Usage: ohne_rechte.sh <test build folder>. Fails when one of them skips or fails.
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
NUTZER=kptest

# Test binary and the write-protection cases in it.
TESTS=(
  "test_platform_ado:ConnectionOpen.WriteProtectedFileIsRefusedForWriting:CrashedSave.WithoutTheRightToWriteTheUserIsToldWhy:WalFile.WriteProtectedIsRefusedWithReasonAndWithoutSideFiles"
  "test_projektdatenbank:Vorlage.AWriteProtectedFileIsTestedLikeAnyOther"
  "test_anwendung:Oeffnen.AWriteProtectedCurrentFileOpensToReadAndSaysSo"
  "test_platform_profile:Profile.AWritableFileInAFolderWithoutWriteRightsIsWrittenInPlace:Profile.InAFolderWithoutWriteRightsNoStepLeavesAMixedFile"
)

if [ "$(id -u)" -eq 0 ]; then
  if ! id "$NUTZER" >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin "$NUTZER"
  fi
  ALS=(runuser -u "$NUTZER" --)
else
  ALS=()
fi

# Its own temporary folder, and every folder up to the build readable for it.
TMP_NUTZER="$(mktemp -d)"
trap 'rm -rf "$TMP_NUTZER"' EXIT
if [ "$(id -u)" -eq 0 ]; then
  chown "$NUTZER" "$TMP_NUTZER"
  if ! runuser -u "$NUTZER" -- test -r "$BUILD/program"; then
    d="$BUILD"
    while [ "$d" != "/" ]; do
      chmod o+x "$d"
      d="$(dirname "$d")"
    done
    chmod -R o+rX "$BUILD/tests" "$BUILD/program"
  fi
fi

for eintrag in "${TESTS[@]}"; do
  binary="${eintrag%%:*}"
  filter="${eintrag#*:}"
  echo "ohne_rechte: $binary ($filter)"
  ausgabe="$(cd "$TMP_NUTZER" && "${ALS[@]}" env HOME="$TMP_NUTZER" TMPDIR="$TMP_NUTZER" \
    XDG_RUNTIME_DIR="$TMP_NUTZER" "$BUILD/tests/$binary" --gtest_filter="$filter" 2>&1)" || {
    echo "$ausgabe"
    exit 1
  }
  if grep -q "SKIPPED" <<<"$ausgabe"; then
    echo "$ausgabe"
    echo "ohne_rechte: a write-protection test skipped even without root rights" >&2
    exit 1
  fi
  grep -E "PASSED|tests ran" <<<"$ausgabe"
done

#!/usr/bin/env bash
# Lists the symbols a component library exports and fails on each one that no export mark names.
#
#   check_exports.sh <library file> <mark prefix> <component folder> <interfaces folder>
#
# Allowed: members, type information and virtual tables of classes marked <prefix>_EXPORT or
# <prefix>_TEST_EXPORT in the component's headers (or KP_INTERFACE in the interfaces), functions and
# variables declared with those marks, and the standard library's template instances the compiler emits
# with default visibility: the standard library's and Qt's template instances and inline members (Qt's
# classes are exported, so their out-of-class inline members keep default visibility), type information of
# plain function types, the address sanitizer's indicators. Everything else is a leak: a missing visibility
# setting or a stray attribute.
set -euo pipefail
lib=$1 prefix=$2 dir=$3 ifaces=$4
marks="${prefix}_EXPORT|${prefix}_TEST_EXPORT"

# Names carrying a mark: classes after the mark, functions and variables by the name before "(", ";", "=" or "[".
names=$(
  {
    grep -rhoE "^\s*(class|struct) +(${marks}) +[A-Za-z_][A-Za-z0-9_]*" --include='*.h' "$dir" | awk '{print $3}'
    grep -rhoE "^\s*(class|struct) +KP_INTERFACE +[A-Za-z_][A-Za-z0-9_]*" --include='*.h' "$ifaces" | awk '{print $3}'
    grep -rhE "(^|[^A-Za-z0-9_])(${marks}) " --include='*.h' "$dir" | grep -vE "^\s*(class|struct) |^\s*//|#define" |
      sed -E 's/^[^(;=[]*[^A-Za-z0-9_]([A-Za-z_][A-Za-z0-9_]*)\s*[(;=[].*$/\1/'
  } | sort -u | paste -sd'|'
)
if [[ -z "$names" ]]; then
  echo "check_exports: no export marks ${prefix}_* under $dir" >&2
  exit 1
fi

prefixes='(typeinfo name for |typeinfo for |vtable for |VTT for |construction vtable for |guard variable for |non-virtual thunk to |virtual thunk to )*'
allowed="^${prefixes}(const |void |bool |int |unsigned |long |double |float |char )*([A-Za-z_][A-Za-z0-9_]*::)*(${names})(::|[(]|<| |[[]|$)"
standard="^${prefixes}(std::|__gnu_cxx::|__cxxabiv1::|Q[A-Z][A-Za-z0-9_]*(<.*>)?(::|$)|QtPrivate::|Qt::|(void|bool|int|short|long|unsigned|double|float|char)[ (*])"
linker='^(_init|_fini|_edata|_end|__bss_start|__odr_asan[._].*)$'

exported=$(nm -D --defined-only -C "$lib" | cut -d' ' -f3-)
leaks=$(grep -vE "$allowed" <<<"$exported" | grep -vE "$standard" | grep -vE "$linker" || true)
total=$(grep -c . <<<"$exported" || true)
echo "$(basename "$lib"): $total exported symbols"
if [[ -n "$leaks" ]]; then
  echo "exported without an export mark (${prefix}_EXPORT, ${prefix}_TEST_EXPORT, KP_INTERFACE):" >&2
  echo "$leaks" >&2
  exit 1
fi

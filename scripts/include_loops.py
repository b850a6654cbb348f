#!/usr/bin/env python3
"""Finds include loops between the files of the plan editor's window folders, and between the folders.

Each .h/.cpp file is a node, "A includes B" an edge (quoted includes only, paths from the repository root;
a source and its own header count as one unit, so that a.cpp -> b.h and b.cpp -> a.h is a loop too). Prints
every loop it finds, then the folder graph; exits 1 when there is a loop. Tests folders are left out.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ["SpgFall/editor", "SpgFall/anwendung", "SpgFall/dialoge", "SpgFall/ansichten", "SpgFall/druck"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def unit(path):
    return os.path.splitext(path)[0]


def files():
    for folder in FOLDERS:
        for name in sorted(os.listdir(os.path.join(ROOT, folder))):
            if name.endswith((".h", ".cpp")):
                yield f"{folder}/{name}"


def graph():
    edges = {}
    for f in files():
        with open(os.path.join(ROOT, f), encoding="utf-8") as fh:
            for line in fh:
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                if os.path.dirname(target) in FOLDERS and unit(target) != unit(f):
                    edges.setdefault(unit(f), set()).add(unit(target))
    return edges


def cycles(edges):
    """Strongly connected components with more than one node (Tarjan)."""
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in sorted(set(edges) | {w for ws in edges.values() for w in ws}):
        if v not in index:
            visit(v)
    return out


def main():
    edges = graph()
    file_loops = cycles(edges)
    folder_edges = {}
    for a, bs in edges.items():
        for b in bs:
            fa, fb = os.path.dirname(a), os.path.dirname(b)
            if fa != fb:
                folder_edges.setdefault(fa, set()).add(fb)
    folder_loops = cycles(folder_edges)
    for loop in file_loops:
        print("file loop:", " <-> ".join(loop))
    for loop in folder_loops:
        print("folder loop:", " <-> ".join(loop))
        for a in loop:
            for b in sorted(folder_edges.get(a, ())):
                if b in loop:
                    why = sorted(f"{x} -> {y}" for x, ys in edges.items() for y in ys
                                 if os.path.dirname(x) == a and os.path.dirname(y) == b)
                    print(f"  {a} -> {b}: " + "; ".join(why))
    print("folder graph:")
    for a in sorted(folder_edges):
        print(f"  {a} -> {', '.join(sorted(folder_edges[a]))}")
    if not file_loops and not folder_loops:
        print("no include loops")
    return 1 if file_loops or folder_loops else 0


if __name__ == "__main__":
    sys.exit(main())

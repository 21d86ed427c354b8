"""The core's folders include one another only one way: no two folders, and no
longer loop of them, reach each other through their includes. Prints a loop
it finds and exits 1."""
import pathlib
import re
import sys

core = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2] / "src" / "core"
folders = sorted(p.name for p in core.iterdir() if p.is_dir())
include = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/([^"]+)"', re.M)

# folder -> {included folder: a file that includes it, as evidence}
edges = {folder: {} for folder in folders}
for folder in folders:
    for source in sorted((core / folder).rglob("*")):
        if source.suffix not in (".h", ".cpp", ".inc"):
            continue
        for target, header in include.findall(source.read_text(encoding="utf-8")):
            if target != folder and target in edges:
                edges[folder].setdefault(target, f"{source.relative_to(core)} includes {target}/{header}")


def find_loop():
    state = {}  # 1 on the path being walked, 2 done

    def walk(folder, path):
        state[folder] = 1
        for target in sorted(edges[folder]):
            if state.get(target) == 1:
                return path[path.index(target):] + [folder, target] if target in path else path + [folder, target]
            if target not in state:
                loop = walk(target, path + [folder])
                if loop:
                    return loop
        state[folder] = 2
        return None

    for folder in folders:
        if folder not in state:
            loop = walk(folder, [])
            if loop:
                return loop
    return None


loop = find_loop()
if loop:
    # The walk's path may start before the loop; keep the loop alone.
    start = loop.index(loop[-1])
    loop = loop[start:]
    print("core folders include each other: " + " -> ".join(loop))
    for a, b in zip(loop, loop[1:]):
        print(f"  {edges[a][b]}")
    sys.exit(1)
print(f"{len(folders)} core folders, no include loop")

#!/usr/bin/env python3
"""Writes every SVG source of the game's art into this folder and the sprite
manifest ../sprites.json.

The SVGs are committed and rendered by the build; this script is how they are
made. Run it after changing a drawing:

    python3 assets/art/make_art.py          # rewrite the SVGs and sprites.json
    python3 assets/art/make_art.py --check  # exit 1 if a committed file is stale

Each image is one SVG holding all of its frames side by side as a horizontal
strip of equal cells. Sizes are design-surface pixels (1280 x 720 screen).
The origin of a sprite is the point of a frame that is placed at the object's
position, measured from the frame's top-left corner.
"""

import json
import os
import sys

sys.dont_write_bytecode = True  # keep the art folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from svgkit import Svg, frame  # noqa: E402
import scenes   # noqa: E402
import ui       # noqa: E402
import people   # noqa: E402
import cards    # noqa: E402

# name: (frames, width, height, (origin x, origin y), drawing function(svg, frame index))
SPRITES = {}


def register(module):
    for name, entry in module.SPRITES.items():
        if name in SPRITES:
            raise SystemExit(f"sprite {name} is defined twice")
        SPRITES[name] = entry


for module in (scenes, ui, people, cards):
    register(module)


def build_svg(name):
    frames, width, height, _origin, draw = SPRITES[name]
    svg = Svg(frames * width, height)
    for i in range(frames):
        svg.add(frame(i, width, height, draw(svg, i)))
    return svg.render()


def manifest():
    out = {}
    for name in sorted(SPRITES):
        frames, width, height, origin, _draw = SPRITES[name]
        out[name] = {"file": f"sprites/{name}.png", "frames": frames, "width": width,
                     "height": height, "origin": [origin[0], origin[1]]}
    return json.dumps(out, indent=2, ensure_ascii=False) + "\n"


def outputs():
    files = {os.path.join(HERE, f"{name}.svg"): build_svg(name) for name in sorted(SPRITES)}
    files[os.path.join(HERE, "..", "sprites.json")] = manifest()
    return files


def main(argv):
    check = "--check" in argv
    only = [a for a in argv if not a.startswith("--")]
    stale = []
    for path, content in outputs().items():
        if only and os.path.splitext(os.path.basename(path))[0] not in only:
            continue
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == content:
            continue
        stale.append(os.path.relpath(path, os.path.join(HERE, "..", "..")))
        if not check:
            with open(path, "w", encoding="utf-8") as f:
                f.write(content)
    known = {f"{name}.svg" for name in SPRITES}
    orphans = [f for f in os.listdir(HERE) if f.endswith(".svg") and f not in known]
    if check:
        if stale or orphans:
            for p in stale:
                print(f"stale: {p} (run python3 assets/art/make_art.py)")
            for p in orphans:
                print(f"not in the manifest: assets/art/{p}")
            return 1
        return 0
    for p in stale:
        print(f"wrote {p}")
    for p in orphans:
        print(f"warning: assets/art/{p} is not a sprite of the manifest")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

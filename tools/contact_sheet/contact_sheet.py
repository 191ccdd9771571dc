#!/usr/bin/env python3
"""Contact sheet of the game's art, for review.

    contact_sheet.py tile ASSET_DIR NAME OUT.png    one labelled tile per sprite
    contact_sheet.py sheet FONT OUT.png TILE.png... the tiles on one sheet

A tile shows every frame of the sprite side by side over a checkerboard (so
transparency shows), a cyan cross on each frame's origin, and a label with
the name, frames, frame size and origin. Uses ImageMagick's convert and
montage.
"""

import json
import os
import subprocess
import sys

BOX_W, BOX_H = 600, 300     # largest drawing area of a tile
MAX_ZOOM = 4                # small sprites are enlarged up to this much
GAP = 8                     # pixels between frames
BACKDROP = "#15102a"


def run(args):
    result = subprocess.run(args, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"contact sheet: {' '.join(args[:2])} failed:\n{result.stderr.strip()}")


def tile(asset_dir, name, out, font):
    with open(os.path.join(asset_dir, "sprites.json"), encoding="utf-8") as f:
        sprites = json.load(f)
    if name not in sprites:
        sys.exit(f"contact sheet: '{name}' is not in {asset_dir}/sprites.json")
    s = sprites[name]
    frames, w, h = s["frames"], s["width"], s["height"]
    ox, oy = s["origin"]
    png = os.path.join(asset_dir, s["file"])
    if not os.path.exists(png):
        sys.exit(f"contact sheet: {png} is missing; build the 'art' target first")
    strip_w = frames * w + (frames - 1) * GAP
    zoom = min(BOX_W / strip_w, BOX_H / h, MAX_ZOOM)
    fw, fh = max(round(w * zoom), 1), max(round(h * zoom), 1)
    cx, cy = ox * zoom, oy * zoom
    args = ["convert"]
    for i in range(frames):
        args += ["(", png, "-crop", f"{w}x{h}+{i * w}+0", "+repage", "-resize", f"{fw}x{fh}!",
                 "(", "-size", f"{fw}x{fh}", "pattern:checkerboard", "-fill", "#2b2540", "-colorize", "80%", ")",
                 "+swap", "-compose", "over", "-composite",
                 "-stroke", "#39e0ff", "-strokewidth", "2",
                 "-draw", f"line {cx - 8:.1f},{cy:.1f} {cx + 8:.1f},{cy:.1f}",
                 "-draw", f"line {cx:.1f},{cy - 8:.1f} {cx:.1f},{cy + 8:.1f}",
                 "-bordercolor", BACKDROP, "-border", f"{GAP // 2}x0", ")"]
    label = f"{name}   {frames} frame{'s' if frames > 1 else ''} of {w}×{h}   origin {ox},{oy}"
    tile_w = max(frames * (fw + GAP), 560)
    args += ["+append", "+repage", "-background", BACKDROP, "-gravity", "center", "-extent", f"{tile_w}x{fh}",
             "+repage", "-gravity", "south", "-splice", "0x34",
             "-font", font, "-pointsize", "20", "-fill", "#ffd35a", "-stroke", "none",
             "-annotate", "+0+6", label, "-depth", "8", out]
    run(args)


def sheet(font, out, tiles):
    run(["montage", *tiles, "-tile", "4x", "-geometry", "+12+12", "-background", BACKDROP,
         "-font", font, "-fill", "#ffffff", "-pointsize", "30", "-title", "ЗВОНКОВЕД: ВСЕ ИЗОБРАЖЕНИЯ", "-depth", "8", out])


def main(argv):
    if len(argv) >= 5 and argv[1] == "tile":
        font = argv[5] if len(argv) > 5 else "DejaVu-Sans"
        tile(argv[2], argv[3], argv[4], font)
    elif len(argv) >= 4 and argv[1] == "sheet":
        sheet(argv[2], argv[3], argv[4:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)

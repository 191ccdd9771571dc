"""Backdrops, desks, lamps and light effects of the studio."""

import math
import random

from svgkit import (AMBER, CYAN, GOLD, GOLD_DARK, GOLD_LIGHT, INDIGO, INK, MAGENTA, NIGHT,
                    PLUM, VIOLET, DISPLAY, CONDENSED, circle, ellipse, fmt, group, path,
                    plate, quaver, rrect, star, text)

W, H = 1280, 720


def studio_wall(svg, w=W, h=H, seed=1, centre=(640, 300), floor_y=None):
    """Deep indigo wall with soft coloured glows and out-of-focus lights."""
    out = [rrect(0, 0, w, h, 0, fill=svg.linear([(0, "#0d0638"), (0.55, "#1d0c55"), (1, "#0a0426")]))]
    cx, cy = centre
    out.append(ellipse(cx, cy, w * 0.55, h * 0.6,
                       fill=svg.radial([(0, "#7b3fe0", 0.75), (0.5, "#4a1e9e", 0.35), (1, "#2a0f6b", 0)])))
    out.append(ellipse(w * 0.08, h * 0.1, w * 0.35, h * 0.45,
                       fill=svg.radial([(0, MAGENTA, 0.38), (1, MAGENTA, 0)])))
    out.append(ellipse(w * 0.93, h * 0.12, w * 0.33, h * 0.45,
                       fill=svg.radial([(0, CYAN, 0.3), (1, CYAN, 0)])))
    rnd = random.Random(seed)
    dots = []
    for _ in range(46):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h * 0.75)
        r = rnd.uniform(3, 13)
        colour = rnd.choice([GOLD, MAGENTA, CYAN, "#ffffff", "#b48cff"])
        dots.append(circle(x, y, r, fill=colour, fill_opacity=fmt(rnd.uniform(0.08, 0.3))))
    out.append(group(dots, filter=svg.blur(2.5)))
    if floor_y is not None:
        out.append(rrect(0, floor_y, w, h - floor_y, 0,
                         fill=svg.linear([(0, "#2b1170"), (1, "#07031c")])))
        out.append(rrect(0, floor_y - 2, w, 4, 0, fill=GOLD, fill_opacity=0.5))
        rays = []
        for k in range(-8, 9):
            rays.append(path(f"M{cx},{floor_y} L{cx + k * 180},{h}", stroke="#8c6bff",
                             stroke_opacity=0.18, stroke_width=2, fill="none"))
        out.append(group(rays))
    return "".join(out)


def star_field(rnd, w, h, count, colour="#fff"):
    out = []
    for _ in range(count):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        s = rnd.uniform(2, 6)
        out.append(path(star(x, y, s, s * 0.35, 4, 0), fill=colour, fill_opacity=fmt(rnd.uniform(0.3, 0.9))))
    return "".join(out)


def marquee_bulbs(svg, x0, y0, x1, y1, step, r=4, colour=GOLD):
    """A row of small lit bulbs from (x0, y0) to (x1, y1)."""
    n = max(int(math.hypot(x1 - x0, y1 - y0) / step), 1)
    out = []
    for k in range(n + 1):
        x = x0 + (x1 - x0) * k / n
        y = y0 + (y1 - y0) * k / n
        out.append(circle(x, y, r, fill=colour))
    return group(out, filter=svg.glow(3))


# --- backdrops -----------------------------------------------------------------

def cat_bg(svg, _i):
    out = [studio_wall(svg, seed=11, centre=(900, 320))]
    # The board wall behind the notes: four bands, one per category row.
    out.append(plate(svg, 548, 6, 726, 610, 22, face=("#1b0b52", "#0c0530"), gloss=0.12))
    for r in range(4):
        y = 155 * r
        out.append(rrect(562, y + 18, 698, 120, 16, fill=svg.linear([(0, "#2a1470"), (1, "#140840")]),
                         stroke="#6c4bd8", stroke_opacity=0.5, stroke_width=2))
        for c in range(4):
            out.append(ellipse(636 + 184 * c, y + 88, 70, 44,
                               fill=svg.radial([(0, "#8a5cff", 0.4), (1, "#8a5cff", 0)])))
    # Left column: a rail of light behind the category buttons.
    out.append(rrect(8, 6, 498, 610, 26, fill=svg.linear([(0, "#2b1372"), (1, "#12073a")]),
                     stroke=GOLD, stroke_opacity=0.35, stroke_width=2))
    for r in range(4):
        out.append(ellipse(257, 78 + 155 * r, 250, 70,
                           fill=svg.radial([(0, AMBER, 0.28), (1, AMBER, 0)])))
    # Bottom strip with the show's name.
    out.append(bottom_strip(svg, 620, with_name=True))
    return "".join(out)


def bottom_strip(svg, y, with_name=False, height=100):
    out = [rrect(0, y, W, height, 0, fill=svg.linear([(0, "#2a0f6e"), (0.5, "#160742"), (1, "#08031e")]))]
    out.append(rrect(0, y, W, 5, 0, fill=svg.linear([(0, GOLD_DARK), (0.5, GOLD_LIGHT), (1, GOLD_DARK)], 0, 0, 1, 0)))
    out.append(rrect(0, y + 5, W, 30, 0, fill=svg.linear([(0, "#fff", 0.16), (1, "#fff", 0)])))
    out.append(marquee_bulbs(svg, 20, y + height - 14, W - 20, y + height - 14, 40, 3.2))
    if with_name:
        out.append(text(40, y + 62, "ЗВОНКОВЕД", 34, DISPLAY, 900, fill=GOLD, anchor="start",
                        shadow=(3, 3), spacing=4))
    return "".join(out)


def table_bg(svg, _i):
    """The studio behind the three seats: arch of light, stage floor."""
    out = [studio_wall(svg, seed=21, centre=(640, 260), floor_y=560)]
    # A big gold-trimmed arch frames the lamp arc and the player's seat.
    out.append(path("M150,560 L150,260 A490,470 0 0 1 1130,260 L1130,560", fill="none",
                    stroke=svg.linear([(0, GOLD_DARK), (0.5, GOLD_LIGHT), (1, GOLD_DARK)], 0, 0, 1, 0),
                    stroke_width=14, stroke_opacity=0.55))
    out.append(path("M190,560 L190,270 A450,430 0 0 1 1090,270 L1090,560", fill="none",
                    stroke="#b48cff", stroke_width=3, stroke_opacity=0.35))
    # Side screens where the contestants sit.
    for cx in (258, 1017):
        out.append(ellipse(cx, 330, 170, 190, fill=svg.radial([(0, MAGENTA if cx < 640 else CYAN, 0.32),
                                                                (1, "#000", 0)])))
    out.append(ellipse(640, 350, 220, 220, fill=svg.radial([(0, GOLD, 0.28), (1, GOLD, 0)])))
    return "".join(out)


def win_bg(svg, _i):
    """Victory: the studio in gold, with confetti and a starburst."""
    out = [studio_wall(svg, seed=31, centre=(640, 280), floor_y=560)]
    rays = []
    for k in range(24):
        a0 = math.radians(k * 15)
        a1 = math.radians(k * 15 + 6)
        rays.append(path(f"M640,280 L{fmt(640 + 1400 * math.cos(a0))},{fmt(280 + 1400 * math.sin(a0))} "
                         f"L{fmt(640 + 1400 * math.cos(a1))},{fmt(280 + 1400 * math.sin(a1))} Z", fill=GOLD))
    out.append(group(rays, opacity=0.09))
    out.append(ellipse(640, 280, 520, 300, fill=svg.radial([(0, GOLD_LIGHT, 0.5), (0.4, AMBER, 0.25), (1, AMBER, 0)])))
    rnd = random.Random(7)
    bits = []
    for _ in range(90):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 540)
        colour = rnd.choice([GOLD, MAGENTA, CYAN, "#ffffff", "#7cff9b"])
        a = rnd.uniform(0, 180)
        bits.append(rrect(x, y, rnd.uniform(6, 12), rnd.uniform(3, 6), 1, fill=colour,
                          transform=f"rotate({fmt(a)} {fmt(x)} {fmt(y)})", opacity=fmt(rnd.uniform(0.5, 0.95))))
    out.append(group(bits))
    return "".join(out)


def menu_bg(svg, _i):
    """Behind the main menu: the stage before the show, lit for the title."""
    out = [studio_wall(svg, seed=81, centre=(640, 310), floor_y=600)]
    out.append(ellipse(640, 310, 470, 200, fill=svg.radial([(0, GOLD, 0.32), (0.6, MAGENTA, 0.12), (1, MAGENTA, 0)])))
    out.append(path("M300,600 L300,250 A340,330 0 0 1 980,250 L980,600", fill="none",
                    stroke=svg.linear([(0, GOLD_DARK), (0.5, GOLD_LIGHT), (1, GOLD_DARK)], 0, 0, 1, 0),
                    stroke_width=10, stroke_opacity=0.45))
    out.append(marquee_bulbs(svg, 300, 250, 300, 590, 34, 3.5))
    out.append(marquee_bulbs(svg, 980, 250, 980, 590, 34, 3.5))
    rnd = random.Random(9)
    out.append(group(star_field(rnd, W, 560, 40), opacity=0.6))
    return "".join(out)


def duel_bg(svg, _i):
    """Behind the duel board: each player's half tinted, and the middle band
    at y 360 where the countdown disc (centre) and the two scores (x 320 and
    960) stand between the rows of answer buttons."""
    out = [studio_wall(svg, seed=91, centre=(640, 360))]
    out.append(rrect(0, 0, W, 360, 0, fill=svg.linear([(0, CYAN, 0.22), (1, CYAN, 0)])))
    out.append(rrect(0, 360, W, 360, 0, fill=svg.linear([(0, MAGENTA, 0), (1, MAGENTA, 0.22)])))
    out.append(rrect(0, 312, W, 96, 0, fill=svg.linear([(0, "#12063a"), (0.5, "#2a1270"), (1, "#12063a")])))
    for y in (312, 404):
        out.append(rrect(0, y, W, 4, 0, fill=svg.linear([(0, GOLD_DARK), (0.5, GOLD_LIGHT), (1, GOLD_DARK)], 0, 0, 1, 0)))
    for cx in (320, 960):
        out.append(plate(svg, cx - 90, 320, 180, 80, 22, face=("#050210", "#1a0b4a"), rim_width=4, gloss=0.15))
    out.append(circle(640, 360, 58, fill="#050210", stroke=GOLD, stroke_width=4))
    out.append(marquee_bulbs(svg, 40, 360, 200, 360, 32, 3))
    out.append(marquee_bulbs(svg, 1080, 360, 1240, 360, 32, 3))
    return "".join(out)


def intermission(svg, _i):
    """The host's stage: curtains, a speech board at the top, a lit floor."""
    out = [studio_wall(svg, seed=41, centre=(640, 400), floor_y=600)]
    # Curtains on both sides.
    for side in (0, 1):
        folds = []
        for k in range(6):
            x = 8 + k * 26 if side == 0 else W - 8 - (k + 1) * 26
            folds.append(rrect(x, 0, 26, 600, 13, fill=svg.linear([(0, "#5a0b3c"), (0.5, "#c0267a"), (1, "#4a0830")], 0, 0, 1, 0)))
        out.append(group(folds, opacity=0.9))
    out.append(ellipse(640, 470, 300, 230, fill=svg.radial([(0, GOLD, 0.35), (1, GOLD, 0)])))
    # Speech board: the host's words are typed onto it in black.
    out.append(plate(svg, 150, 14, 980, 150, 28, face=("#ffffff", "#e9e0ff"),
                     rim=(GOLD_LIGHT, AMBER, GOLD_DARK), rim_width=6, gloss=0.0))
    out.append(rrect(166, 30, 948, 118, 18, fill="none", stroke="#c9b8ff", stroke_width=2))
    out.append(path("M612,164 L640,196 L668,164 Z", fill=AMBER))
    return "".join(out)


def round3_bg(svg, _i):
    """Tall column behind the five bid rows, at x 900 of the screen."""
    out = [plate(svg, 6, 2, 368, 616, 24, face=("#23105f", "#0e0634"), gloss=0.1, inner_glow=CYAN)]
    for k in range(5):
        out.append(ellipse(190, 70 + 120 * k, 170, 50, fill=svg.radial([(0, PLUM, 0.45), (1, PLUM, 0)])))
    out.append(marquee_bulbs(svg, 20, 20, 20, 600, 30, 2.6))
    out.append(marquee_bulbs(svg, 360, 20, 360, 600, 30, 2.6))
    return "".join(out)


def final_noteline(svg, _i):
    """A glowing stave across the lower screen for the final's seven notes."""
    out = [rrect(0, 30, W, 160, 40, fill=svg.linear([(0, "#000", 0), (0.5, "#0a0420", 0.55), (1, "#000", 0)]))]
    staff = []
    for k in range(5):
        y = 60 + k * 25
        staff.append(path(f"M20,{y} C320,{y - 18} 960,{y + 18} 1260,{y}", stroke=GOLD,
                          stroke_width=3, fill="none", stroke_opacity=0.75))
    out.append(group(staff, filter=svg.glow(4)))
    return "".join(out)


# --- desk, lamps, beams ----------------------------------------------------------

def spr_table2(svg, _i):
    """The contestants' desk across the lower screen, with three score plates."""
    out = []
    top = 440
    out.append(group(path(f"M0,{top + 30} L140,{top} L1140,{top} L1280,{top + 30} L1280,720 L0,720 Z",
                          fill=svg.linear([(0, "#3b1a8c"), (0.25, "#25105e"), (1, "#0b0528")])),
                     filter=svg.shadow(0, -6, 10, 0.6)))
    # Gold edge of the desk top.
    out.append(path(f"M0,{top + 30} L140,{top} L1140,{top} L1280,{top + 30}", stroke=svg.linear(
        [(0, GOLD_DARK), (0.5, GOLD_LIGHT), (1, GOLD_DARK)], 0, 0, 1, 0), stroke_width=8, fill="none"))
    out.append(path(f"M0,{top + 44} L140,{top + 14} L1140,{top + 14} L1280,{top + 44} L1280,{top + 58} "
                    f"L1140,{top + 28} L140,{top + 28} L0,{top + 58} Z", fill="#fff", fill_opacity=0.07))
    # Front panels under each seat.
    for cx, colour in ((258, MAGENTA), (640, GOLD), (1017, CYAN)):
        out.append(rrect(cx - 150, 555, 300, 150, 18, fill=svg.linear([(0, "#1e0c4e"), (1, "#0a0424")]),
                         stroke=colour, stroke_opacity=0.55, stroke_width=3))
        out.append(ellipse(cx, 640, 130, 50, fill=svg.radial([(0, colour, 0.35), (1, colour, 0)])))
        out.append(marquee_bulbs(svg, cx - 120, 690, cx + 120, 690, 30, 3, colour))
    # Score plates: the game writes each score right-aligned 15 px inside the
    # right edge, its top at y 479.
    for right in (355, 738, 1115):
        x0 = right - 175
        out.append(plate(svg, x0, 468, 190, 70, 14, face=("#050210", "#140a2a"),
                         rim=(GOLD_LIGHT, AMBER, GOLD_DARK), rim_width=4, gloss=0.12))
        out.append(rrect(x0 + 8, 474, 174, 58, 9, fill="none", stroke="#ff3b3b", stroke_opacity=0.25,
                         stroke_width=2))
    return "".join(out)


def grusk_table(svg, _i):
    """The host's desk: a gold-rimmed lectern seen from the front."""
    w, h = 600, 180
    out = [group(path(f"M30,30 L570,30 L540,{h} L60,{h} Z", fill=svg.linear([(0, "#4a1fa8"), (1, "#12063a")])),
                 filter=svg.shadow(0, 4, 8, 0.6))]
    out.append(rrect(10, 8, 580, 34, 12, fill=svg.linear([(0, GOLD_LIGHT), (0.5, AMBER), (1, GOLD_DARK)])))
    out.append(rrect(14, 10, 572, 12, 6, fill="#fff", fill_opacity=0.35))
    out.append(rrect(170, 62, 260, 84, 16, fill=svg.linear([(0, "#1a0b4a"), (1, "#06021a")]),
                     stroke=GOLD, stroke_width=3))
    out.append(path(quaver(262, 124, 0.9), fill=GOLD))
    out.append(path(quaver(330, 118, 0.7), fill=MAGENTA))
    out.append(marquee_bulbs(svg, 90, 160, 510, 160, 30, 3.5))
    return "".join(out)


def lamp(svg, colour, lit):
    """One bulb in a gold socket; lit bulbs glow, dark ones show tinted glass."""
    cx = cy = 30
    socket = circle(cx, cy, 15, fill=svg.linear([(0, GOLD_LIGHT), (1, GOLD_DARK)]))
    if lit:
        return "".join([
            circle(cx, cy, 30, fill=svg.radial([(0, colour, 0.95), (0.45, colour, 0.45), (1, colour, 0)])),
            socket,
            circle(cx, cy, 12, fill=svg.radial([(0, "#ffffff"), (0.5, "#ffffff"), (1, colour)])),
        ])
    return "".join([
        socket,
        circle(cx, cy, 12, fill=svg.radial([(0, colour, 0.55), (1, "#1a0b3a")], cx=0.4, cy=0.35)),
        circle(cx - 4, cy - 4, 3, fill="#fff", fill_opacity=0.45),
    ])


def lamp_strip(colour):
    # Frames 0 and 2 are the dark lamp and frame 1 the lit one: the arc draws
    # lamp i with frame (i mod 2) + phase, so neighbours always alternate.
    return lambda svg, i: lamp(svg, colour, i == 1)


def light1(svg, _i):
    """A round studio spot seen head-on: white core, coloured halo."""
    c = 36
    return "".join([
        circle(c, c, 36, fill=svg.radial([(0, "#fff", 0.95), (0.25, "#ffe9a8", 0.8), (0.55, AMBER, 0.3), (1, AMBER, 0)])),
        circle(c, c, 12, fill="#fff"),
        path(star(c, c, 34, 3, 4, 0), fill="#fff", fill_opacity=0.6),
    ])


def light3(svg, _i):
    c = 32
    return "".join([
        circle(c, c, 32, fill=svg.radial([(0, "#fff", 0.9), (0.35, GOLD, 0.7), (1, AMBER, 0)])),
        circle(c, c, 11, fill=svg.radial([(0, "#fff"), (1, GOLD_LIGHT)]), stroke=GOLD_DARK, stroke_width=2),
    ])


def table_lightbeam(svg, _i):
    """Cone of light from the top edge; drawn at three times this size."""
    w, h = 160, 240
    out = [path(f"M68,0 L92,0 L{w},{h} L0,{h} Z",
                fill=svg.linear([(0, "#fffbe0", 0.75), (0.6, "#ffe9a8", 0.28), (1, "#ffe9a8", 0)]))]
    out.append(path(f"M74,0 L86,0 L118,{h} L42,{h} Z", fill=svg.linear([(0, "#fff", 0.6), (1, "#fff", 0)])))
    out.append(ellipse(80, 232, 78, 10, fill=svg.radial([(0, "#fff6c8", 0.45), (1, "#fff6c8", 0)])))
    return group(out, filter=svg.blur(1.5))


def s_light(svg, _i):
    """Searchlight beam for the menu, drawn additively and turned about its
    top centre (the lamp); at 180 degrees it points up the screen."""
    w, h = 400, 1000
    out = [path(f"M185,0 L215,0 L{w},{h} L0,{h} Z",
                fill=svg.linear([(0, "#bfe9ff", 0.85), (0.35, "#6ab8ff", 0.35), (1, "#3a4cff", 0)]))]
    out.append(path(f"M192,0 L208,0 L280,{h} L120,{h} Z", fill=svg.linear([(0, "#fff", 0.7), (0.6, "#fff", 0)])))
    out.append(circle(200, 10, 16, fill="#fff"))
    return group(out, filter=svg.blur(3))


def part_fw(svg, _i):
    """A white spark; the fireworks tint it with each burst's colour."""
    return "".join([
        circle(12, 12, 12, fill=svg.radial([(0, "#fff"), (0.35, "#fff", 0.8), (1, "#fff", 0)])),
        path(star(12, 12, 12, 2, 4, 0), fill="#fff"),
    ])


SPRITES = {
    "cat_bg": (1, W, H, (0, 0), cat_bg),
    "table_bg": (1, W, H, (0, 0), table_bg),
    "win_bg": (1, W, H, (0, 0), win_bg),
    "intermission": (1, W, H, (0, 0), intermission),
    "menu_bg": (1, W, H, (0, 0), menu_bg),
    "duel_bg": (1, W, H, (0, 0), duel_bg),
    "round3_bg": (1, 380, 620, (0, 0), round3_bg),
    "final_noteline": (1, W, 200, (0, 0), final_noteline),
    "sprTable2": (1, W, H, (0, 0), spr_table2),
    "grusk_table": (1, 600, 180, (300, 180), grusk_table),
    "light1": (1, 72, 72, (36, 36), light1),
    "light2_1": (3, 60, 60, (30, 30), lamp_strip(GOLD)),
    "light2_2": (3, 60, 60, (30, 30), lamp_strip(CYAN)),
    "light2_3": (3, 60, 60, (30, 30), lamp_strip(MAGENTA)),
    "light3": (1, 64, 64, (32, 32), light3),
    "table_lightbeam": (1, 160, 240, (80, 0), table_lightbeam),
    "s_light": (1, 400, 1000, (200, 0), s_light),
    "part_fw": (1, 24, 24, (12, 12), part_fw),
}

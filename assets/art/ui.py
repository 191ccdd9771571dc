"""Buttons, plates and panels the player presses or reads."""

import math

from svgkit import (AMBER, CYAN, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREEN_DARK, INDIGO, INK,
                    LILAC, MAGENTA, PLUM, RED, RED_DARK, VIOLET, BODY, CONDENSED, DISPLAY,
                    beamed_notes, circle, ellipse, fmt, group, path, plate, quaver, rrect, star,
                    text)
from scenes import bottom_strip, marquee_bulbs

W = 1280


def tick(cx, cy, s, colour="#fff", width=None):
    return path(f"M{fmt(cx - 0.55 * s)},{fmt(cy)} L{fmt(cx - 0.15 * s)},{fmt(cy + 0.4 * s)} "
                f"L{fmt(cx + 0.6 * s)},{fmt(cy - 0.45 * s)}", fill="none", stroke=colour,
                stroke_width=width or s * 0.28, stroke_linecap="round", stroke_linejoin="round")


def cross(cx, cy, s, colour="#fff", width=None):
    d = s * 0.45
    return path(f"M{fmt(cx - d)},{fmt(cy - d)} L{fmt(cx + d)},{fmt(cy + d)} M{fmt(cx + d)},{fmt(cy - d)} "
                f"L{fmt(cx - d)},{fmt(cy + d)}", fill="none", stroke=colour,
                stroke_width=width or s * 0.26, stroke_linecap="round")


def badge(svg, cx, cy, r, fill_top, fill_bottom, mark):
    out = [group(circle(cx, cy, r, fill=svg.linear([(0, fill_top), (1, fill_bottom)]), stroke="#fff",
                        stroke_width=3), filter=svg.shadow(0, 3, 3, 0.5))]
    out.append(mark)
    return "".join(out)


# --- category board ------------------------------------------------------------

def cat_button(svg, i, grey=False):
    """A golden quiz plate; the game writes the category title on it in black."""
    w, h = 480, 136
    if grey:
        face = ("#c9c4d6", "#8d879e") if i == 0 else ("#dcd7e8", "#a39db5")
        rim = ("#f4f2f8", "#a9a4b8", "#5d5870")
    else:
        face = (GOLD_LIGHT, "#f0b43c") if i == 0 else ("#fffbe6", "#ffd86b")
        rim = ("#fff", AMBER, GOLD_DARK)
    out = []
    if i == 1 and not grey:
        out.append(rrect(6, 6, w - 12, h - 12, 30, fill="none", stroke=CYAN, stroke_width=10,
                         filter=svg.blur(5)))
    out.append(plate(svg, 14, 12, w - 28, h - 26, 26, face=face, rim=rim, rim_width=6, gloss=0.5))
    if i == 1:
        edge = "#fff" if grey else CYAN
        out.append(rrect(16, 14, w - 32, h - 30, 24, fill="none", stroke=edge, stroke_width=4))
    if grey:
        out.append(tick(w - 48, h / 2 - 4, 26, "#6d6880", 6))
    return "".join(out)


def cat_note(svg, i):
    """A priced note plate. The game prints the price right-aligned at the
    origin (100, 60), its top there, so the digits fill the recessed window
    on the left; the gold quaver on the right marks the plate as a melody."""
    w, h = 150, 120
    lit = i == 1
    out = []
    if lit:
        out.append(rrect(2, 2, w - 4, h - 4, 26, fill="none", stroke=MAGENTA, stroke_width=9,
                         filter=svg.blur(5)))
    face = ("#7b45e6", "#2a0f6e") if not lit else ("#ff7fd6", "#a01c8c")
    out.append(plate(svg, 8, 8, w - 16, h - 16, 22, face=face, rim_width=4, gloss=0.4))
    # The window the price appears in: the digits land at y 71 to 106.
    out.append(rrect(16, 60, 94, 50, 12, fill="#000", fill_opacity=0.3))
    out.append(rrect(16, 60, 94, 50, 12, fill="none", stroke="#fff", stroke_opacity=0.18, stroke_width=2))
    out.append(group(path(quaver(114, 96, 0.82), fill=GOLD_LIGHT if lit else GOLD),
                     filter=svg.shadow(2, 3, 1.5, 0.6)))
    out.append(path(star(34, 34, 11, 4.5), fill=GOLD_LIGHT if lit else GOLD, fill_opacity=0.95 if lit else 0.7))
    return "".join(out)


# --- answer panel ------------------------------------------------------------------

def answer_button(svg, i, duel=False):
    """A 640 x 155 answer cell; the game centres the artist at y 35 and the
    title at y 95 within 600 px, so the plate keeps its middle clear."""
    w, h = 640, 155
    if duel:
        faces = [("#2c6bd8", "#0b2770"), ("#48c7ff", "#1659b8"), (GREEN, GREEN_DARK), (RED, RED_DARK)]
        rims = [("#e6f6ff", "#6fc8ff", "#1a4c8f")] * 2 + [("#eaffef", GREEN, GREEN_DARK), ("#ffe3e7", RED, RED_DARK)]
    else:
        faces = [(PLUM, "#1f0c58"), ("#ffcf4d", "#d17a06"), ("#35d27a", GREEN_DARK), ("#f0556a", RED_DARK)]
        rims = [(GOLD_LIGHT, AMBER, GOLD_DARK), ("#fff", GOLD_LIGHT, AMBER),
                ("#eaffef", "#7df0ac", GREEN_DARK), ("#ffe3e7", "#ff8a9a", RED_DARK)]
    out = []
    if i == 1:
        out.append(rrect(4, 4, w - 8, h - 8, 30, fill="none", stroke=GOLD_LIGHT, stroke_width=8, filter=svg.blur(5)))
    out.append(plate(svg, 8, 7, w - 16, h - 15, 28, face=faces[i], rim=rims[i], rim_width=5, gloss=0.35))
    if i == 2:
        # Right: a big faint tick behind the text and a badge in the corner, so
        # the mark reads without its colour.
        out.append(tick(110, 78, 110, "#fff", 22).replace('stroke="#fff"', 'stroke="#fff" stroke-opacity="0.22"'))
        out.append(badge(svg, 598, 40, 24, "#6df2a4", GREEN_DARK, tick(598, 41, 26, "#fff", 6)))
    elif i == 3:
        out.append(cross(110, 78, 100, "#fff", 20).replace('stroke="#fff"', 'stroke="#fff" stroke-opacity="0.22"'))
        out.append(badge(svg, 598, 40, 24, "#ff8a9a", RED_DARK, cross(598, 40, 24, "#fff", 6)))
    return "".join(out)


def sp_panel(svg, _i):
    """Header of the answer panel, sliding down from above the buttons."""
    w, h = W, 155
    out = [rrect(0, 0, w, h, 0, fill=svg.linear([(0, "#0a0426"), (0.7, "#24105f"), (1, "#2d1470")]))]
    out.append(ellipse(640, 150, 560, 110, fill=svg.radial([(0, MAGENTA, 0.35), (1, MAGENTA, 0)])))
    out.append(rrect(0, h - 6, w, 6, 0, fill=svg.linear([(0, GOLD_DARK), (0.5, GOLD_LIGHT), (1, GOLD_DARK)], 0, 0, 1, 0)))
    out.append(marquee_bulbs(svg, 24, 18, w - 24, 18, 40, 3.2))
    out.append(text(640, 104, "ВЫБЕРИТЕ ПРАВИЛЬНЫЙ ОТВЕТ", 52, DISPLAY, 900, fill="#fff", shadow=(4, 4), spacing=2))
    out.append(path(quaver(110, 110, 0.85), fill=GOLD))
    out.append(path(quaver(1150, 110, 0.85), fill=GOLD))
    return "".join(out)


def panel(svg, _i):
    return bottom_strip(svg, 0)


def spr_start(svg, _i):
    """The start band below y 620: the whole strip is the press region."""
    out = [bottom_strip(svg, 0)]
    out.append(ellipse(640, 50, 420, 60, fill=svg.radial([(0, GOLD, 0.45), (1, GOLD, 0)])))
    out.append(plate(svg, 420, 14, 440, 72, 36, face=(GOLD_LIGHT, AMBER), rim=("#fff", GOLD, GOLD_DARK),
                     rim_width=4, gloss=0.5))
    out.append(text(640, 66, "НАЧАТЬ ИГРУ", 38, DISPLAY, 900, fill="#3a1600", spacing=2))
    for x in (380, 900):
        d = 1 if x > 640 else -1
        out.append(path(f"M{x},{32} L{x + d * 24},{50} L{x},{68} Z", fill=GOLD))
    return "".join(out)


def score_board(svg, _i):
    """Records board sliding in at the right; the game writes the ten scores
    left-aligned at x 81, tops at y 96, 150, ... 582."""
    w, h = 357, 720
    out = [group(rrect(8, -20, w + 20, h + 40, 34, fill=svg.linear([(0, "#2b1372"), (1, "#0a0426")])),
                 filter=svg.shadow(-8, 0, 10, 0.7))]
    out.append(rrect(8, -20, w + 20, h + 40, 34, fill="none", stroke=GOLD, stroke_width=5))
    out.append(text(190, 62, "РЕКОРДЫ", 40, DISPLAY, 900, fill=GOLD, shadow=(3, 3), spacing=2))
    for i in range(1, 11):
        y = 42 + 54 * i
        out.append(rrect(24, y + 2, 316, 48, 12, fill="#fff", fill_opacity=0.06 if i % 2 else 0.11))
        out.append(text(52, y + 37, str(i), 24, CONDENSED, 700, fill=GOLD_LIGHT if i <= 3 else LILAC, anchor="middle"))
        if i <= 3:
            colour = [GOLD, "#d8dce8", "#e09a5a"][i - 1]
            out.append(path(star(312, y + 26, 13, 5.5), fill=colour))
    out.append(text(190, 664, "НАЖМИТЕ, ЧТОБЫ ЗАКРЫТЬ", 20, BODY, 700, fill=LILAC))
    return "".join(out)


# --- menu ---------------------------------------------------------------------------

def menu_icon(i, cx, cy):
    if i == 0:   # play
        return path(f"M{cx - 26},{cy - 34} L{cx + 36},{cy} L{cx - 26},{cy + 34} Z", fill="#fff",
                    stroke="#fff", stroke_width=8, stroke_linejoin="round")
    if i == 1:   # duel: two notes facing each other
        return (path(quaver(cx - 22, cy + 28, 0.75), fill="#fff")
                + path(quaver(cx + 22, cy - 4, 0.75), fill="#fff", transform=f"rotate(180 {cx + 22} {cy - 10})"))
    if i == 2:   # records: a cup
        return (path(f"M{cx - 34},{cy - 34} L{cx + 34},{cy - 34} C{cx + 34},{cy + 4} {cx + 16},{cy + 12} {cx + 6},{cy + 14} "
                     f"L{cx + 6},{cy + 26} L{cx + 22},{cy + 26} L{cx + 22},{cy + 36} L{cx - 22},{cy + 36} "
                     f"L{cx - 22},{cy + 26} L{cx - 6},{cy + 26} L{cx - 6},{cy + 14} C{cx - 16},{cy + 12} "
                     f"{cx - 34},{cy + 4} {cx - 34},{cy - 34} Z", fill="#fff")
                + path(f"M{cx - 34},{cy - 26} C{cx - 56},{cy - 26} {cx - 54},{cy + 2} {cx - 26},{cy + 2} "
                       f"M{cx + 34},{cy - 26} C{cx + 56},{cy - 26} {cx + 54},{cy + 2} {cx + 26},{cy + 2}",
                       fill="none", stroke="#fff", stroke_width=7))
    return path(star(cx, cy, 40, 17), fill="#fff", stroke="#fff", stroke_width=4, stroke_linejoin="round")


def menu_button(svg, i):
    """Round glossy menu control; the label and icon are part of the image."""
    size = 256
    c = size / 2
    faces = [("#ffcf4d", "#d1560a"), (MAGENTA, "#7a0f63"), ("#5b8cff", "#1b2a8a"), ("#39e0b0", "#0b6b64")]
    labels = ["ИГРАТЬ", "ДУЭЛЬ", "РЕКОРДЫ", "ОЦЕНИТЬ"]
    out = [circle(c, c, 124, fill=svg.radial([(0, faces[i][0], 0.55), (1, faces[i][0], 0)]))]
    rim = svg.linear([(0, GOLD_LIGHT), (0.5, AMBER), (1, GOLD_DARK)])
    out.append(group(circle(c, c, 108, fill=rim), filter=svg.shadow(0, 8, 8, 0.6)))
    out.append(circle(c, c, 99, fill=svg.radial([(0, faces[i][0]), (1, faces[i][1])], cx=0.5, cy=0.35, r=0.7)))
    out.append(circle(c, c, 99, fill="none", stroke="#fff", stroke_opacity=0.35, stroke_width=3))
    out.append(group(menu_icon(i, c, c - 24), filter=svg.shadow(0, 4, 3, 0.5)))
    out.append(text(c, c + 62, labels[i], 30 if len(labels[i]) < 7 else 27, DISPLAY, 900, shadow=(2, 3)))
    out.append(ellipse(c, c - 52, 72, 40, fill=svg.linear([(0, "#fff", 0.55), (1, "#fff", 0)])))
    return "".join(out)


LOGO_W, LOGO_H = 800, 300


def logo_word(svg, glow):
    out = []
    if glow:
        out.append(text(400, 186, "ЗВОНКОВЕД", 116, DISPLAY, 900, fill=GOLD_LIGHT, spacing=3,
                        extra=f' filter="{svg.blur(14)}"'))
        out.append(text(400, 186, "ЗВОНКОВЕД", 116, DISPLAY, 900, fill="#fff", spacing=3,
                        extra=f' filter="{svg.blur(4)}" opacity="0.8"'))
        return "".join(out)
    gold = svg.linear([(0, "#fffbe6"), (0.45, GOLD), (0.55, AMBER), (1, "#b8610a")])
    out.append(text(400, 194, "ЗВОНКОВЕД", 116, DISPLAY, 900, fill="#1a0533", spacing=3,
                    extra=f' filter="{svg.blur(6)}" opacity="0.9"'))
    out.append(text(400, 186, "ЗВОНКОВЕД", 116, DISPLAY, 900, fill=gold, spacing=3,
                    stroke="#5a1a00", stroke_width=9))
    out.append(text(400, 186, "ЗВОНКОВЕД", 116, DISPLAY, 900, fill=gold, spacing=3))
    out.append(text(400, 250, "МУЗЫКАЛЬНАЯ ВИКТОРИНА", 32, CONDENSED, 700, fill="#fff", spacing=8, shadow=(3, 3)))
    return "".join(out)


def logo(svg, i):
    """Frame 0 the title, frame 1 its glow (drawn over it at a pulsing opacity)."""
    return logo_word(svg, glow=(i == 1))


def logo_note(svg, _i):
    """Shares the title's canvas and origin, so it scales and turns with it."""
    out = [group(path(beamed_notes(0, 0, 1.0), fill=svg.linear([(0, "#ffe0f4"), (1, MAGENTA)]),
                      stroke="#fff", stroke_width=3), transform="translate(690 84) rotate(12)",
                 filter=svg.shadow(0, 4, 4, 0.6))]
    out.append(group(path(quaver(0, 0, 0.9), fill=svg.linear([(0, "#d9fbff"), (1, CYAN)]), stroke="#fff",
                          stroke_width=3), transform="translate(60 118) rotate(-14)",
                     filter=svg.shadow(0, 4, 4, 0.6)))
    out.append(path(star(770, 24, 14, 4.5, 4, 0), fill="#fff"))
    out.append(path(star(34, 40, 11, 4, 4, 0), fill="#fff"))
    return "".join(out)


# --- between rounds -----------------------------------------------------------------

def round_control(svg, i):
    """Frame 0 the rules control, frame 1 the start control; the image is the
    press area, centred on its position."""
    w, h = 380, 120
    if i == 0:
        out = [plate(svg, 10, 10, w - 20, h - 20, 50, face=("#8b5cff", "#2f1286"), rim_width=5, gloss=0.45)]
        out.append(text(w / 2 + 18, 76, "ПРАВИЛА", 42, DISPLAY, 900, shadow=(3, 3)))
        out.append(circle(62, 60, 24, fill="#fff"))
        out.append(text(62, 73, "?", 36, DISPLAY, 900, fill="#2f1286"))
    else:
        out = [plate(svg, 10, 10, w - 20, h - 20, 50, face=("#ffd766", "#e0650a"),
                     rim=("#fff", GOLD_LIGHT, GOLD_DARK), rim_width=5, gloss=0.5)]
        out.append(text(w / 2 - 18, 76, "НАЧАТЬ", 44, DISPLAY, 900, fill="#3a1200"))
        out.append(path(f"M300,38 L336,60 L300,82 Z", fill="#3a1200", stroke="#3a1200",
                        stroke_width=6, stroke_linejoin="round"))
    return "".join(out)


def melody_reveal(svg, _i):
    """A soft halo of stage light behind the revealed artist and title; its
    centre sits 100 px above the origin, where the two lines of text stand."""
    w, h = 1100, 480
    return "".join([
        ellipse(550, 140, 540, 130, fill=svg.radial([(0, "#2a0f6b", 0.85), (0.7, "#1a0b4a", 0.5), (1, "#1a0b4a", 0)])),
        ellipse(550, 140, 420, 80, fill=svg.radial([(0, MAGENTA, 0.25), (1, MAGENTA, 0)])),
    ])


# --- round three ----------------------------------------------------------------------

def round3_cat(svg, _i):
    """Category card of round three: heading near y 230, wavy title at y 324."""
    w, h = W, 480
    out = [ellipse(640, 290, 620, 200, fill=svg.radial([(0, GOLD, 0.3), (1, GOLD, 0)]))]
    out.append(plate(svg, 110, 170, 1060, 240, 40, face=("#4a1fb0", "#17084a"), rim_width=7, gloss=0.25,
                     inner_glow=MAGENTA))
    out.append(rrect(440, 188, 400, 64, 32, fill="#000", fill_opacity=0.35))
    for x in (330, 950):
        out.append(path(quaver(x, 238, 0.55), fill=GOLD))
    out.append(marquee_bulbs(svg, 150, 396, 1130, 396, 35, 3))
    return "".join(out)


def round3_mes(svg, _i):
    """Message panel along the bottom left, under the give button: tells the
    player how to bid. Meant to be drawn at (20 - offset, 594), clear of the
    score plates of the desk."""
    w, h = 850, 120
    out = [plate(svg, 6, 6, w - 12, h - 12, 30, face=("#2b1372", "#0f0538"), rim_width=5, gloss=0.2)]
    out.append(text(425, 54, "ЗА СКОЛЬКО СЕКУНД ВЫ УГАДАЕТЕ МЕЛОДИЮ?", 32, BODY, 700, shadow=(2, 2)))
    out.append(text(425, 94, "ВЫБЕРИТЕ СТАВКУ В СТОЛБЦЕ СПРАВА", 28, BODY, 700, fill=GOLD, shadow=(2, 2)))
    return "".join(out)


def round3_give(svg, i):
    """Give button over the region x 60..829, y 485..585: leave the melody to
    the contestant at its bid. Frame 1 is the pressed look."""
    w, h = 770, 100
    face = ("#ff6fcf", "#9b1780") if i == 0 else ("#fff1b8", "#ffb347")
    out = [plate(svg, 6, 6, w - 12, h - 12, 44, face=face, rim=("#fff", GOLD_LIGHT, GOLD_DARK), rim_width=5, gloss=0.45)]
    fill = "#fff" if i == 0 else "#3a1200"
    out.append(text(385, 66, "ПУСТЬ УГАДЫВАЕТ СОПЕРНИК!", 40, DISPLAY, 900, fill=fill,
                    shadow=(3, 3) if i == 0 else None))
    return "".join(out)


def round3_button(svg, _i):
    """One bid row, 120 px tall: a note with its seconds (both drawn by the
    game, the note's origin best at (130, 60) of the row) at the left, the
    unit written at the right."""
    w, h = 380, 120
    out = [plate(svg, 14, 8, w - 22, h - 16, 24, face=("#6a34d6", "#23105f"), rim_width=4, gloss=0.3)]
    # "СЕК." reads right after every number from 7 down to 3.
    out.append(text(268, 80, "СЕК.", 46, DISPLAY, 900, fill=GOLD_LIGHT, shadow=(3, 3)))
    return "".join(out)


def final_skip(svg, i):
    """Skip control of the final, centred on the skip region (255..1024 x 330..430)."""
    w, h = 760, 96
    face = ("#48c7ff", "#1b3fa8") if i == 0 else ("#fff1b8", "#ffb347")
    out = [plate(svg, 6, 6, w - 12, h - 12, 42, face=face, rim=("#fff", "#bfefff", "#1b3fa8"), rim_width=5, gloss=0.45)]
    fill = "#fff" if i == 0 else "#3a1200"
    out.append(text(360, 64, "ПРОПУСТИТЬ МЕЛОДИЮ", 40, DISPLAY, 900, fill=fill, shadow=(3, 3) if i == 0 else None))
    for k in range(2):
        x = 640 + k * 34
        out.append(path(f"M{x},30 L{x + 30},48 L{x},66 Z", fill=fill))
    return "".join(out)


def bubble(svg, _i):
    """Speech bubble hanging from the top centre; its tail points down to the
    left seat (the game mirrors it for the right one). The words are drawn
    centred at (640, 109), wrapped at 534 px."""
    w, h = 660, 260
    body = (f"M40,0 L620,0 C648,0 652,12 652,40 L652,178 C652,206 636,216 608,216 L236,216 "
            f"L96,256 L150,216 L52,216 C24,216 8,206 8,178 L8,40 C8,12 12,0 40,0 Z")
    out = [group(path(body, fill=svg.linear([(0, "#ffffff"), (1, "#e6dcff")])), filter=svg.shadow(0, 6, 8, 0.55))]
    out.append(path(body, fill="none", stroke=GOLD, stroke_width=5))
    out.append(rrect(26, 8, 608, 40, 18, fill=svg.linear([(0, "#fff", 0.9), (1, "#fff", 0)])))
    return "".join(out)


SPRITES = {
    "cat_button": (2, 480, 136, (240, 68), lambda s, i: cat_button(s, i)),
    "cat_button_gray": (2, 480, 136, (240, 68), lambda s, i: cat_button(s, i, grey=True)),
    "cat_note": (2, 150, 120, (100, 60), cat_note),
    "button_sp": (4, 640, 155, (0, 0), lambda s, i: answer_button(s, i)),
    "duel_button": (4, 640, 155, (0, 0), lambda s, i: answer_button(s, i, duel=True)),
    "sp_panel": (1, W, 155, (0, 0), sp_panel),
    "panel": (1, W, 100, (0, 0), panel),
    "sprStart": (1, W, 100, (640, 0), spr_start),
    "score_board": (1, 357, 720, (0, 0), score_board),
    "menu_button": (4, 256, 256, (128, 128), menu_button),
    "logo": (2, LOGO_W, LOGO_H, (400, 150), logo),
    "logo_note": (1, LOGO_W, LOGO_H, (400, 150), logo_note),
    "round_control": (2, 380, 120, (190, 60), round_control),
    "melody_reveal": (1, 1100, 480, (550, 240), melody_reveal),
    "round3_cat": (1, W, 480, (0, 0), round3_cat),
    "round3_mes": (1, 850, 120, (0, 0), round3_mes),
    "round3_give": (2, 770, 100, (0, 0), round3_give),
    "round3_button": (1, 380, 120, (0, 0), round3_button),
    "final_skip": (2, 760, 96, (380, 48), final_skip),
    "bubble": (1, 660, 260, (330, 0), bubble),
}

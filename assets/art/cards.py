"""Cards that carry their own Russian text: rules cards, difficulty cards and
their info cards, the duel card, the exit prompt; the duel's cover and result
screens, the house advert and the application icon."""

import math
import random

from svgkit import (AMBER, CYAN, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREEN_DARK, INK, LILAC, MAGENTA,
                    PLUM, RED, RED_DARK, VIOLET, BODY, CONDENSED, DISPLAY, NARROW, circle, ellipse,
                    fmt, group, path, plate, quaver, beamed_notes, rrect, star, text)
from scenes import marquee_bulbs, studio_wall
import people

# Average width of a capital letter as a share of the font size, used to wrap
# the rules text; checked against the rendered cards.
CAPS_WIDTH = {BODY: 0.575, NARROW: 0.5, CONDENSED: 0.55}


def wrap(s, size, width, family=BODY):
    per_line = max(int(width / (size * CAPS_WIDTH[family])), 8)
    words, rows, row = s.split(" "), [], ""
    for word in words:
        candidate = f"{row} {word}".strip()
        if len(candidate) > per_line and row:
            rows.append(row)
            row = word
        else:
            row = candidate
    if row:
        rows.append(row)
    return rows


def bullets(x, y, items, size, width, step, gap, family=BODY, colour="#fff", bullet=GOLD):
    """A list of points, each wrapped to width; returns (svg, y after the list)."""
    out = []
    for item in items:
        rows = wrap(item, size, width - 40, family)
        out.append(path(star(x + 12, y - size * 0.34, size * 0.42, size * 0.17), fill=bullet))
        for k, row in enumerate(rows):
            out.append(text(x + 40, y + k * step, row, size, family, 700, fill=colour, anchor="start",
                            shadow=(2, 2)))
        y += len(rows) * step + gap
    return "".join(out), y


def fitted_bullets(x, top, bottom, items, size, width, gap=14, family=BODY):
    """Bullets at the largest size up to size that fit between top and
    bottom, centred in that band."""
    while True:
        step = round(size * 1.22)
        rows = sum(len(wrap(item, size, width - 40, family)) for item in items)
        total = rows * step + (len(items) - 1) * gap
        if total <= bottom - top or size <= 18:
            break
        size -= 1
    y = top + (bottom - top - total) / 2 + size * 0.85
    body, _ = bullets(x, y, items, size, width, step, gap, family)
    return body


def card_frame(svg, w, h, title, accent=MAGENTA, title_size=50):
    out = [ellipse(w / 2, h / 2, w / 2, h / 2, fill=svg.radial([(0, accent, 0.3), (1, accent, 0)]))]
    out.append(plate(svg, 10, 10, w - 20, h - 20, 34, face=("#3a1a90", "#120640"), rim_width=7, gloss=0.12,
                     inner_glow=accent))
    out.append(rrect(40, 26, w - 80, 76, 38, fill="#000", fill_opacity=0.3))
    out.append(text(w / 2, 82, title, title_size, DISPLAY, 900, fill=GOLD, shadow=(4, 4), spacing=2))
    out.append(marquee_bulbs(svg, 50, h - 26, w - 50, h - 26, 30, 3))
    return "".join(out)


# --- rules cards -----------------------------------------------------------------

RULES = [
    ("ПЕРВЫЙ ТУР", [
        "ВЫБЕРИТЕ КАТЕГОРИЮ, А В НЕЙ НОТУ: ЗА НОТОЙ СПРЯТАНА МЕЛОДИЯ ЦЕНОЙ ОТ 40 ДО 90 ОЧКОВ",
        "УЗНАЛИ МЕЛОДИЮ? ЖМИТЕ «ОТВЕТИТЬ» ВНИЗУ СПРАВА РАНЬШЕ СОПЕРНИКОВ",
        "ВЫБЕРИТЕ НАЗВАНИЕ ИЗ ШЕСТИ: ВЕРНЫЙ ОТВЕТ ПРИБАВЛЯЕТ ЦЕНУ НОТЫ, ОШИБКА ЕЁ ОТНИМАЕТ",
        "ТУР ИДЁТ, ПОКА НЕ СЫГРАНЫ ВСЕ 16 НОТ",
    ]),
    ("ВТОРОЙ ТУР", [
        "НОВЫЕ КАТЕГОРИИ. ВЫБЕРИТЕ КАТЕГОРИЮ, А НОТЫ В НЕЙ ИГРАЮТ ПО ОЧЕРЕДИ",
        "ЦЕНА НОТЫ НАЧИНАЕТСЯ С 50 ОЧКОВ И РАСТЁТ, ПОКА НИКТО НЕ НАЖАЛ «ОТВЕТИТЬ»",
        "ЧЕМ ДОЛЬШЕ ЖДЁТЕ, ТЕМ ДОРОЖЕ И ВЕРНЫЙ ОТВЕТ, И ОШИБКА",
        "ИГРОК С НАИМЕНЬШИМ СЧЁТОМ ПОСЛЕ ТУРА ВЫБЫВАЕТ",
    ]),
    ("ТРЕТИЙ ТУР: ТОРГИ", [
        "ДУЭЛЬ С СИЛЬНЕЙШИМ СОПЕРНИКОМ ДО ТРЁХ ОЧКОВ",
        "НАЗНАЧЬТЕ СТАВКУ: ЗА СКОЛЬКО СЕКУНД, ОТ\u00a07\u00a0ДО\u00a03, ВЫ УГАДАЕТЕ МЕЛОДИЮ",
        "СОПЕРНИК СБИВАЕТ СТАВКУ ИЛИ ГОВОРИТ «УГАДЫВАЙ!»",
        "ВЕРНЫЙ ОТВЕТ ДАЁТ ОЧКО, ОШИБКА ОТДАЁТ ОЧКО СОПЕРНИКУ",
        "ПРОИГРАВШИЙ ТОРГИ ВЫБЫВАЕТ",
    ]),
    ("ФИНАЛ", [
        "СЕМЬ МЕЛОДИЙ И 30 СЕКУНД НА ВСЁ",
        "ЧАСЫ ИДУТ, ТОЛЬКО ПОКА ЗВУЧИТ МЕЛОДИЯ",
        "ОДНА ОШИБКА ИЛИ НОЛЬ НА ЧАСАХ, И ФИНАЛ ПРОИГРАН",
        "МЕЛОДИЮ МОЖНО ПРОПУСТИТЬ И ВЕРНУТЬСЯ К НЕЙ, НО ТОЛЬКО ДО КОНЦА ПЕРВОГО КРУГА",
        "ПОБЕДА В ФИНАЛЕ УДВАИВАЕТ ВАШИ ОЧКИ",
    ]),
]


def rules_card(svg, i):
    """Rules of round one, two, three and the final (frames 0 to 3)."""
    w, h = 920, 560
    title, items = RULES[i]
    accent = [MAGENTA, CYAN, AMBER, GOLD][i]
    out = [card_frame(svg, w, h, title, accent)]
    out.append(fitted_bullets(60, 124, h - 78, items, 31, w - 110, 16))
    out.append(text(w / 2, h - 46, "НАЖМИТЕ, ЧТОБЫ ЗАКРЫТЬ", 22, BODY, 700, fill=LILAC))
    return "".join(out)


# --- difficulty -------------------------------------------------------------------

LEVELS = ["ЛЁГКИЙ", "СРЕДНИЙ", "СЛОЖНЫЙ"]


def dif_card(svg, i):
    """A difficulty card, centred on its position; the game scales and tilts it."""
    w, h = 500, 160
    faces = [("#35d27a", GREEN_DARK), ("#ffcf4d", "#c25a06"), ("#f0556a", RED_DARK)][i]
    out = [plate(svg, 10, 10, w - 20, h - 20, 36, face=faces, rim=("#fff", GOLD_LIGHT, GOLD_DARK), rim_width=6,
                 gloss=0.45)]
    out.append(text(190, 92, LEVELS[i], 54, DISPLAY, 900, shadow=(3, 4)))
    for k in range(3):
        out.append(path(star(368 + k * 40, 70, 20, 8.5), fill=GOLD_LIGHT if k <= i else "#000",
                        fill_opacity=1 if k <= i else 0.25, stroke=INK if k <= i else "none", stroke_width=2))
    out.append(text(408, 124, f"ОЧКИ ×{i + 1}", 26, CONDENSED, 700, shadow=(2, 2)))
    return "".join(out)


LEVEL_TEXT = [
    ["СОПЕРНИКИ-НОВИЧКИ НЕ СПЕШАТ: ЖМУТ «ОТВЕТИТЬ» ЧЕРЕЗ 4–11 СЕКУНД МЕЛОДИИ",
     "ОШИБАЮТСЯ КАЖДЫЙ ЧЕТВЁРТЫЙ РАЗ",
     "ИТОГОВЫЕ ОЧКИ НЕ УМНОЖАЮТСЯ"],
    ["ОПЫТНЫЕ СОПЕРНИКИ ЖМУТ «ОТВЕТИТЬ» ЧЕРЕЗ 3–7 СЕКУНД МЕЛОДИИ",
     "ОШИБАЮТСЯ ОДИН РАЗ ИЗ ШЕСТИ",
     "ИТОГОВЫЕ ОЧКИ УМНОЖАЮТСЯ НА 2"],
    ["ЧЕМПИОНЫ ЖМУТ «ОТВЕТИТЬ» УЖЕ ЧЕРЕЗ 2–5 СЕКУНД МЕЛОДИИ",
     "ОШИБАЮТСЯ ОДИН РАЗ ИЗ ДВЕНАДЦАТИ",
     "ИТОГОВЫЕ ОЧКИ УМНОЖАЮТСЯ НА 3"],
]


def dif_info(svg, i):
    """What a difficulty means, with its two contestants; top-left origin,
    resting at (580, 50)."""
    w, h = 680, 540
    out = [card_frame(svg, w, h, f"{LEVELS[i]} УРОВЕНЬ", [GREEN, AMBER, RED][i], 46)]
    for k in range(2):
        face = people.faces(svg, 2 * i + k, True)
        out.append(group(face, transform=f"translate({120 + k * 230} 116) scale(0.62)"))
    out.append(rrect(30, 282, w - 60, 4, 2, fill=GOLD, fill_opacity=0.6))
    out.append(fitted_bullets(44, 296, h - 70, LEVEL_TEXT[i], 27, w - 80, 10))
    out.append(text(w / 2, h - 44, "НАЧАТЬ ИГРУ: ПОЛОСА ВНИЗУ ЭКРАНА", 21, BODY, 700, fill=LILAC))
    return "".join(out)


# --- duel and exit ----------------------------------------------------------------

DUEL_TEXT = [
    "ДВА ИГРОКА ЗА ОДНИМ ЭКРАНОМ: ОДИН СИДИТ СНИЗУ, ДРУГОЙ НАПРОТИВ, СВЕРХУ",
    "У КАЖДОГО ЧЕТЫРЕ КНОПКИ С ОДНИМИ И ТЕМИ ЖЕ НАЗВАНИЯМИ",
    "КТО ПЕРВЫМ НАЖАЛ ВЕРНОЕ НАЗВАНИЕ, ПОЛУЧАЕТ ОЧКО",
    "ОШИБКА: МИНУС ОЧКО СЕБЕ И ПЛЮС ОЧКО СОПЕРНИКУ",
    "ПОБЕЖДАЕТ ТОТ, КТО ПЕРВЫМ НАБЕРЁТ 10 ОЧКОВ",
]


def duel_info(svg, _i):
    w, h = 900, 520
    out = [card_frame(svg, w, h, "ДУЭЛЬ ВДВОЁМ", MAGENTA)]
    out.append(fitted_bullets(60, 122, h - 72, DUEL_TEXT, 30, w - 110, 12))
    out.append(text(w / 2, h - 44, "НАЧАТЬ ДУЭЛЬ: ПОЛОСА ВНИЗУ ЭКРАНА", 22, BODY, 700, fill=LILAC))
    return "".join(out)


def exit_game(svg, _i):
    """Exit prompt, centred on its position. Its lower-left quarter confirms,
    so the "yes" button fills that quarter; any other press dismisses."""
    w, h = 760, 420
    out = [plate(svg, 10, 10, w - 20, h - 20, 36, face=("#3a1a90", "#120640"), rim_width=7, gloss=0.12,
                 inner_glow=MAGENTA)]
    out.append(text(w / 2, 112, "ВЫЙТИ ИЗ ИГРЫ?", 60, DISPLAY, 900, fill="#fff", shadow=(4, 4)))
    out.append(text(w / 2, 166, "ВСЕ РЕКОРДЫ СОХРАНЕНЫ", 26, BODY, 700, fill=LILAC))
    out.append(plate(svg, 40, 226, 310, 150, 36, face=("#f0556a", RED_DARK), rim=("#fff", "#ff8a9a", RED_DARK),
                     rim_width=5, gloss=0.45))
    out.append(text(195, 318, "ДА, ВЫЙТИ", 40, DISPLAY, 900, shadow=(3, 3)))
    out.append(plate(svg, 410, 226, 310, 150, 36, face=("#35d27a", GREEN_DARK), rim=("#fff", "#7df0ac", GREEN_DARK),
                     rim_width=5, gloss=0.45))
    out.append(text(565, 300, "НЕТ,", 36, DISPLAY, 900, shadow=(3, 3)))
    out.append(text(565, 342, "ОСТАТЬСЯ", 36, DISPLAY, 900, shadow=(3, 3)))
    return "".join(out)


def turned(content):
    """Upside down about the screen centre, for the duel's top player."""
    return group(content, transform="rotate(180 640 360)")


def duel_half(svg, label, colour):
    """One player's half of the duel cover, drawn for the bottom player."""
    out = [rrect(0, 360, 1280, 360, 0, fill=svg.linear([(0, "#000", 0), (1, colour, 0.25)]))]
    out.append(text(640, 632, "СЛУШАЙТЕ МЕЛОДИЮ!", 44, DISPLAY, 900, fill=GOLD, shadow=(4, 4), spacing=2))
    out.append(plate(svg, 520, 662, 240, 50, 25, face=(colour, INK), rim_width=4, gloss=0.3))
    out.append(text(640, 697, label, 28, DISPLAY, 900, shadow=(2, 2)))
    return "".join(out)


def duel_cover(svg, _i):
    """Opaque cover over the duel board during the lead-in. The game writes the
    category for each player at y 500 and, turned, at y 200."""
    out = [studio_wall(svg, seed=51, centre=(640, 360))]
    out.append(duel_half(svg, "ИГРОК 1", MAGENTA))
    out.append(turned(duel_half(svg, "ИГРОК 2", CYAN)))
    out.append(rrect(0, 356, 1280, 8, 0, fill=svg.linear([(0, GOLD_DARK), (0.5, GOLD_LIGHT), (1, GOLD_DARK)], 0, 0, 1, 0)))
    out.append(group(circle(640, 360, 70, fill=svg.linear([(0, GOLD_LIGHT), (1, GOLD_DARK)])),
                     filter=svg.shadow(0, 4, 8, 0.6)))
    out.append(circle(640, 360, 60, fill=svg.radial([(0, PLUM), (1, "#1a0b4a")])))
    out.append(path("M650,312 L614,368 L640,368 L628,410 L668,350 L642,350 Z", fill=GOLD_LIGHT,
                    stroke=GOLD_DARK, stroke_width=3, stroke_linejoin="round"))
    for cx in (90, 330, 940, 1180):
        out.append(path(quaver(cx, 372, 0.8), fill=GOLD, fill_opacity=0.6))
    return "".join(out)


def trophy(cx, cy, s, svg):
    gold = svg.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)])
    d = (f"M{cx - 60 * s},{cy - 70 * s} L{cx + 60 * s},{cy - 70 * s} C{cx + 60 * s},{cy} {cx + 30 * s},{cy + 20 * s} "
         f"{cx + 12 * s},{cy + 24 * s} L{cx + 12 * s},{cy + 46 * s} L{cx + 40 * s},{cy + 46 * s} L{cx + 40 * s},{cy + 64 * s} "
         f"L{cx - 40 * s},{cy + 64 * s} L{cx - 40 * s},{cy + 46 * s} L{cx - 12 * s},{cy + 46 * s} L{cx - 12 * s},{cy + 24 * s} "
         f"C{cx - 30 * s},{cy + 20 * s} {cx - 60 * s},{cy} {cx - 60 * s},{cy - 70 * s} Z")
    handles = (f"M{cx - 60 * s},{cy - 56 * s} C{cx - 100 * s},{cy - 56 * s} {cx - 96 * s},{cy - 4 * s} {cx - 44 * s},{cy - 2 * s} "
               f"M{cx + 60 * s},{cy - 56 * s} C{cx + 100 * s},{cy - 56 * s} {cx + 96 * s},{cy - 4 * s} {cx + 44 * s},{cy - 2 * s}")
    return group([path(handles, fill="none", stroke=GOLD, stroke_width=10 * s),
                  path(d, fill=gold, stroke=GOLD_DARK, stroke_width=3),
                  path(star(cx, cy - 30 * s, 22 * s, 9 * s), fill="#fff", fill_opacity=0.85)],
                 filter=svg.shadow(0, 6, 8, 0.6))


def duel_result(svg, _i):
    """The duel's result screen; the game writes ПОБЕДА / ПОРАЖЕНИЕ for each
    player at y 570 and, turned, at y 150."""
    out = [studio_wall(svg, seed=61, centre=(640, 360))]
    for y in (570, 150):
        out.append(ellipse(640, y, 520, 80, fill=svg.radial([(0, GOLD, 0.45), (1, GOLD, 0)])))
        out.append(rrect(200, y - 52, 880, 104, 52, fill="#000", fill_opacity=0.35, stroke=GOLD,
                         stroke_opacity=0.7, stroke_width=3))
    out.append(rrect(0, 356, 1280, 8, 0, fill=svg.linear([(0, GOLD_DARK), (0.5, GOLD_LIGHT), (1, GOLD_DARK)], 0, 0, 1, 0)))
    out.append(trophy(640, 350, 1.0, svg))
    out.append(text(640, 692, "НАЖМИТЕ, ЧТОБЫ ПРОДОЛЖИТЬ", 24, BODY, 700, fill=LILAC))
    out.append(turned(text(640, 692, "НАЖМИТЕ, ЧТОБЫ ПРОДОЛЖИТЬ", 24, BODY, 700, fill=LILAC)))
    return "".join(out)


def house_ad(svg, _i):
    """The game's own advert, shown where an interstitial would be."""
    out = [studio_wall(svg, seed=71, centre=(640, 300), floor_y=600)]
    out.append(ellipse(640, 300, 560, 260, fill=svg.radial([(0, GOLD, 0.3), (1, GOLD, 0)])))
    out.append(text(640, 150, "ЗВОНКОВЕД", 120, DISPLAY, 900, fill=GOLD, shadow=(6, 6), spacing=4))
    out.append(text(640, 222, "ПОЗОВИТЕ ДРУГА НА МУЗЫКАЛЬНУЮ ДУЭЛЬ!", 46, DISPLAY, 900, shadow=(4, 4)))
    for k, idx in enumerate((1, 2)):
        out.append(group(people.faces(svg, idx, True), transform=f"translate({300 + k * 420} 270) scale(1.05)"))
    out.append(path("M660,330 L600,430 L640,430 L620,500 L690,400 L650,400 Z", fill=GOLD_LIGHT,
                    stroke=GOLD_DARK, stroke_width=4, stroke_linejoin="round"))
    out.append(text(640, 656, "ОДИН ЭКРАН • ДВА ИГРОКА • ДЕСЯТЬ ОЧКОВ ДО ПОБЕДЫ", 34, BODY, 700, fill=GOLD_LIGHT,
                    shadow=(3, 3)))
    out.append(text(640, 702, "НАЖМИТЕ, ЧТОБЫ ПРОДОЛЖИТЬ", 22, BODY, 700, fill=LILAC))
    return "".join(out)


def icon(svg, _i):
    s = 256
    out = [rrect(8, 8, 240, 240, 52, fill=svg.radial([(0, PLUM), (0.7, "#1f0c58"), (1, "#0b0630")]),
                 stroke=GOLD, stroke_width=8)]
    out.append(circle(128, 128, 92, fill=svg.radial([(0, MAGENTA, 0.45), (1, MAGENTA, 0)])))
    out.append(group(path(quaver(112, 172, 1.6), fill=svg.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, AMBER)]),
                          stroke=GOLD_DARK, stroke_width=3), filter=svg.shadow(0, 5, 5, 0.6)))
    out.append(path(star(190, 66, 14, 5, 4, 0), fill="#fff"))
    out.append(path(star(62, 84, 9, 3, 4, 0), fill="#fff"))
    return "".join(out)


SPRITES = {
    "rules_card": (4, 920, 560, (460, 280), rules_card),
    "dif_card": (3, 500, 160, (250, 80), dif_card),
    "dif_info": (3, 680, 540, (0, 0), dif_info),
    "duel_info": (1, 900, 520, (450, 260), duel_info),
    "exit_game": (1, 760, 420, (380, 210), exit_game),
    "duel_cover": (1, 1280, 720, (0, 0), duel_cover),
    "duel_result": (1, 1280, 720, (0, 0), duel_result),
    "house_ad": (1, 1280, 720, (0, 0), house_ad),
    "icon": (1, 256, 256, (0, 0), icon),
}

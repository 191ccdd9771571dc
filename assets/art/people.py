"""The faces of the show: six contestants (two per difficulty, more seasoned
as it rises), each with a blink frame, the player with headphones and the
host with his microphone. All are drawn centred on their origin because the
game sways and turns them about it."""

from svgkit import (AMBER, CYAN, GOLD, GOLD_DARK, GOLD_LIGHT, INK, MAGENTA, circle, ellipse,
                    group, path, rrect)

OUTLINE = dict(stroke=INK, stroke_width=3, stroke_linejoin="round")

HEAD = "M70,110 C70,58 96,38 130,38 C164,38 190,58 190,110 C190,152 168,188 130,192 C92,188 70,152 70,110 Z"
TORSO = "M4,300 L6,282 C10,232 48,210 94,202 L166,202 C212,210 250,232 254,282 L256,300 Z"

HAIR = {
    "ponytail": ("M176,64 C220,74 232,128 216,176 C210,196 194,210 186,204 C202,172 200,124 178,94 Z",
                 "M66,120 C58,62 96,30 134,32 C174,34 200,64 194,114 C186,86 170,68 150,60 "
                 "C128,78 98,82 76,86 C70,98 68,108 66,120 Z"),
    "spiky": (None,
              "M68,112 C62,74 74,52 86,44 L80,20 L102,34 L108,10 L126,30 L142,6 L152,30 L172,14 L172,40 "
              "L194,34 C198,56 198,86 192,112 C186,90 180,78 170,70 C150,82 110,82 90,72 C80,82 72,96 68,112 Z"),
    "bob": ("M60,122 C54,60 90,28 130,28 C170,28 206,60 200,122 C200,154 198,182 188,196 L72,196 "
            "C62,182 60,154 60,122 Z",
            "M68,114 C66,62 96,36 130,36 C164,36 194,62 192,114 C186,98 180,84 172,74 C150,86 108,88 84,78 "
            "C78,88 72,100 68,114 Z"),
    "crop": (None,
             "M70,106 C64,60 96,32 132,32 C168,32 196,60 190,106 C184,86 176,72 164,68 C140,76 110,76 92,66 "
             "C80,76 74,90 70,106 Z"),
    "bun": ("M104,32 C104,10 156,10 156,32 C156,50 104,50 104,32 Z",
            "M70,112 C64,60 96,36 130,36 C164,36 196,60 190,112 C182,80 160,62 130,62 C100,62 78,80 70,112 Z"),
    "bald": (None,
             "M68,124 C60,98 64,80 76,70 C78,90 82,106 86,124 Z M192,124 C200,98 196,80 184,70 "
             "C182,90 178,106 174,124 Z"),
    "slick": (None,
              "M68,110 C58,50 100,22 140,26 C178,30 200,56 192,108 C186,84 176,70 164,64 C150,56 118,58 "
              "100,50 C90,62 76,80 68,110 Z"),
}


def eyes(svg, open_, lashes=False, iris="#3a2a1a", y=118, spread=24):
    out = []
    for sx in (-1, 1):
        cx = 130 + sx * spread
        if open_:
            out.append(ellipse(cx, y, 12, 14, fill="#fff", **OUTLINE))
            out.append(circle(cx + 1, y + 2, 7.5, fill=iris))
            out.append(circle(cx + 1, y + 2, 3.5, fill="#000"))
            out.append(circle(cx + 4, y - 2, 2.6, fill="#fff"))
            if lashes:
                ox = cx + sx * 11
                out.append(path(f"M{ox},{y - 6} L{ox + sx * 7},{y - 11} M{ox - sx * 3},{y - 11} L{ox + sx * 2},{y - 17}",
                                stroke=INK, stroke_width=3, stroke_linecap="round", fill="none"))
        else:
            out.append(path(f"M{cx - 13},{y} Q{cx},{y + 10} {cx + 13},{y}", stroke=INK, stroke_width=4,
                            fill="none", stroke_linecap="round"))
            if lashes:
                out.append(path(f"M{cx - 6},{y + 5} L{cx - 8},{y + 11} M{cx + 6},{y + 5} L{cx + 8},{y + 11}",
                                stroke=INK, stroke_width=2.5, stroke_linecap="round", fill="none"))
    return "".join(out)


def character(svg, p, open_):
    skin = p["skin"]
    shade = p.get("shade", "#d99a6c")
    out = []
    # Torso and clothes.
    out.append(path(TORSO, fill=svg.linear([(0, p["cloth"]), (1, p.get("cloth2", INK))]), **OUTLINE))
    out.extend(p.get("clothes", []))
    out.append(path("M108,164 L152,164 L156,212 C140,222 120,222 104,212 Z", fill=shade, **OUTLINE))
    out.extend(p.get("collar", []))
    back, front = HAIR[p["hair"]]
    hair_paint = svg.linear([(0, p.get("hair_light", p["hair_colour"])), (1, p["hair_colour"])])
    if back:
        out.append(path(back, fill=hair_paint, **OUTLINE))
    # Ears and head, lit from the upper left.
    for sx in (-1, 1):
        out.append(ellipse(130 + sx * 60, 122, 12, 17, fill=skin, **OUTLINE))
        out.append(ellipse(130 + sx * 60, 122, 5, 9, fill=shade))
    out.append(path(HEAD, fill=svg.radial([(0, p.get("skin_light", "#ffe2c6")), (0.6, skin), (1, shade)],
                                          cx=0.42, cy=0.38, r=0.7), **OUTLINE))
    if p.get("wrinkles"):
        out.append(path("M92,142 C96,150 96,156 92,162 M168,142 C164,150 164,156 168,162 "
                        "M112,74 C122,70 138,70 148,74 M116,82 C124,79 136,79 144,82",
                        stroke=shade, stroke_width=3, fill="none", stroke_linecap="round"))
    # Cheeks, brows, eyes, nose, mouth.
    for sx in (-1, 1):
        out.append(ellipse(130 + sx * 34, 146, 13, 8, fill="#ff7a8a", fill_opacity=0.35))
    brow = p.get("brow", p["hair_colour"])
    lift = p.get("brow_lift", 0)
    out.append(path(f"M92,{98 - lift} Q106,{88 - lift} 120,{96 - lift} M140,{96 - lift} Q154,{88 - lift} 168,{98 - lift}",
                    stroke=brow, stroke_width=p.get("brow_width", 5), fill="none", stroke_linecap="round"))
    out.append(eyes(svg, open_, lashes=p.get("lashes", False), iris=p.get("iris", "#3a2a1a")))
    out.append(path("M131,124 C126,136 124,142 134,144", stroke=shade, stroke_width=3.5, fill="none",
                    stroke_linecap="round"))
    if p.get("beard"):
        out.append(path("M74,138 C78,182 102,202 130,202 C158,202 182,182 186,138 C178,160 162,170 152,166 "
                        "C140,160 120,160 108,166 C98,170 82,160 74,138 Z", fill=p.get("beard_colour", p["hair_colour"]),
                        **OUTLINE))
    lips = p.get("lips", "#8a1e2e")
    out.append(path("M108,156 Q130,180 152,156 Q130,164 108,156 Z", fill=lips, **OUTLINE))
    out.append(path("M114,159 Q130,166 146,159 L144,163 Q130,168 116,163 Z", fill="#fff"))
    if p.get("moustache"):
        out.append(path("M102,154 C110,140 126,142 130,148 C134,142 150,140 158,154 C148,150 140,156 130,153 "
                        "C120,156 112,150 102,154 Z", fill=p.get("beard_colour", p["hair_colour"]), **OUTLINE))
    out.append(path(front, fill=hair_paint, **OUTLINE))
    if p["hair"] == "bald":
        out.append(ellipse(112, 58, 16, 8, fill="#fff", fill_opacity=0.35, transform="rotate(-20 112 58)"))
    if p["hair"] == "ponytail":
        out.append(circle(184, 84, 7, fill=MAGENTA, **OUTLINE))
    out.extend(p.get("extras", []))
    if p.get("glasses"):
        g = p["glasses"]
        out.append(group([rrect(88, 102, 36, 32, 11, fill="#bfe9ff", fill_opacity=0.18, stroke=g, stroke_width=4),
                          rrect(136, 102, 36, 32, 11, fill="#bfe9ff", fill_opacity=0.18, stroke=g, stroke_width=4),
                          path("M124,114 Q130,108 136,114", stroke=g, stroke_width=4, fill="none")]))
    # A coloured rim of stage light along one side of the silhouette.
    body = group(out, filter=svg.shadow(0, 6, 6, 0.5))
    rim = p.get("rim")
    if rim:
        # A coloured back light from the studio, seen around the silhouette.
        halo = ellipse(150, 110, 84, 96, fill=svg.radial([(0, rim, 0.0), (0.75, rim, 0.35), (1, rim, 0)]))
        return halo + body
    return body


def earrings(colour):
    return [circle(70, 142, 5, fill=colour, **OUTLINE), circle(190, 142, 5, fill=colour, **OUTLINE)]


CONTESTANTS = [
    # Difficulty 1: two young newcomers.
    dict(skin="#f6c9a4", hair="ponytail", hair_colour="#b8501e", hair_light="#f08a3c", cloth="#ff5fae",
         cloth2="#9b1f66", lashes=True, lips="#c2304a", iris="#2f7a3a", rim=CYAN,
         collar=[path("M104,212 Q130,238 156,212", stroke="#fff", stroke_width=5, fill="none")]),
    dict(skin="#e9b38b", shade="#c7875b", hair="spiky", hair_colour="#2a1a12", hair_light="#5a3a24",
         cloth="#27c46b", cloth2="#0d5b36", rim=MAGENTA,
         clothes=[path("M96,204 C104,236 156,236 164,204", fill="#1a8f50", **OUTLINE),
                  path("M116,226 L114,262 M144,226 L146,262", stroke="#fff", stroke_width=4, fill="none",
                       stroke_linecap="round")]),
    # Difficulty 2: a pair with some shows behind them.
    dict(skin="#f1c6a0", hair="bob", hair_colour="#1d1230", hair_light="#4b3470", cloth="#1fa3a3",
         cloth2="#0b4a5a", lashes=True, lips="#a8224a", glasses="#7a1f5c", rim=GOLD,
         collar=[path("M100,206 L130,246 L160,206 Z", fill="#fff", **OUTLINE)] ,
         extras=earrings(GOLD)),
    dict(skin="#d9a27a", shade="#b27650", hair="crop", hair_colour="#5a3418", hair_light="#8a5a30",
         cloth="#f08a24", cloth2="#8a3a08", beard=True, beard_colour="#5a3418", rim=CYAN,
         collar=[path("M100,206 Q130,232 160,206", stroke="#7a2f06", stroke_width=6, fill="none")]),
    # Difficulty 3: seasoned champions.
    dict(skin="#f3cfb4", shade="#d3a07c", hair="bun", hair_colour="#a7a3b8", hair_light="#f1eff7",
         cloth="#7a2fc0", cloth2="#2c0c52", lashes=True, lips="#9b2040", glasses=GOLD_DARK, wrinkles=True,
         brow="#8d889c", rim=MAGENTA,
         collar=[group([circle(104 + k * 10, 214 + (4 - abs(k - 2.6)) * 3, 5, fill="#fff", stroke="#bba",
                               stroke_width=1) for k in range(6)])]),
    dict(skin="#efc3a0", shade="#c98f66", hair="bald", hair_colour="#b9b5c6", hair_light="#f4f2f9",
         cloth="#1b2a6b", cloth2="#070c2a", moustache=True, beard_colour="#d8d4e2", wrinkles=True,
         brow="#d8d4e2", brow_width=7, rim=GOLD,
         collar=[path("M104,206 L130,240 L156,206 Z", fill="#fff", **OUTLINE),
                 path("M112,214 L130,224 L112,234 Z M148,214 L130,224 L148,234 Z", fill="#d61f3c", **OUTLINE),
                 circle(130, 224, 5, fill="#a0122a")]),
]


def faces(svg, i, open_=True):
    return character(svg, CONTESTANTS[i], open_)


PLAYER = dict(skin="#eec4a2", hair="crop", hair_colour="#3a2a4a", hair_light="#6a5a80", cloth="#5b2bb5",
              cloth2="#1a0b4a", rim=CYAN,
              clothes=[path("M80,212 C94,250 166,250 180,212", fill="none", stroke="#9b7bff", stroke_width=8)])


def your_face(svg, _i):
    """The player: a plain friendly figure in a hoodie, wearing headphones."""
    out = [character(svg, PLAYER, True)]
    band = svg.linear([(0, GOLD_LIGHT), (0.5, AMBER), (1, GOLD_DARK)])
    out.append(path("M62,122 C56,40 96,18 130,18 C164,18 204,40 198,122", stroke=INK, stroke_width=18,
                    fill="none", stroke_linecap="round"))
    out.append(path("M62,122 C56,40 96,18 130,18 C164,18 204,40 198,122", stroke=band, stroke_width=12,
                    fill="none", stroke_linecap="round"))
    for sx in (-1, 1):
        cx = 130 + sx * 64
        out.append(rrect(cx - 17, 98, 34, 56, 15, fill=svg.linear([(0, "#3a2a6a"), (1, "#120a2a")]), **OUTLINE))
        out.append(rrect(cx - 10 + sx * 6, 106, 14, 40, 7, fill=CYAN, fill_opacity=0.85))
    return group(out)


HOST = dict(skin="#f2c39c", hair="slick", hair_colour="#171020", hair_light="#4a3a6a", cloth="#16122a",
            cloth2="#050308", brow_lift=4, rim=GOLD,
            extras=[path("M96,52 C116,36 152,34 174,50", stroke="#fff", stroke_opacity=0.45, stroke_width=5,
                         fill="none", stroke_linecap="round")],
            clothes=[path("M94,202 L130,282 L166,202 Z", fill="#fff", **OUTLINE),
                     path("M94,202 L124,282 L70,282 L64,226 Z M166,202 L136,282 L190,282 L196,226 Z",
                          fill="#2a2250", **OUTLINE)],
            collar=[path("M110,212 L130,224 L110,238 Z M150,212 L130,224 L150,238 Z", fill=GOLD, **OUTLINE),
                    circle(130, 225, 6, fill=AMBER, **OUTLINE)])


def grusk(svg, i):
    """The host, a showman with a microphone; frame 1 has his eyes shut."""
    face = character(svg, HOST, i == 0)
    out = [group(face, transform="translate(16 16) scale(1.42)")]
    # His hand brings the microphone up to the chin.
    mic = group([
        rrect(252, 310, 30, 120, 12, fill=svg.linear([(0, "#3a3a4a"), (1, "#0a0a12")], 0, 0, 1, 0), **OUTLINE),
        circle(267, 296, 30, fill=svg.radial([(0, "#f4f4ff"), (0.6, "#a8a8bc"), (1, "#55556a")]), **OUTLINE),
        path("M244,290 L290,290 M244,302 L290,302 M252,278 L282,278", stroke="#5a5a70", stroke_width=2),
        rrect(248, 330, 38, 14, 6, fill=GOLD, **OUTLINE),
        path("M230,380 C222,352 238,336 260,338 L290,342 C306,346 304,370 290,372 L284,404 C278,428 242,428 232,404 Z",
             fill=HOST["skin"], **OUTLINE),
        path("M260,352 L286,354 M258,368 L284,370", stroke="#c98f66", stroke_width=3, fill="none"),
    ], transform="rotate(-18 267 360)")
    sleeve = group([
        path("M196,440 C204,414 222,398 244,392 L286,404 C294,420 296,432 294,440 Z",
             fill=svg.linear([(0, "#2a2250"), (1, "#0a0814")]), **OUTLINE),
        path("M240,386 L290,400 L284,416 L236,402 Z", fill="#fff", **OUTLINE),
    ])
    out.append(group(sleeve, filter=svg.shadow(0, 4, 4, 0.4)))
    out.append(group(mic, filter=svg.shadow(0, 5, 5, 0.5)))
    return "".join(out)


SPRITES = {
    "faces": (6, 260, 280, (130, 140), lambda s, i: faces(s, i, True)),
    "faces_blink": (6, 260, 280, (130, 140), lambda s, i: faces(s, i, False)),
    "your_face": (1, 260, 280, (130, 140), your_face),
    "grusk": (2, 400, 440, (200, 220), grusk),
}

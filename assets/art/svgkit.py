"""Small helpers for writing the game's SVG art: gradients, soft shadows,
glossy bevelled plates and shadowed text, shared by make_art.py.

Shadows are built from feGaussianBlur + feOffset + feMerge because
rsvg-convert drops feDropShadow silently.
"""

from xml.sax.saxutils import escape

# Palette of the late-evening studio.
INK = "#12082b"          # outlines and deepest shade
NIGHT = "#0b0630"
INDIGO = "#1a0b4a"
VIOLET = "#3a1780"
PLUM = "#5b2bb5"
LILAC = "#9b7bff"
GOLD = "#ffd35a"
GOLD_LIGHT = "#fff1b8"
AMBER = "#f5a623"
GOLD_DARK = "#9a5a08"
MAGENTA = "#ff3fb4"
CYAN = "#39e0ff"
GREEN = "#27c46b"
GREEN_DARK = "#0d6b36"
RED = "#e8384f"
RED_DARK = "#7d0f22"

DISPLAY = "Roboto"            # weight 900: Roboto Black
CONDENSED = "Roboto Condensed"  # weight 700
BODY = "PT Sans"              # weight 700
NARROW = "PT Sans Narrow"     # weight 700


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    return str(v)


class Svg:
    """One SVG document: a defs section and a body, with unique ids."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._next_id = 0
        self._filters = {}

    def uid(self, stem):
        self._next_id += 1
        return f"{stem}{self._next_id}"

    def add(self, *fragments):
        self.body.extend(fragments)

    def define(self, fragment):
        self.defs.append(fragment)

    # --- paints ------------------------------------------------------------
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = self.uid("lg")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.define(f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" '
                    f'x2="{fmt(x2)}" y2="{fmt(y2)}"{units}>{_stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self.uid("rg")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        focus = ""
        if fx is not None:
            focus = f' fx="{fmt(fx)}" fy="{fmt(fy)}"'
        self.define(f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"'
                    f'{focus}{units}>{_stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    # --- filters -------------------------------------------------------------
    def shadow(self, dx=0, dy=6, blur=6, opacity=0.55, color="#000"):
        """Soft drop shadow under the element, the element itself on top."""
        key = ("shadow", dx, dy, blur, opacity, color)
        if key not in self._filters:
            fid = self.uid("sh")
            self.define(
                f'<filter id="{fid}" x="-30%" y="-30%" width="160%" height="160%">'
                f'<feGaussianBlur in="SourceAlpha" stdDeviation="{fmt(blur)}"/>'
                f'<feOffset dx="{fmt(dx)}" dy="{fmt(dy)}" result="o"/>'
                f'<feFlood flood-color="{color}" flood-opacity="{fmt(opacity)}"/>'
                f'<feComposite in2="o" operator="in" result="s"/>'
                f'<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge>'
                f'</filter>')
            self._filters[key] = f"url(#{fid})"
        return self._filters[key]

    def glow(self, blur=8, strength=1):
        """A halo of the element's own colours around it."""
        key = ("glow", blur, strength)
        if key not in self._filters:
            fid = self.uid("gl")
            nodes = "".join('<feMergeNode in="b"/>' for _ in range(strength))
            self.define(
                f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                f'<feGaussianBlur in="SourceGraphic" stdDeviation="{fmt(blur)}" result="b"/>'
                f'<feMerge>{nodes}<feMergeNode in="SourceGraphic"/></feMerge></filter>')
            self._filters[key] = f"url(#{fid})"
        return self._filters[key]

    def blur(self, amount):
        key = ("blur", amount)
        if key not in self._filters:
            fid = self.uid("bl")
            self.define(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                        f'<feGaussianBlur stdDeviation="{fmt(amount)}"/></filter>')
            self._filters[key] = f"url(#{fid})"
        return self._filters[key]

    def clip(self, inner):
        cid = self.uid("cp")
        self.define(f'<clipPath id="{cid}">{inner}</clipPath>')
        return f"url(#{cid})"

    def render(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
                f'height="{self.height}" viewBox="0 0 {self.width} {self.height}">\n'
                f'<defs>\n' + "\n".join(self.defs) + '\n</defs>\n'
                + "\n".join(self.body) + '\n</svg>\n')


def _stops(stops):
    out = []
    for stop in stops:
        offset, color = stop[0], stop[1]
        opacity = stop[2] if len(stop) > 2 else 1
        op = f' stop-opacity="{fmt(opacity)}"' if opacity != 1 else ""
        out.append(f'<stop offset="{fmt(offset)}" stop-color="{color}"{op}/>')
    return "".join(out)


def frame(index, width, height, content):
    """One frame of a horizontal strip; the nested svg clips it to its cell."""
    return (f'<svg x="{index * width}" y="0" width="{width}" height="{height}" '
            f'overflow="hidden">{content}</svg>')


def rrect(x, y, w, h, r, **attrs):
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}"{_attrs(attrs)}/>'


def circle(cx, cy, r, **attrs):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{_attrs(attrs)}/>'


def ellipse(cx, cy, rx, ry, **attrs):
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"{_attrs(attrs)}/>'


def path(d, **attrs):
    return f'<path d="{d}"{_attrs(attrs)}/>'


def group(content, **attrs):
    if isinstance(content, (list, tuple)):
        content = "".join(content)
    return f'<g{_attrs(attrs)}>{content}</g>'


def _attrs(attrs):
    out = []
    for key, value in attrs.items():
        if value is None:
            continue
        key = key.rstrip("_").replace("_", "-")
        out.append(f' {key}="{fmt(value)}"')
    return "".join(out)


def text(x, y, s, size, family=DISPLAY, weight=900, fill="#fff", anchor="middle",
         shadow=None, spacing=None, stroke=None, stroke_width=None, extra=""):
    """Text with an optional hard black copy offset by shadow=(dx, dy)."""
    body = escape(s)
    common = (f' font-family="{family}" font-weight="{weight}" font-size="{fmt(size)}"'
              f' text-anchor="{anchor}"')
    if spacing is not None:
        common += f' letter-spacing="{fmt(spacing)}"'
    out = []
    if shadow:
        dx, dy = shadow
        out.append(f'<text x="{fmt(x + dx)}" y="{fmt(y + dy)}"{common} fill="#000"'
                   f' fill-opacity="0.85">{body}</text>')
    st = ""
    if stroke:
        st = f' stroke="{stroke}" stroke-width="{fmt(stroke_width or 2)}" paint-order="stroke"'
    out.append(f'<text x="{fmt(x)}" y="{fmt(y)}"{common} fill="{fill}"{st}{extra}>{body}</text>')
    return "".join(out)


def lines(x, y, rows, size, step, **kw):
    """Several centred lines of text, each line's baseline step below the last."""
    return "".join(text(x, y + i * step, row, size, **kw) for i, row in enumerate(rows))


def plate(svg, x, y, w, h, r, face=(PLUM, INDIGO), rim=(GOLD_LIGHT, AMBER, GOLD_DARK),
          rim_width=5, gloss=0.38, shadow=True, inner_glow=None):
    """A glossy bevelled plate: soft shadow, metal rim, face, highlight."""
    out = []
    rim_paint = svg.linear([(0, rim[0]), (0.45, rim[1]), (1, rim[2])])
    face_paint = svg.linear([(0, face[0]), (1, face[1])])
    body = rrect(x, y, w, h, r, fill=rim_paint)
    if shadow:
        body = group(body, filter=svg.shadow(0, 6, 7, 0.6))
    out.append(body)
    iw = rim_width
    out.append(rrect(x + iw, y + iw, w - 2 * iw, h - 2 * iw, max(r - iw, 1), fill=face_paint))
    if inner_glow:
        g = svg.radial([(0, inner_glow, 0.55), (1, inner_glow, 0)], cx=0.5, cy=0.15, r=0.7)
        out.append(rrect(x + iw, y + iw, w - 2 * iw, h - 2 * iw, max(r - iw, 1), fill=g))
    # Bevel: a light line along the top inside edge, a dark one along the bottom.
    bevel = svg.linear([(0, "#fff", 0.55), (0.12, "#fff", 0), (0.85, "#000", 0), (1, "#000", 0.45)])
    out.append(rrect(x + iw + 1, y + iw + 1, w - 2 * iw - 2, h - 2 * iw - 2, max(r - iw - 1, 1),
                     fill="none", stroke=bevel, stroke_width=3))
    if gloss:
        gl = svg.linear([(0, "#fff", gloss), (1, "#fff", 0.02)])
        gh = (h - 2 * iw) * 0.48
        out.append(rrect(x + iw + 4, y + iw + 3, w - 2 * iw - 8, gh, max(r - iw - 3, 1), fill=gl))
    return "".join(out)


def star(cx, cy, r_out, r_in, points=5, rotation=-90):
    import math
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rotation + k * 180 / points)
        pts.append(f"{fmt(cx + r * math.cos(a))},{fmt(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + " Z"


def quaver(x, y, s=1.0):
    """Path of an eighth note whose head's centre is at (x, y); s scales it."""
    def p(dx, dy):
        return f"{fmt(x + dx * s)},{fmt(y + dy * s)}"
    # Head (tilted ellipse drawn as two arcs), stem, flag.
    return (f"M{p(-13, 4)} C{p(-15, -6)} {p(-2, -13)} {p(9, -9)} L{p(9, -70)} L{p(15, -70)} "
            f"C{p(17, -56)} {p(38, -50)} {p(36, -26)} C{p(34, -38)} {p(24, -44)} {p(15, -45)} "
            f"L{p(15, -2)} C{p(16, 8)} {p(2, 14)} {p(-7, 12)} C{p(-11, 11)} {p(-13, 8)} {p(-13, 4)} Z")


def beamed_notes(x, y, s=1.0):
    """Two beamed eighth notes; (x, y) is the left head's centre."""
    def p(dx, dy):
        return f"{fmt(x + dx * s)},{fmt(y + dy * s)}"
    head = lambda cx, cy: (f"M{p(cx - 13, cy + 4)} C{p(cx - 15, cy - 6)} {p(cx - 2, cy - 13)} {p(cx + 9, cy - 9)} "
                           f"C{p(cx + 16, cy - 5)} {p(cx + 13, cy + 9)} {p(cx + 2, cy + 12)} "
                           f"C{p(cx - 8, cy + 15)} {p(cx - 12, cy + 10)} {p(cx - 13, cy + 4)} Z")
    return (head(0, 0) + head(54, -10)
            + f"M{p(8, -4)} L{p(8, -72)} L{p(63, -84)} L{p(63, -14)} L{p(57, -14)} L{p(57, -64)} "
              f"L{p(14, -55)} L{p(14, -4)} Z M{p(14, -68)} L{p(57, -78)} L{p(57, -64)} L{p(14, -55)} Z")

#!/usr/bin/env python3
"""Draws the embedded pictures of the app as small SVG files.

Every picture is ours: simple geometric shapes on a 48 x 48 canvas, white on
transparent so that skins can tint them. Run it from the repository root to
rewrite src/Assets/symbols/ and src/Assets/symbols.qrc.
"""
import os

OUT = os.path.join("src", "Assets", "symbols")
W = "#FFFFFF"


def svg(body, w=48, h=48):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{body}</svg>\n')


def stroke(d, width=5):
    return (f'<path d="{d}" fill="none" stroke="{W}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def fill(d, color=W):
    return f'<path d="{d}" fill="{color}"/>'


def circle(cx, cy, r, color=W, width=None):
    if width:
        return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{color}" stroke-width="{width}"/>'
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{color}"/>'


def rect(x, y, w, h, color, rx=0):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{color}"/>'


def round_button(inner, bg="#3A3A3A", opacity=1.0):
    return (f'<circle cx="24" cy="24" r="22" fill="{bg}" fill-opacity="{opacity}"/>' + inner)


symbols = {
    "arrowBack": stroke("M30 8 L14 24 L30 40"),
    "arrowNext": stroke("M18 8 L34 24 L18 40"),
    "back": stroke("M40 24 H10 M22 12 L10 24 L22 36"),
    "next": stroke("M8 24 H38 M26 12 L38 24 L26 36"),
    "plus": stroke("M24 8 V40 M8 24 H40"),
    "minus": stroke("M8 24 H40"),
    "moveUp": stroke("M10 32 L24 16 L38 32"),
    "moveDown": stroke("M10 16 L24 32 L38 16"),
    "moveLeft": stroke("M32 10 L16 24 L32 38"),
    "moveRight": stroke("M16 10 L32 24 L16 38"),
    "close": stroke("M12 12 L36 36 M36 12 L12 36"),
    "drag": circle(17, 12, 3) + circle(31, 12, 3) + circle(17, 24, 3) + circle(31, 24, 3)
    + circle(17, 36, 3) + circle(31, 36, 3),
    "key": circle(15, 24, 8, W, 4) + stroke("M23 24 H42 M36 24 V32 M42 24 V30", 4),
    "keyBackground": rect(2, 2, 44, 44, "#2F6DB5", 8) + circle(15, 24, 8, W, 4)
    + stroke("M23 24 H42 M36 24 V32 M42 24 V30", 4),
    "couponRightStretchUp": rect(0, 4, 48, 40, "#E0E0E0"),
    "couponRightStretchOver": rect(0, 4, 48, 40, "#C8C8C8"),
    "couponRightPerforatedUp": rect(0, 4, 40, 40, "#E0E0E0") + "".join(
        circle(44, y, 2.5, "#E0E0E0") for y in range(8, 44, 8)),
    "couponRightPerforatedOver": rect(0, 4, 40, 40, "#C8C8C8") + "".join(
        circle(44, y, 2.5, "#C8C8C8") for y in range(8, 44, 8)),
    "questionBoxUp": rect(2, 2, 44, 44, "#5A5A5A", 6) + stroke("M17 18 Q17 10 24 10 Q31 10 31 17 Q31 22 24 25 V30", 4)
    + circle(24, 37, 2.5),
    "questionBoxOver": rect(2, 2, 44, 44, "#787878", 6) + stroke("M17 18 Q17 10 24 10 Q31 10 31 17 Q31 22 24 25 V30", 4)
    + circle(24, 37, 2.5),
    "questionBoxDown": rect(2, 2, 44, 44, "#3C3C3C", 6) + stroke("M17 18 Q17 10 24 10 Q31 10 31 17 Q31 22 24 25 V30", 4)
    + circle(24, 37, 2.5),
    "play": fill("M14 8 L40 24 L14 40 Z"),
    "pause": rect(12, 8, 8, 32, W) + rect(28, 8, 8, 32, W),
    "stop": rect(10, 10, 28, 28, W),
    "videoPauseOverlay": round_button(rect(16, 14, 6, 20, W) + rect(26, 14, 6, 20, W), "#000000", 0.5),
    "videoPlayOverlay": round_button(fill("M19 13 L35 24 L19 35 Z"), "#000000", 0.5),
    "videoStopOverlay": round_button(rect(15, 15, 18, 18, W), "#000000", 0.5),
    "videoFullscreenReturn": stroke("M18 6 V18 H6 M30 6 V18 H42 M18 42 V30 H6 M30 42 V30 H42", 4),
    "videoFullscreen": stroke("M6 16 V6 H16 M32 6 H42 V16 M6 32 V42 H16 M42 32 V42 H32", 4),
    "homeButton": stroke("M6 24 L24 8 L42 24 M12 20 V40 H36 V20", 4) + rect(20, 28, 8, 12, W),
    "advancedBackButton": stroke("M26 10 L12 24 L26 38 M38 10 L24 24 L38 38", 4),
    "menu": stroke("M8 12 H40 M8 24 H40 M8 36 H40", 5),
    "mapZoomIn": round_button(stroke("M24 13 V35 M13 24 H35", 4)),
    "mapZoomOut": round_button(stroke("M13 24 H35", 4)),
    "mapJumpToBlueDot": round_button(circle(24, 24, 12, W, 2.5) + circle(24, 24, 6, "#2E7CF6")),
    "mapJumpToMeDot": round_button(stroke("M24 6 V14 M24 34 V42 M6 24 H14 M34 24 H42", 3)
                                   + circle(24, 24, 9, W, 3) + circle(24, 24, 4)),
    "mapRoad": round_button(fill("M20 8 H28 L34 40 H14 Z", "#9A9A9A") + stroke("M24 12 V17 M24 22 V27 M24 32 V37", 2.5)),
    # The map's filter panel: its handle and the two looks of a row's switch.
    "mapFilter": stroke("M10 12 H38 L28 25 V37 L20 32 V25 Z", 4),
    "mapFilterOn": f'<rect x="8" y="8" width="32" height="32" rx="5" fill="none" stroke="{W}" stroke-width="4"/>'
    + stroke("M15 24 L21 30 L33 17", 5),
    "mapFilterOff": f'<rect x="8" y="8" width="32" height="32" rx="5" fill="none" stroke="{W}" stroke-width="4"/>',
    "mapSatellite": round_button(rect(19, 19, 10, 10, W) + rect(7, 20, 10, 8, "#6FA8FF")
                                 + rect(31, 20, 10, 8, "#6FA8FF") + stroke("M17 24 H19 M29 24 H31", 2)),
}

# The loading animation: a ring of dots fading round; the loading box turns it.
dots = ""
for i in range(12):
    import math
    a = math.radians(i * 30)
    x = 24 + 17 * math.sin(a)
    y = 24 - 17 * math.cos(a)
    opacity = 0.15 + 0.85 * (i / 11)
    dots += f'<circle cx="{x:.2f}" cy="{y:.2f}" r="3.4" fill="#FFFFFF" fill-opacity="{opacity:.2f}"/>'
symbols["loadingMovie"] = dots


def stripes_h(colors):
    h = 32 / len(colors)
    return "".join(rect(0, i * h, 48, h + 0.01, c) for i, c in enumerate(colors))


def stripes_v(colors):
    w = 48 / len(colors)
    return "".join(rect(i * w, 0, w + 0.01, 32, c) for i, c in enumerate(colors))


flags = {
    "flagDE": stripes_h(["#000000", "#DD0000", "#FFCE00"]),
    "flagFR": stripes_v(["#0055A4", "#FFFFFF", "#EF4135"]),
    "flagIT": stripes_v(["#009246", "#FFFFFF", "#CE2B37"]),
    "flagRO": stripes_v(["#002B7F", "#FCD116", "#CE1126"]),
    "flagRU": stripes_h(["#FFFFFF", "#0039A6", "#D52B1E"]),
    "flagHR": stripes_h(["#FF0000", "#FFFFFF", "#171796"]) + rect(19, 9, 10, 12, "#FF0000"),
    "flagPL": stripes_h(["#FFFFFF", "#DC143C"]),
    "flagES": rect(0, 0, 48, 32, "#AA151B") + rect(0, 8, 48, 16, "#F1BF00"),
    "flagPT": rect(0, 0, 48, 32, "#FF0000") + rect(0, 0, 19, 32, "#006600") + circle(19, 16, 6, "#FFCC00"),
    "flagEL": "".join(rect(0, i * 32 / 9, 48, 32 / 9 + 0.01, "#0D5EAF" if i % 2 == 0 else "#FFFFFF")
                      for i in range(9)) + rect(0, 0, 18, 17.8, "#0D5EAF")
    + rect(7, 0, 4, 17.8, "#FFFFFF") + rect(0, 7, 18, 4, "#FFFFFF"),
    "flagTR": rect(0, 0, 48, 32, "#E30A17") + circle(19, 16, 8, "#FFFFFF") + circle(21, 16, 6.4, "#E30A17")
    + fill("M28 16 L34 14 L31 18.5 L31 13.5 L34 18 Z", "#FFFFFF"),
    "flagEN": rect(0, 0, 48, 32, "#012169") + stroke("M0 0 L48 32 M48 0 L0 32", 6).replace(W, "#FFFFFF")
    + rect(20, 0, 8, 32, "#FFFFFF") + rect(0, 12, 48, 8, "#FFFFFF")
    + rect(22, 0, 4, 32, "#C8102E") + rect(0, 14, 48, 4, "#C8102E"),
    "flagAR": stripes_h(["#007A3D", "#FFFFFF", "#000000"]) + fill("M0 0 L16 16 L0 32 Z", "#CE1126"),
}

header = svg(
    rect(0, 0, 640, 120, "#1E1E1E")
    + rect(0, 112, 640, 8, "#E2001A")
    + circle(70, 56, 34, "#E2001A")
    + stroke("M52 74 L52 40 Q70 30 88 40 L88 74", 6).replace('stroke-width="6"', 'stroke-width="6"')
    + '<text x="124" y="70" font-family="DejaVu Sans, sans-serif" font-size="40" font-weight="bold" '
    'fill="#FFFFFF">Fahrschule</text>', 640, 120)

os.makedirs(OUT, exist_ok=True)
names = []
for name, body in symbols.items():
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(svg(body))
    names.append(name)
for name, body in flags.items():
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(svg(body, 48, 32))
    names.append(name)
with open(os.path.join(OUT, "header.svg"), "w") as f:
    f.write(header)
names.append("header")

with open(os.path.join("src", "Assets", "symbols.qrc"), "w") as f:
    f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n  <qresource prefix="/symbols">\n')
    for name in sorted(names):
        f.write(f'    <file alias="{name}.svg">symbols/{name}.svg</file>\n')
    f.write("  </qresource>\n</RCC>\n")
print(len(names), "pictures")

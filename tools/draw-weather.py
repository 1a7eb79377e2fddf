#!/usr/bin/env python3
"""Draws the weather pictures of the app as small SVG files.

Every picture is ours: a sun or a moon, clouds, drops, flakes, bolts and
bands of fog made of simple shapes on a 64 x 64 canvas, in colour. Run it
from the repository root to rewrite src/Assets/weather/ and
src/Assets/weather.qrc.
"""
import math
import os

OUT = os.path.join("src", "Assets", "weather")
SUN = "#F5B301"
SUN_RAY = "#F7C744"
MOON = "#E8E2B8"
MOON_SHADE = "#1E2A47"
CLOUD = "#C9D1D9"
CLOUD_EDGE = "#8C98A4"
DARK = "#6B7683"
DARK_EDGE = "#48525C"
RAIN = "#2F80ED"
SNOW = "#7FB7E6"
BOLT = "#F2C94C"
BOLT_EDGE = "#C98B00"


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
            f'{body}</svg>\n')


def sun(cx=32, cy=32, r=12, rays=True):
    out = ""
    if rays:
        for i in range(8):
            a = i * math.pi / 4
            x1, y1 = cx + math.cos(a) * (r + 4), cy + math.sin(a) * (r + 4)
            x2, y2 = cx + math.cos(a) * (r + 10), cy + math.sin(a) * (r + 10)
            out += (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{SUN_RAY}" '
                    'stroke-width="3" stroke-linecap="round"/>')
    out += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{SUN}"/>'
    return out


def moon(cx=32, cy=32, r=13):
    # A crescent: the disc with a shifted disc cut out through a mask.
    mid = f"m{cx}{cy}{r}"
    return (f'<defs><mask id="{mid}"><rect width="64" height="64" fill="#FFFFFF"/>'
            f'<circle cx="{cx + r * 0.55:.1f}" cy="{cy - r * 0.45:.1f}" r="{r * 0.85:.1f}" fill="#000000"/></mask></defs>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{MOON}" mask="url(#{mid})"/>'
            f'<circle cx="{cx + r * 0.9:.1f}" cy="{cy - r * 1.1:.1f}" r="1.5" fill="{MOON}"/>'
            f'<circle cx="{cx + r * 1.4:.1f}" cy="{cy - r * 0.2:.1f}" r="1" fill="{MOON}"/>')


def cloud(x=8, y=22, scale=1.0, dark=False):
    fill = DARK if dark else CLOUD
    edge = DARK_EDGE if dark else CLOUD_EDGE
    s = scale
    shape = (f'<g transform="translate({x},{y}) scale({s})">'
             f'<path d="M10 30 a10 10 0 0 1 2 -19.8 a14 14 0 0 1 26 -3 a11 11 0 0 1 10 22.8 z" '
             f'fill="{fill}" stroke="{edge}" stroke-width="2" stroke-linejoin="round"/></g>')
    return shape


def drops(positions, slant=0):
    out = ""
    for (x, y) in positions:
        out += (f'<line x1="{x}" y1="{y}" x2="{x - 2 - slant}" y2="{y + 7}" stroke="{RAIN}" stroke-width="3" '
                'stroke-linecap="round"/>')
    return out


def flakes(positions, r=3.5):
    out = ""
    for (x, y) in positions:
        for i in range(3):
            a = i * math.pi / 3
            dx, dy = math.cos(a) * r, math.sin(a) * r
            out += (f'<line x1="{x - dx:.1f}" y1="{y - dy:.1f}" x2="{x + dx:.1f}" y2="{y + dy:.1f}" '
                    f'stroke="{SNOW}" stroke-width="1.8" stroke-linecap="round"/>')
    return out


def bolt(x=30, y=40):
    return (f'<path d="M{x} {y} l-6 12 h6 l-3 10 l11 -15 h-6 l4 -7 z" fill="{BOLT}" stroke="{BOLT_EDGE}" '
            'stroke-width="1" stroke-linejoin="round"/>')


def bands(color, ys, dash=None, wave=False, width=3.5):
    out = ""
    for i, y in enumerate(ys):
        x1, x2 = (8, 56) if i % 2 == 0 else (14, 50)
        if wave:
            d = f"M{x1} {y} q6 -4 12 0 t12 0 t12 0 t12 0"
            out += (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
                    'stroke-linecap="round"/>')
        else:
            extra = f' stroke-dasharray="{dash}"' if dash else ""
            out += (f'<line x1="{x1}" y1="{y}" x2="{x2}" y2="{y}" stroke="{color}" stroke-width="{width}" '
                    f'stroke-linecap="round"{extra}/>')
    return out


def sky(night, cx=22, cy=20, r=10):
    return moon(cx, cy, r) if night else sun(cx, cy, r)


def chance(night, below, dark=False):
    return sky(night, 22, 20, 10) + cloud(14, 22, 0.8, dark) + below


def pictures():
    p = {}
    for night in (False, True):
        n = "_NIGHT" if night else ""
        p["SUNNY" + n] = moon(30, 34, 16) if night else sun(32, 32, 13)
        p["MOSTLY_SUNNY" + n] = sky(night, 26, 26, 13) + cloud(22, 32, 0.65)
        p["PARTLY_CLOUDY" + n] = sky(night, 24, 22, 12) + cloud(10, 26, 0.85)
        p["MOSTLY_CLOUDY" + n] = sky(night, 20, 18, 9) + cloud(6, 20, 1.05)
        p["CHANCE_OF_RAIN" + n] = chance(night, drops([(28, 48), (38, 48)]))
        p["CHANCE_OF_SNOW" + n] = chance(night, flakes([(28, 52), (40, 52)]))
        p["CHANCE_OF_STORM" + n] = chance(night, bolt(36, 42), dark=True)
        p["CHANCE_OF_TSTORM" + n] = chance(night, bolt(38, 42) + drops([(26, 48)]), dark=True)
        p["FLURRIES" + n] = sky(night, 22, 20, 10) + flakes([(20, 46), (34, 40), (46, 50), (30, 56)], 3)
        p["FOG" + n] = sky(night, 24, 18, 10) + bands("#9AA5B1", [34, 42, 50, 58])
        p["HAZE" + n] = sky(night, 32, 24, 12) + bands("#C8B27A", [44, 52, 60], dash="6 4")
        p["MIST" + n] = sky(night, 26, 20, 10) + bands("#B9C3CC", [38, 48, 58], width=2.5)
        p["SMOKE" + n] = sky(night, 24, 18, 9) + bands("#7D7D7D", [36, 46, 56], wave=True)
    p["CLOUDY"] = cloud(6, 14, 1.05) + cloud(18, 28, 0.75)
    p["DUST"] = bands("#B8865B", [24, 34, 44], wave=True) + "".join(
        f'<circle cx="{x}" cy="{y}" r="1.8" fill="#A0703F"/>' for x, y in
        [(14, 52), (24, 56), (36, 52), (48, 57), (54, 50)])
    p["ICY"] = flakes([(32, 28)], 14) + bands(SNOW, [54], width=4) + bands("#DDEFFB", [59], width=3)
    p["RAIN_SNOW"] = cloud(8, 10, 1.0) + drops([(22, 44), (42, 44)]) + flakes([(32, 52)])
    p["RAIN"] = cloud(8, 10, 1.0) + drops([(20, 44), (32, 44), (44, 44)])
    p["SHOWERS"] = cloud(8, 10, 1.0) + drops([(18, 42), (28, 46), (38, 42), (48, 46), (24, 54), (40, 54)], 2)
    p["SLEET"] = cloud(8, 10, 1.0) + drops([(20, 44), (40, 50)]) + flakes([(30, 50), (48, 44)])
    p["SNOW"] = cloud(8, 10, 1.0) + flakes([(20, 46), (32, 52), (44, 46)])
    p["STORM"] = cloud(8, 10, 1.0, dark=True) + bolt(32, 40) + bands("#9AA5B1", [58], width=2.5)
    p["THUNDERSTORM"] = cloud(8, 10, 1.0, dark=True) + bolt(34, 40) + drops([(18, 46), (48, 46)])
    p["DUNNO"] = ('<circle cx="32" cy="32" r="24" fill="none" stroke="#8C98A4" stroke-width="4"/>'
                  '<path d="M24 26 a8 8 0 1 1 11 7.4 c-2 1 -3 2.4 -3 4.6 v2" fill="none" stroke="#8C98A4" '
                  'stroke-width="4" stroke-linecap="round"/><circle cx="32" cy="47" r="2.6" fill="#8C98A4"/>')
    p["LOADING"] = "".join(
        f'<circle cx="{32 + math.cos(i * math.pi / 4) * 20:.1f}" cy="{32 + math.sin(i * math.pi / 4) * 20:.1f}" '
        f'r="{2 + i * 0.6:.1f}" fill="#8C98A4" fill-opacity="{0.3 + i * 0.1:.1f}"/>' for i in range(8))
    return p


def file_name(constant):
    parts = constant.lower().split("_")
    return parts[0] + "".join(w.capitalize() for w in parts[1:]) + ".svg"


def main():
    os.makedirs(OUT, exist_ok=True)
    drawn = pictures()
    for constant, body in sorted(drawn.items()):
        with open(os.path.join(OUT, file_name(constant)), "w") as f:
            f.write(svg(body))
    with open(os.path.join("src", "Assets", "weather.qrc"), "w") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n  <qresource prefix="/weather">\n')
        for constant in sorted(drawn):
            name = file_name(constant)
            f.write(f'    <file alias="{name}">weather/{name}</file>\n')
        f.write("  </qresource>\n</RCC>\n")
    print(len(drawn), "pictures")


if __name__ == "__main__":
    main()

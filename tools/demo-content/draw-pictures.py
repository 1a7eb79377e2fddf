#!/usr/bin/env python3
"""Draws the pictures of the demo driving school as PNG files.

Every picture is ours: flat shapes (a country road, traffic signs, a learner
car, the school house, tile icons) drawn span by span on a canvas twice the
final size and averaged down, written as PNG with zlib and struct only.
Run it from anywhere; it rewrites the files under media/ beside this script
(all of them, or the ones named as arguments). The town plan (4000 x 3000,
for zooming) is drawn without supersampling.
The ids and file names must match media.xml.
"""
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "media")
SCALE = 2  # supersampling factor


def hex_rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


class Canvas:
    def __init__(self, width, height, background, scale=SCALE):
        self.s = scale
        self.w = width * scale
        self.h = height * scale
        self.width = width
        self.height = height
        row = bytes(hex_rgb(background)) * self.w
        self.rows = [bytearray(row) for _ in range(self.h)]

    # All coordinates are in final pixels; spans are filled at the
    # supersampled resolution.
    def _span(self, y, x0, x1, rgb):
        if y < 0 or y >= self.h:
            return
        x0 = max(0, int(math.ceil(x0 - 0.5)))
        x1 = min(self.w, int(math.floor(x1 - 0.5)) + 1)
        if x1 > x0:
            self.rows[y][x0 * 3:x1 * 3] = bytes(rgb) * (x1 - x0)

    def polygon(self, points, color):
        rgb = hex_rgb(color)
        pts = [(x * self.s, y * self.s) for x, y in points]
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            cy = y + 0.5
            xs = []
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                self._span(y, xs[i], xs[i + 1], rgb)

    def rect(self, x, y, w, h, color):
        self.polygon([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], color)

    def circle(self, cx, cy, r, color):
        rgb = hex_rgb(color)
        cx, cy, r = cx * self.s, cy * self.s, r * self.s
        for y in range(max(0, int(cy - r)), min(self.h, int(cy + r) + 1)):
            dy = y + 0.5 - cy
            if abs(dy) <= r:
                dx = math.sqrt(r * r - dy * dy)
                self._span(y, cx - dx, cx + dx, rgb)

    def ring(self, cx, cy, r, width, color, inner_color):
        self.circle(cx, cy, r, color)
        self.circle(cx, cy, r - width, inner_color)

    def line(self, x0, y0, x1, y1, width, color):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny),
                      (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], color)

    def regular(self, cx, cy, r, sides, color, rotation=0.0):
        self.polygon([(cx + r * math.cos(rotation + 2 * math.pi * i / sides),
                       cy + r * math.sin(rotation + 2 * math.pi * i / sides))
                      for i in range(sides)], color)

    def ellipse(self, cx, cy, rx, ry, color):
        self.polygon([(cx + rx * math.cos(2 * math.pi * i / 64), cy + ry * math.sin(2 * math.pi * i / 64))
                      for i in range(64)], color)

    def vertical_gradient(self, top, bottom):
        a, b = hex_rgb(top), hex_rgb(bottom)
        for y in range(self.h):
            t = y / max(1, self.h - 1)
            rgb = tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))
            self.rows[y][:] = bytes(rgb) * self.w

    def png(self):
        raw = bytearray()
        s = self.s
        if s == 1:  # large pictures are drawn without supersampling
            raw = b"".join(b"\x00" + bytes(row) for row in self.rows)
        for y in range(self.height if s == 2 else 0):
            r0, r1 = self.rows[y * s], self.rows[y * s + 1]
            raw.append(0)  # filter: none
            line = bytearray(self.width * 3)
            for x in range(self.width):
                i = x * 6
                for c in range(3):
                    line[x * 3 + c] = (r0[i + c] + r0[i + 3 + c] + r1[i + c] + r1[i + 3 + c] + 2) // 4
            raw += line

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def road():
    c = Canvas(640, 400, "#8FC9F0")
    c.rect(0, 0, 640, 120, "#A9D6F5")          # sky, lighter at the top
    c.circle(530, 70, 36, "#FFD84A")           # sun
    c.polygon([(0, 230), (160, 170), (330, 215), (470, 160), (640, 205), (640, 400), (0, 400)], "#6DB35A")
    c.polygon([(0, 290), (220, 250), (640, 285), (640, 400), (0, 400)], "#4E9A43")
    c.polygon([(300, 230), (340, 230), (560, 400), (80, 400)], "#5A5F66")   # road
    c.polygon([(300, 230), (304, 230), (96, 400), (80, 400)], "#F2F2F2")    # edge lines
    c.polygon([(336, 230), (340, 230), (560, 400), (544, 400)], "#F2F2F2")
    for i in range(6):                                                      # centre dashes
        t0, t1 = i / 6.0, i / 6.0 + 0.08
        y0, y1 = 230 + 170 * t0 * t0, 230 + 170 * t1 * t1
        w0, w1 = 1 + 5 * t0, 1 + 5 * t1
        c.polygon([(320 - w0, y0), (320 + w0, y0), (320 + w1, y1), (320 - w1, y1)], "#FFFFFF")
    for x, y, r in ((90, 215, 26), (140, 225, 20), (520, 200, 30), (580, 215, 22)):   # trees
        c.rect(x - 4, y, 8, 28, "#7A5230")
        c.circle(x, y - 4, r, "#2F7A34")
    return c


def give_way():
    c = Canvas(320, 320, "#FFFFFF")
    c.rect(152, 200, 16, 120, "#9AA0A6")       # post, behind the sign
    c.regular(160, 130, 120, 3, "#D52B1E", rotation=math.pi / 2)
    c.regular(160, 130, 78, 3, "#FFFFFF", rotation=math.pi / 2)
    return c


def no_entry():
    c = Canvas(320, 320, "#FFFFFF")
    c.circle(160, 160, 140, "#D52B1E")
    c.rect(60, 138, 200, 44, "#FFFFFF")
    return c


def car(width=480, height=300, background="#EAF4FB"):
    c = Canvas(width, height, background)
    k = width / 480.0

    def p(points):
        return [(x * k, y * k) for x, y in points]

    c.rect(0, 230 * k, width, height - 230 * k, "#BFC5CC")                # street
    c.polygon(p([(40, 200), (60, 150), (140, 140), (190, 90), (320, 90), (370, 140), (440, 150), (450, 200)]), "#1E73BE")
    c.polygon(p([(205, 100), (265, 100), (265, 140), (165, 140)]), "#CFE8F7")   # windows
    c.polygon(p([(275, 100), (315, 100), (350, 140), (275, 140)]), "#CFE8F7")
    c.rect(40 * k, 195 * k, 410 * k, 20 * k, "#17599A")
    for x in (130, 360):
        c.circle(x * k, 215 * k, 38 * k, "#222222")
        c.circle(x * k, 215 * k, 16 * k, "#9AA0A6")
    c.rect(205 * k, 150 * k, 44 * k, 44 * k, "#FFFFFF")                    # learner plate: a red L
    c.rect(217 * k, 157 * k, 8 * k, 30 * k, "#D52B1E")
    c.rect(217 * k, 179 * k, 22 * k, 8 * k, "#D52B1E")
    return c


def school():
    c = Canvas(480, 320, "#DDEFFC")
    c.rect(0, 260, 480, 60, "#6DB35A")
    c.rect(90, 130, 300, 140, "#F4E3C1")
    c.polygon([(70, 135), (240, 40), (410, 135)], "#B5483A")
    for x in (120, 200, 320):
        if x != 200:
            c.rect(x, 160, 40, 40, "#7FB9E6")
    c.rect(215, 190, 50, 80, "#7A5230")            # door
    c.rect(170, 100, 140, 26, "#FFFFFF")           # sign board with a stripe
    c.rect(180, 109, 120, 8, "#0099FF")
    return c


def background():
    c = Canvas(360, 640, "#FFFFFF")
    c.vertical_gradient("#F5FAFF", "#D7EAF8")
    c.polygon([(0, 560), (120, 520), (360, 545), (360, 640), (0, 640)], "#CDE6C4")
    c.polygon([(150, 640), (175, 530), (190, 530), (230, 640)], "#C9CDD2")
    return c


def icon(draw):
    c = Canvas(128, 128, "#0099FF")
    draw(c)
    return c


def icon_info(c):
    c.circle(64, 64, 46, "#FFFFFF")
    c.circle(64, 40, 8, "#0099FF")
    c.rect(57, 56, 14, 38, "#0099FF")


def icon_car(c):
    c.polygon([(18, 80), (26, 62), (46, 58), (56, 42), (84, 42), (94, 58), (110, 62), (112, 80)], "#FFFFFF")
    c.circle(42, 84, 11, "#FFFFFF")
    c.circle(90, 84, 11, "#FFFFFF")
    c.circle(42, 84, 5, "#0099FF")
    c.circle(90, 84, 5, "#0099FF")


def icon_calendar(c):
    c.rect(24, 30, 80, 72, "#FFFFFF")
    c.rect(24, 30, 80, 16, "#D52B1E")
    for row in range(3):
        for col in range(4):
            c.rect(32 + col * 18, 54 + row * 15, 10, 9, "#0099FF")


def icon_pin(c):
    c.polygon([(40, 58), (88, 58), (64, 108)], "#FFFFFF")
    c.circle(64, 50, 28, "#FFFFFF")
    c.circle(64, 50, 11, "#0099FF")


def icon_globe(c):
    c.ring(64, 64, 44, 7, "#FFFFFF", "#0099FF")
    c.ellipse(64, 64, 22, 40, "#FFFFFF")
    c.ellipse(64, 64, 16, 34, "#0099FF")
    c.rect(24, 61, 80, 6, "#FFFFFF")
    c.rect(61, 22, 6, 84, "#FFFFFF")


def icon_sun(c):
    for i in range(8):
        a = i * math.pi / 4
        c.line(64 + 30 * math.cos(a), 64 + 30 * math.sin(a), 64 + 52 * math.cos(a), 64 + 52 * math.sin(a), 8, "#FFD84A")
    c.circle(64, 64, 24, "#FFD84A")


# --- the gallery: road situations in mixed sizes, and a large town plan -----

def scene(width, height, sky, ground, horizon):
    c = Canvas(width, height, sky)
    c.rect(0, height * horizon, width, height * (1 - horizon), ground)
    return c


def roundabout():
    c = scene(800, 600, "#9FD3F5", "#6DB35A", 0.25)
    c.circle(400, 380, 230, "#5A5F66")
    c.circle(400, 380, 120, "#6DB35A")
    c.ring(400, 380, 126, 6, "#F2F2F2", "#6DB35A")
    c.circle(400, 380, 60, "#2F7A34")
    for angle in (0.0, 1.57, 3.14, 4.71):
        c.line(400 + 230 * math.cos(angle), 380 + 230 * math.sin(angle),
               400 + 420 * math.cos(angle), 380 + 420 * math.sin(angle), 110, "#5A5F66")
    c.regular(660, 110, 46, 3, "#D52B1E", -math.pi / 2)
    c.regular(660, 118, 30, 3, "#FFFFFF", -math.pi / 2)
    return c


def crossing():
    c = scene(600, 900, "#BFE3F7", "#8E959C", 0.3)
    c.polygon([(200, 270), (400, 270), (600, 900), (0, 900)], "#5A5F66")
    for i in range(7):
        y = 520 + i * 48
        c.rect(120 + i * 6, y, 360 - i * 12, 26, "#FFFFFF")
    c.circle(300, 150, 70, "#0066CC")
    c.regular(300, 150, 40, 3, "#FFFFFF", -math.pi / 2)
    return c


def parking():
    c = scene(1200, 500, "#A9D6F5", "#5A5F66", 0.3)
    for i in range(9):
        c.rect(60 + i * 125, 200, 8, 260, "#F2F2F2")
    for i, colour in enumerate(("#D52B1E", "#0099FF", "#FFD84A", "#2F7A34")):
        x = 90 + i * 250
        c.rect(x, 260, 80, 150, colour)
        c.rect(x + 10, 280, 60, 40, "#DDEFFC")
    c.rect(1080, 40, 90, 90, "#0066CC")
    c.rect(1105, 58, 14, 56, "#FFFFFF")
    c.circle(1130, 74, 18, "#FFFFFF")
    c.circle(1130, 74, 8, "#0066CC")
    return c


def stop_sign():
    c = Canvas(500, 500, "#EAF4FB")
    c.regular(250, 250, 220, 8, "#FFFFFF", math.pi / 8)
    c.regular(250, 250, 200, 8, "#D52B1E", math.pi / 8)
    for i, x in enumerate((110, 190, 270, 350)):
        c.rect(x, 215, 50, 70, "#FFFFFF")
        c.rect(x + 12, 227 + (i % 2) * 10, 26, 30, "#D52B1E")
    return c


def motorway():
    c = scene(960, 540, "#9FD3F5", "#6DB35A", 0.4)
    c.polygon([(420, 216), (540, 216), (960, 540), (0, 540)], "#5A5F66")
    c.polygon([(478, 216), (482, 216), (500, 540), (460, 540)], "#F2F2F2")
    c.rect(120, 60, 300, 110, "#1F5FAF")
    c.rect(140, 80, 260, 12, "#FFFFFF")
    c.rect(140, 110, 180, 12, "#FFFFFF")
    c.rect(640, 300, 120, 70, "#D52B1E")
    return c


def cyclist():
    c = scene(400, 640, "#DDEFFC", "#8E959C", 0.55)
    c.rect(120, 352, 160, 288, "#C94F4F")
    c.circle(200, 160, 110, "#FFFFFF")
    c.circle(200, 160, 96, "#0066CC")
    c.ring(160, 190, 26, 6, "#FFFFFF", "#0066CC")
    c.ring(240, 190, 26, 6, "#FFFFFF", "#0066CC")
    c.line(160, 190, 200, 140, 6, "#FFFFFF")
    c.line(200, 140, 240, 190, 6, "#FFFFFF")
    c.circle(205, 118, 10, "#FFFFFF")
    return c


def night():
    c = scene(1024, 768, "#0B1730", "#1E2A22", 0.45)
    c.circle(860, 120, 50, "#F4F1D0")
    c.polygon([(480, 346), (544, 346), (1024, 768), (0, 768)], "#2B2F36")
    c.polygon([(380, 560), (500, 420), (524, 420), (644, 560)], "#FFF3B0")  # headlights on the road
    for x in (120, 300, 720, 900):
        c.rect(x, 250, 8, 100, "#4A4F55")
        c.circle(x + 4, 246, 10, "#FFD84A")
    return c


def tunnel():
    c = scene(700, 350, "#A9D6F5", "#6DB35A", 0.35)
    c.ellipse(350, 350, 260, 230, "#7C6F64")
    c.ellipse(350, 350, 200, 180, "#1B1B1B")
    c.polygon([(300, 350), (400, 350), (480, 350), (220, 350)], "#5A5F66")
    c.rect(330, 150, 40, 40, "#FFFFFF")
    c.circle(350, 170, 16, "#FFD84A")
    return c


def town_plan():
    """A town plan of 4000 x 3000 pixels for the zoom: blocks, streets, a river."""
    w, h = 4000, 3000
    c = Canvas(w, h, "#EDE8DC", scale=1)
    c.polygon([(0, 2100), (900, 1900), (2100, 2250), (3200, 2000), (4000, 2200), (4000, 2500),
               (3200, 2300), (2100, 2550), (900, 2200), (0, 2400)], "#8CC3E8")          # river
    for row in range(12):
        for col in range(16):
            x, y = 80 + col * 245, 80 + row * 245
            if 1850 < y < 2550:
                continue
            colour = ("#F6D9A8", "#E2C2A0", "#CFE3B5", "#D9D2C5")[(row * 7 + col * 3) % 4]
            c.rect(x, y, 190, 190, colour)
            if (row + col) % 5 == 0:
                c.circle(x + 95, y + 95, 40, "#2F7A34")
    for i in range(17):
        c.rect(40 + i * 245, 0, 30, h, "#FFFFFF")                                      # streets
    for i in range(13):
        c.rect(0, 40 + i * 245, w, 30, "#FFFFFF")
    c.line(0, 0, w, h, 60, "#F2C14E")                                                # the main road
    c.rect(1960, 1160, 120, 120, "#D52B1E")                                          # the school
    c.rect(1990, 1190, 60, 60, "#FFFFFF")
    return c


PICTURES = {
    "road.png": road,
    "sign-give-way.png": give_way,
    "sign-no-entry.png": no_entry,
    "learner-car.png": car,
    "school-house.png": school,
    "background.png": background,
    "icon-info.png": lambda: icon(icon_info),
    "icon-car.png": lambda: icon(icon_car),
    "icon-calendar.png": lambda: icon(icon_calendar),
    "icon-pin.png": lambda: icon(icon_pin),
    "icon-globe.png": lambda: icon(icon_globe),
    "icon-sun.png": lambda: icon(icon_sun),
    "gallery-roundabout.png": roundabout,
    "gallery-crossing.png": crossing,
    "gallery-parking.png": parking,
    "gallery-stop.png": stop_sign,
    "gallery-motorway.png": motorway,
    "gallery-cyclist.png": cyclist,
    "gallery-night.png": night,
    "gallery-tunnel.png": tunnel,
    "town-plan.png": town_plan,
}


def main():
    # Only the pictures named on the command line, or all of them.
    wanted = sys.argv[1:] or list(PICTURES)
    os.makedirs(OUT, exist_ok=True)
    for name in wanted:
        draw = PICTURES[name]
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(draw().png())
        print("wrote", os.path.join("media", name))


if __name__ == "__main__":
    main()

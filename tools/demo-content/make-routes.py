#!/usr/bin/env python3
"""Writes the two practice routes of the demo driving school as GPX files.

Both tracks are ours, computed from a few waypoints around the town centre
of Wendelau (51.7063 N, 9.9921 E): the town loop (one segment) and the
country road with the motorway stretch (two segments, with elevations).
Points are laid every few metres along straight legs between the waypoints,
so the files look like a recorded drive. Run it from anywhere; it rewrites
the files under media/ beside this script. The ids and file names must
match media.xml, and the routes' lat/long in content-de.xml are the first
points of the tracks.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "media")
STEP_M = 25.0  # distance between two track points, metres


def leg(a, b):
    """Points from a to b (b excluded), about STEP_M apart."""
    lat0 = math.radians((a[0] + b[0]) / 2)
    dy = (b[0] - a[0]) * 111320.0
    dx = (b[1] - a[1]) * 111320.0 * math.cos(lat0)
    n = max(1, int(math.hypot(dx, dy) / STEP_M))
    return [(a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n) for i in range(n)]


def path(waypoints):
    points = []
    for a, b in zip(waypoints, waypoints[1:]):
        points += leg(a, b)
    points.append(waypoints[-1])
    return points


def elevation(lat, lon):
    # Gentle hills: 140 m in the valley, up to about 260 m on the ridge.
    return 140 + 60 * (1 + math.sin((lat - 51.70) * 300)) + 30 * (1 + math.cos((lon - 9.95) * 200))


def gpx(name, segments, with_elevation):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<gpx version="1.1" creator="Fahrschule Wendelau make-routes.py"',
        '     xmlns="http://www.topografix.com/GPX/1/1"',
        '     xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"',
        '     xsi:schemaLocation="http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd">',
        "  <trk>",
        "    <name>%s</name>" % name,
    ]
    for segment in segments:
        lines.append("    <trkseg>")
        for lat, lon in segment:
            if with_elevation:
                lines.append('      <trkpt lat="%.6f" lon="%.6f"><ele>%.1f</ele></trkpt>' % (lat, lon, elevation(lat, lon)))
            else:
                lines.append('      <trkpt lat="%.6f" lon="%.6f"/>' % (lat, lon))
        lines.append("    </trkseg>")
    lines += ["  </trk>", "</gpx>", ""]
    return "\n".join(lines)


TOWN = [(51.7063, 9.9921), (51.7081, 9.9950), (51.7102, 9.9932), (51.7110, 9.9880), (51.7089, 9.9841),
        (51.7056, 9.9850), (51.7041, 9.9889), (51.7063, 9.9921)]
COUNTRY_ROAD = [(51.7063, 9.9921), (51.7121, 10.0065), (51.7190, 10.0180), (51.7265, 10.0225), (51.7330, 10.0350)]
MOTORWAY = [(51.7330, 10.0350), (51.7240, 10.0520), (51.7105, 10.0610), (51.6990, 10.0480), (51.6998, 10.0200)]


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {
        "route-town.gpx": gpx("Innenstadtrunde", [path(TOWN)], False),
        "route-country.gpx": gpx("Landstraße und Autobahn", [path(COUNTRY_ROAD), path(MOTORWAY)], True),
    }
    for name, text in files.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
        print("wrote", name, text.count("<trkpt"), "points")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes timetables.xml: the demo school's three timetables.

The regular timetable holds a few hundred lessons over four weeks of March
2026 (Monday to Saturday, several classes, theory and practice), so that the
timetable pages show the row cap, the class filters and the sort; the
changes and the substitution plan hold a few rows each. Run it from the
repository root.
"""
import datetime
import os
import random
from xml.sax.saxutils import quoteattr

OUT = os.path.join("tools", "demo-content", "timetables.xml")
WEEKDAYS = ["Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"]
BASICS = [
    "Grundstoff 1: Persönliche Voraussetzungen",
    "Grundstoff 2: Rechtliche Rahmenbedingungen",
    "Grundstoff 3: Verkehrszeichen und Verkehrseinrichtungen",
    "Grundstoff 4: Straßenverkehrssystem und seine Nutzung",
    "Grundstoff 5: Vorfahrt und Verkehrsregelungen",
    "Grundstoff 6: Verkehrsverhalten bei Fahrmanövern",
    "Grundstoff 7: Ruhender Verkehr",
    "Grundstoff 8: Verhalten gegenüber Fußgängern",
    "Grundstoff 9: Besondere Verkehrssituationen",
    "Grundstoff 10: Lebenslanges Lernen",
    "Grundstoff 11: Umweltbewusster Umgang mit Kraftfahrzeugen",
    "Grundstoff 12: Folgen von Verstößen gegen Verkehrsvorschriften",
]
SPECIAL = {
    "A": ["Klasse A: Fahren mit dem Motorrad", "Klasse A: Schutzkleidung und Sicht"],
    "A2": ["Klasse A2: Kurventechnik", "Klasse A2: Bremsen und Ausweichen"],
    "B": ["Klasse B: Technik und Fahrphysik", "Klasse B: Fahren bei Nacht und Nässe"],
    "BE": ["Klasse BE: Anhänger ankuppeln", "Klasse BE: Rangieren mit Anhänger"],
    "C": ["Klasse C: Ladungssicherung", "Klasse C: Lenk- und Ruhezeiten"],
}
PRACTICE = ["Überlandfahrt", "Autobahnfahrt", "Nachtfahrt", "Grundfahraufgaben", "Stadtfahrt"]
TEACHERS = ["Herr Albers", "Frau Kessler", "Herr Yilmaz", "Frau Brandt", "Herr Nowak"]
ROOMS = ["Schulungsraum 1", "Schulungsraum 2", "Übungsplatz", "Treffpunkt Büro"]


def row(element, **cells):
    return "      <%s %s/>\n" % (element, " ".join(f"{k}={quoteattr(str(v))}" for k, v in cells.items()))


def main():
    rng = random.Random(20260302)
    start = datetime.date(2026, 3, 2)
    lines = []
    number = 0
    for offset in range(28):
        day = start + datetime.timedelta(days=offset)
        if day.weekday() == 6:
            continue
        slots = [(8, 0), (9, 30), (11, 0), (14, 0), (15, 30), (17, 0), (18, 30), (20, 0)]
        if day.weekday() == 5:
            slots = slots[:4]
        for hour_index, (hour, minute) in enumerate(slots, start=1):
            for klasse in rng.sample(list(SPECIAL), 2):
                number += 1
                if hour >= 18:
                    thema = BASICS[(offset + hour_index) % len(BASICS)]
                    raum = ROOMS[number % 2]
                elif hour < 12:
                    thema = PRACTICE[(number + offset) % len(PRACTICE)]
                    raum = ROOMS[2 + number % 2]
                else:
                    thema = rng.choice(SPECIAL[klasse])
                    raum = ROOMS[number % 2]
                lines.append(row("TimetableEntry",
                                 datum=f"{day:%d.%m.%Y} {hour:02d}:{minute:02d}",
                                 wochentag=WEEKDAYS[day.weekday()],
                                 stunde=hour_index,
                                 klasse=klasse,
                                 thema=thema,
                                 raum=raum,
                                 lehrer=rng.choice(TEACHERS),
                                 unterrichtsnummer=number))
    changes = [
        row("TimetableChangesEntry", datum="04.03.2026 18:30", wochentag="Mittwoch", stunde=7, klasse="B",
            thema="Grundstoff 2: Rechtliche Rahmenbedingungen", hinweis="Beginn erst um 19:00", raum="Schulungsraum 1"),
        row("TimetableChangesEntry", datum="06.03.2026 14:00", wochentag="Freitag", stunde=4, klasse="BE",
            thema="Klasse BE: Anhänger ankuppeln", hinweis="Entfällt", raum="Übungsplatz"),
        row("TimetableChangesEntry", datum="10.03.2026 17:00", wochentag="Dienstag", stunde=6, klasse="A",
            thema="Klasse A: Schutzkleidung und Sicht", hinweis="Raumwechsel", raum="Schulungsraum 2"),
        row("TimetableChangesEntry", datum="12.03.2026 20:00", wochentag="Donnerstag", stunde=8, klasse="C",
            thema="Klasse C: Lenk- und Ruhezeiten", hinweis="Doppelstunde", raum="Schulungsraum 1"),
        row("TimetableChangesEntry", datum="14.03.2026 09:30", wochentag="Samstag", stunde=2, klasse="B",
            thema="Überlandfahrt", hinweis="Treffpunkt Bahnhof", raum="Treffpunkt Büro"),
    ]
    substitution = [
        row("TimetableChangesEntry", datum="05.03.2026 18:30", wochentag="Donnerstag", stunde=7, klasse="B",
            thema="Grundstoff 5: Vorfahrt und Verkehrsregelungen", lehrer="Frau Kessler", vertretung="Herr Albers",
            vertretungsnummer=1),
        row("TimetableChangesEntry", datum="11.03.2026 15:30", wochentag="Mittwoch", stunde=5, klasse="A2",
            thema="Klasse A2: Kurventechnik", lehrer="Herr Yilmaz", vertretung="Frau Brandt", vertretungsnummer=2),
        row("TimetableChangesEntry", datum="19.03.2026 20:00", wochentag="Donnerstag", stunde=8, klasse="C",
            thema="Grundstoff 9: Besondere Verkehrssituationen", lehrer="Herr Nowak", vertretung="Herr Albers",
            vertretungsnummer=3),
    ]
    with open(OUT, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n')
        f.write("<!-- The three timetables, each as the answer to its type, written by\n"
                "     make-timetables.py. Rows carry their cells as attributes; dates read\n"
                "     \"DD.MM.YYYY HH:NN\". -->\n<Timetables>\n")
        f.write('  <TimetableResponse Type="School.TimeTable" Timestamp="01.03.2026 07:00">\n    <Timetable>\n')
        f.writelines(lines)
        f.write("    </Timetable>\n  </TimetableResponse>\n")
        f.write('  <TimetableResponse Type="School.TimeTableChanges" Timestamp="01.03.2026 07:00">\n'
                "    <TimetableChanges>\n")
        f.writelines(changes)
        f.write("    </TimetableChanges>\n  </TimetableResponse>\n")
        f.write('  <TimetableResponse Type="School.TimeTableSubstitution" Timestamp="01.03.2026 07:00">\n'
                "    <TimetableChanges>\n")
        f.writelines(substitution)
        f.write("    </TimetableChanges>\n  </TimetableResponse>\n</Timetables>\n")
    print(len(lines), "lessons")


if __name__ == "__main__":
    main()

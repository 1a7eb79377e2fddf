#!/usr/bin/env python3
"""Makes the sounds of the demo driving school as WAV files.

Every sound is ours: plain tones with a soft start and end, mixed sample by
sample and written with the standard library's wave module (8 kHz, 8-bit
mono, so that the files stay small). Run it from anywhere; it rewrites the
files under media/ beside this script. The ids and file names must match
media.xml.

- sound-signal.wav: about 7 seconds, a short signal tune (the sound page).
- sound-soundtrack.wav: about 25 seconds, a calm tune under the slideshow,
  longer than the 20 seconds after which playback starts while loading.
"""
import math
import os
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "media")
RATE = 8000

# Note names to frequencies (equal temperament, A4 = 440 Hz).
NOTES = {"C4": 261.63, "D4": 293.66, "E4": 329.63, "F4": 349.23, "G4": 392.00,
         "A4": 440.00, "B4": 493.88, "C5": 523.25, "D5": 587.33, "E5": 659.26,
         "G3": 196.00, "A3": 220.00, "F3": 174.61, "C3": 130.81, "-": 0.0}


def tune(notes, beat_seconds, volume=0.45):
    """Samples (floats -1..1) of the notes, each a name and a length in beats."""
    samples = []
    for name, beats in notes:
        frequency = NOTES[name]
        count = int(RATE * beat_seconds * beats)
        attack = max(1, int(RATE * 0.02))
        release = max(1, int(RATE * 0.08))
        for i in range(count):
            envelope = min(1.0, i / attack, (count - i) / release)
            value = 0.0
            if frequency > 0:
                t = i / RATE
                # A tone with a little of its octave for warmth.
                value = math.sin(2 * math.pi * frequency * t) + 0.3 * math.sin(4 * math.pi * frequency * t)
            samples.append(volume * envelope * value / 1.3)
    return samples


def write(name, samples):
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(RATE)
        out.writeframes(bytes(max(0, min(255, int(128 + 127 * s))) for s in samples))
    print(path, len(samples) / RATE, "s")


def main():
    os.makedirs(OUT, exist_ok=True)
    signal = [("C5", 1), ("G4", 1), ("E4", 1), ("G4", 1), ("C5", 2), ("-", 1),
              ("D5", 1), ("C5", 1), ("G4", 2), ("-", 1), ("E4", 1), ("G4", 1), ("C5", 3)]
    write("sound-signal.wav", tune(signal, 0.4))
    phrase = [("C4", 2), ("E4", 2), ("G4", 2), ("E4", 2), ("F4", 2), ("A4", 2), ("G4", 4),
              ("A3", 2), ("C4", 2), ("E4", 2), ("C4", 2), ("D4", 2), ("F4", 2), ("E4", 4)]
    write("sound-soundtrack.wav", tune(phrase, 0.3) + tune(phrase, 0.3, 0.35) + tune(phrase[:8] + [("C4", 4)], 0.3, 0.3))


if __name__ == "__main__":
    main()

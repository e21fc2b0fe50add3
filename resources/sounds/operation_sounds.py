#!/usr/bin/env python3
"""Writes the program's operation sounds as short WAVE files and the resource
script that puts them into the program: operation_sounds.py <output folder>.

Each sound is a few notes of a soft sine tone (8-bit mono, 22050 Hz) with a
short rise and a decay, so that none clicks and none lasts longer than a
third of a second."""
import math
import struct
import sys
from pathlib import Path

RATE = 22050

# resource id: what it is played for, and its notes (frequency in Hz,
# length in ms); a frequency pair sweeps from the first to the second.
SOUNDS = {
    312: ("start", [(523.25, 70), (659.25, 70), (783.99, 110)]),
    314: ("end", [(783.99, 70), (659.25, 70), (523.25, 120)]),
    316: ("a screen opens", [(880.0, 45)]),
    318: ("a screen closes", [(659.25, 45)]),
    320: ("a card is made", [(1046.5, 40), (1318.5, 50)]),
    322: ("the mode changes", [(587.33, 60), (880.0, 70)]),
    324: ("a page turns", [(1318.5, 30)]),
    326: ("something is put in", [(440.0, 60)]),
    327: ("something is deleted", [((700.0, 300.0), 130)]),
    331: ("a design changes", [(783.99, 50), (1046.5, 60)]),
    334: ("a click", [(1568.0, 25)]),
}


def note(frequency, ms):
    count = RATE * ms // 1000
    rise = max(1, RATE * 4 // 1000)
    samples = []
    phase = 0.0
    for i in range(count):
        if isinstance(frequency, tuple):
            f = frequency[0] + (frequency[1] - frequency[0]) * i / count
        else:
            f = frequency
        phase += 2 * math.pi * f / RATE
        envelope = min(1.0, i / rise) * (1.0 - i / count) ** 1.5
        samples.append(int(round(128 + 90 * envelope * math.sin(phase))))
    return samples


def wave(notes):
    samples = []
    for frequency, ms in notes:
        samples += note(frequency, ms)
    data = bytes(min(255, max(0, s)) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        body += b"\0"
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    lines = ["// The operation sounds, written by resources/sounds/operation_sounds.py.\n"]
    for resource, (what, notes) in SOUNDS.items():
        name = f"sound{resource}.wav"
        (out / name).write_bytes(wave(notes))
        path = (out / name).resolve().as_posix()
        lines.append(f'{resource} WAVE "{path}"  // {what}\n')
    (out / "OperationSounds.rc").write_text("".join(lines), encoding="ascii")


if __name__ == "__main__":
    main()

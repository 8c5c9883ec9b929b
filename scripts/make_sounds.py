#!/usr/bin/env python3
"""Generates the game's sound effects and music loop as small 16-bit mono WAV files.

Run from the repository root: python3 scripts/make_sounds.py
Writes content/Audio/*.wav. Deterministic: the same files on every run.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Audio")


def write(name, samples):
    path = os.path.join(OUT, name + ".wav")
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak if peak > 0.85 else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def env(i, n, attack=0.01, release=0.6):
    """Attack then an exponential-ish decay over the sample count."""
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    x = i / max(1, n - 1)
    return a * (1.0 - x) ** (1.0 / max(1e-3, release))


def tone(freq0, freq1, dur, wave_kind="sine", noise=0.0, seed=1, attack=0.005, release=0.5, vibrato=0.0):
    rng = random.Random(seed)
    n = int(dur * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq0 + (freq1 - freq0) * (i / n)
        if vibrato:
            f *= 1.0 + 0.03 * math.sin(2 * math.pi * vibrato * i / RATE)
        phase += 2 * math.pi * f / RATE
        if wave_kind == "sine":
            s = math.sin(phase)
        elif wave_kind == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
            s *= 0.5
        elif wave_kind == "saw":
            s = ((phase / (2 * math.pi)) % 1.0) * 2 - 1
            s *= 0.6
        else:
            s = 0.0
        s = s * (1 - noise) + (rng.random() * 2 - 1) * noise
        out.append(s * env(i, n, attack, release))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def lowpass(samples, k):
    out, y = [], 0.0
    for s in samples:
        y += k * (s - y)
        out.append(y)
    return out


def silence(dur):
    return [0.0] * int(dur * RATE)


def effects():
    fx = {}
    fx["Click"] = tone(1400, 1100, 0.05, "square", release=0.3)
    fx["Button"] = mix(tone(700, 700, 0.12, "square", release=0.4), tone(1050, 1050, 0.12, "sine", release=0.4))
    fx["ShootToMove_1"] = tone(1800, 500, 0.16, "saw", noise=0.35, seed=2, release=0.4)
    fx["ShootToMove_2"] = tone(2100, 650, 0.14, "saw", noise=0.4, seed=3, release=0.4)
    for k, (f, seed) in enumerate([(180, 11), (150, 12), (210, 13)], 1):
        fx["Dead_%d" % k] = lowpass(tone(f, f * 0.5, 0.3, "sine", noise=0.5, seed=seed, release=0.5), 0.3)
    for k, (f, seed) in enumerate([(240, 21), (200, 22), (280, 23)], 1):
        fx["Kick_%d" % k] = mix(tone(f, 60, 0.18, "sine", release=0.4),
                                lowpass(tone(0, 0, 0.08, "sine", noise=1.0, seed=seed, release=0.3), 0.5))
    fx["WoodenBridgeBreak"] = seq(lowpass(tone(0, 0, 0.12, "sine", noise=1.0, seed=31, release=0.3), 0.2),
                                  lowpass(tone(0, 0, 0.3, "sine", noise=1.0, seed=32, release=0.5), 0.12))
    # Streak announcements: rising chimes, one note more for each step of the streak.
    notes = [523.25, 659.25, 783.99, 1046.5, 1318.5, 1568.0]
    names = ["FirstBlood", "DoubleKill", "TripleKill", "QuadraKill", "PentaKill", "LegendaryKill"]
    for count, name in enumerate(names, 1):
        fx[name] = seq(*[tone(notes[j], notes[j], 0.09, "square", release=0.6) for j in range(count)])
    fx["Win"] = seq(*[tone(f, f, 0.14, "square", release=0.7) for f in (523.25, 659.25, 783.99)],
                    tone(1046.5, 1046.5, 0.45, "square", release=0.5))
    fx["Lose"] = seq(*[tone(f, f * 0.97, 0.22, "saw", release=0.6) for f in (392.0, 349.2, 311.1)],
                     tone(261.6, 230.0, 0.5, "saw", release=0.5))
    fx["BombExplosion_1"] = lowpass(tone(90, 30, 0.6, "sine", noise=0.8, seed=41, release=0.6), 0.15)
    fx["BombExplosion_2"] = lowpass(tone(70, 25, 0.7, "sine", noise=0.85, seed=42, release=0.6), 0.1)
    fx["Buy"] = seq(tone(1318.5, 1318.5, 0.07, "sine", release=0.8), tone(1975.5, 1975.5, 0.2, "sine", release=0.5))
    fx["ShieldRepel"] = mix(tone(900, 700, 0.22, "square", release=0.5), tone(1350, 1200, 0.22, "sine", release=0.5))
    fx["BruteRoar"] = lowpass(tone(110, 80, 0.8, "saw", noise=0.3, seed=51, attack=0.08, release=0.7, vibrato=9), 0.25)
    fx["BruteClap"] = lowpass(tone(0, 0, 0.25, "sine", noise=1.0, seed=52, release=0.35), 0.4)
    fx["Scream"] = tone(900, 1400, 0.6, "saw", noise=0.15, seed=61, attack=0.03, release=0.8, vibrato=12)
    return fx


def music():
    """A four-bar loop at 120 beats per minute: bass, chords and a hi-hat; ends where it begins."""
    beat = 0.5
    bars = [(110.0, [220.0, 261.6, 329.6]), (87.3, [174.6, 220.0, 261.6]),
            (130.8, [261.6, 329.6, 392.0]), (98.0, [196.0, 246.9, 293.7])]
    out = []
    for bass, chord in bars:
        for b in range(4):
            n = int(beat * RATE)
            low = tone(bass, bass, beat, "square", release=0.8)
            pad = mix(*[[s * 0.25 for s in tone(f, f, beat, "sine", release=1.5)] for f in chord])
            hat = [s * 0.15 for s in tone(0, 0, 0.04, "sine", noise=1.0, seed=70 + b, release=0.2)]
            hat += [0.0] * (n - len(hat))
            out.extend(mix(low, pad, hat))
    return lowpass(out, 0.5)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, samples in effects().items():
        write(name, samples)
    write("Music", [s * 0.6 for s in music()])


if __name__ == "__main__":
    main()

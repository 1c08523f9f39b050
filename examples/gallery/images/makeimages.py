#!/usr/bin/env python3
"""Writes the small pictures the painting gallery shows; run it in this folder (standard library
only)."""
import math
import struct
import zlib


def png(name, width, height, pixel):
    """pixel(x, y) gives (r, g, b, a)."""
    rows = b''.join(b'\0' + b''.join(bytes(pixel(x, y)) for x in range(width))
                    for y in range(height))

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data
                + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))

    with open(name, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(rows, 9)))
        f.write(chunk(b'IEND', b''))


def gif(name, width, height, palette, frames, delay_cs):
    """An endlessly looping GIF; each frame is a function (x, y) -> index into a 4-colour
    palette."""
    out = bytearray(b'GIF89a')
    out += struct.pack('<HHBBB', width, height, 0xf1, 0, 0)
    for colour in palette:
        out += bytes(colour)
    out += b'\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00'
    for frame in frames:
        out += b'\x21\xf9\x04\x00' + struct.pack('<H', delay_cs) + b'\x00\x00'
        out += b'\x2c' + struct.pack('<HHHHB', 0, 0, width, height, 0)
        # LZW with 3-bit codes that never grow: a clear code before every two pixels.
        codes = []
        pixels = [frame(x, y) for y in range(height) for x in range(width)]
        for i, index in enumerate(pixels):
            if i % 2 == 0:
                codes.append(4)
            codes.append(index)
        codes.append(5)
        bits = nbits = 0
        data = bytearray()
        for code in codes:
            bits |= code << nbits
            nbits += 3
            while nbits >= 8:
                data.append(bits & 0xff)
                bits >>= 8
                nbits -= 8
        if nbits:
            data.append(bits & 0xff)
        out += b'\x02'
        for i in range(0, len(data), 255):
            block = data[i:i + 255]
            out += bytes([len(block)]) + block
        out += b'\x00'
    out += b'\x3b'
    with open(name, 'wb') as f:
        f.write(out)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


# A landscape: sky from orange to violet, a sun, a dark hill.
def sunset(x, y):
    w, h = 48, 32
    if y > h - 8 - 3 * math.sin(x / 7.0):
        return (40, 50, 70, 255)
    if (x - 30) ** 2 + (y - 14) ** 2 < 36:
        return (255, 230, 120, 255)
    return mix((250, 150, 60, 255), (110, 60, 160, 255), y / h)


png('sunset.png', 48, 32, sunset)

# A tile: two greys in a checker, with a blue dot in one corner.
png('checker.png', 16, 16,
    lambda x, y: (70, 120, 200, 255) if (x - 3) ** 2 + (y - 3) ** 2 < 4
    else ((220, 220, 220, 255) if (x // 8 + y // 8) % 2 else (180, 180, 180, 255)))


# A panel cut by a border of 8: a dark frame with rounded corners and a light middle.
def panel(x, y):
    size, r = 24, 7
    cx = min(max(x, r), size - 1 - r)
    cy = min(max(y, r), size - 1 - r)
    d = math.hypot(x - cx, y - cy)
    if d > r + 0.5:
        return (0, 0, 0, 0)
    if d > r - 2.5 or x < 2 or y < 2 or x > size - 3 or y > size - 3:
        return (50, 70, 110, 255)
    return mix((235, 240, 250, 255), (190, 205, 230, 255), y / size)


png('panel.png', 24, 24, panel)

# A spinner: a dot going round a square of 16, four frames.
spots = [(3, 3), (12, 3), (12, 12), (3, 12)]
gif('spinner.gif', 16, 16, [(255, 255, 255), (70, 120, 200), (200, 200, 200), (0, 0, 0)],
    [lambda x, y, s=s: 1 if (x - s[0]) ** 2 + (y - s[1]) ** 2 < 6
     else (2 if (x - 7.5) ** 2 + (y - 7.5) ** 2 < 3 else 0) for s in spots], 15)

#!/usr/bin/env python3
"""Turns an X window dump (xwd, TrueColor, 24 or 32 bits a pixel) into a PNG.

The new-user run takes its screenshots with xwd, which every X install has;
this keeps the run free of an image toolkit.

Usage: xwd2png.py input.xwd output.png
       xwd2png.py --colours input.xwd   (prints how many colours the dump holds)
"""
import struct
import sys
import zlib


def read_xwd(data):
    fields = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    visual_class, red_mask, green_mask, blue_mask = fields[13], fields[14], fields[15], fields[16]
    ncolors = fields[19]
    if version != 7 or pixmap_format != 2:
        raise ValueError("not a version 7 ZPixmap dump")
    if visual_class not in (4, 5) or bits_per_pixel not in (24, 32):
        raise ValueError("only TrueColor dumps of 24 or 32 bits a pixel are read")
    start = header_size + ncolors * 12
    pixels = data[start:start + bytes_per_line * height]
    if len(pixels) < bytes_per_line * height:
        raise ValueError("the dump is cut short")
    step = bits_per_pixel // 8
    order = "big" if byte_order == 1 else "little"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    # The usual layout (32 bits, bytes B G R X in memory) is taken by slices.
    usual = step == 4 and order == "little" and (rs, gs, bs) == (16, 8, 0) and red_mask == 0xFF0000
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line:(y + 1) * bytes_per_line]
        out = bytearray(b"\0")  # filter type None
        if usual:
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2:width * 4:4], line[1:width * 4:4], line[0:width * 4:4]
            rows.append(bytes(out + rgb))
            continue
        for x in range(width):
            v = int.from_bytes(line[x * step:(x + 1) * step], order)
            out += bytes(((v & red_mask) >> rs, (v & green_mask) >> gs, (v & blue_mask) >> bs))
        rows.append(bytes(out))
    return width, height, b"".join(rows)


def png(width, height, raw):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def colours(raw, width, height):
    seen = set()
    stride = width * 3 + 1
    for y in range(height):
        row = raw[y * stride + 1:(y + 1) * stride]
        seen.update(row[x:x + 3] for x in range(0, len(row), 3))
        if len(seen) > 1000:
            break
    return len(seen)


def main(argv):
    if len(argv) == 3 and argv[1] == "--colours":
        with open(argv[2], "rb") as f:
            width, height, raw = read_xwd(f.read())
        print(colours(raw, width, height))
        return 0
    if len(argv) != 3:
        print("\n".join(__doc__.strip().splitlines()[-2:]), file=sys.stderr)
        return 2
    with open(argv[1], "rb") as f:
        width, height, raw = read_xwd(f.read())
    with open(argv[2], "wb") as f:
        f.write(png(width, height, raw))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Draw the DLL's cursors and icons and write them into res/.

Run from anywhere: python3 tools/make_resources.py
The output is byte-for-byte the same on every run.

Cursors are 32x32, 4-bit colour with a 1-bit AND mask.  Icons carry a
32x32 and a 16x16 image, 32-bit BGRA with an AND mask; they are drawn on
a 4x finer grid in 32-unit design coordinates and averaged down, which
gives smooth edges at both sizes.
"""
import math
import os
import struct

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")

BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
GREY = (128, 128, 128, 255)
YELLOW = (255, 255, 0, 255)


class Canvas:
    """RGBA raster; None is a transparent pixel.

    Shapes are given in design units: pixel x has its centre at
    (x + centre) / k.  A pixel is inside a shape when its centre is.
    """

    def __init__(self, size, k=1, centre=0.5):
        self.size, self.k, self.centre = size, k, centre
        self.px = [[None] * size for _ in range(size)]

    def set(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def get(self, x, y):
        if 0 <= x < self.size and 0 <= y < self.size:
            return self.px[y][x]
        return None

    def fill(self, inside, c):
        """Paint every pixel whose centre (in design units) passes inside()."""
        for y in range(self.size):
            for x in range(self.size):
                if inside((x + self.centre) / self.k, (y + self.centre) / self.k):
                    self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c, step=1):
        """Bresenham line in pixels; step=2 draws every other pixel."""
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err, n = dx + dy, 0
        while True:
            if n % step == 0:
                self.set(x0, y0, c)
            n += 1
            if (x0, y0) == (x1, y1):
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def rect(self, x0, y0, x1, y1, c):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, c)

    def polygon(self, pts, c):
        """Even-odd fill; a pixel whose centre lies on an edge is inside."""
        edges = list(zip(pts, pts[1:] + pts[:1]))

        def on_edge(x, y, ax, ay, bx, by):
            dx, dy = bx - ax, by - ay
            t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)
            return 0 <= t <= 1 and math.hypot(ax + t * dx - x, ay + t * dy - y) < 1e-6

        def inside(x, y):
            hit = False
            for (ax, ay), (bx, by) in edges:
                if on_edge(x, y, ax, ay, bx, by):
                    return True
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return hit
        self.fill(inside, c)

    def circle(self, cx, cy, r, c):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 < r * r, c)

    def arc(self, cx, cy, r0, r1, a0, a1, c):
        """Ring between radii r0 and r1, from angle a0 to a1 in degrees
        (0 = east, 90 = south, since y grows downwards)."""
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            a = math.degrees(math.atan2(y - cy, x - cx)) % 360
            return r0 <= d < r1 and (a - a0) % 360 <= (a1 - a0) % 360
        self.fill(inside, c)

    def outline(self, c):
        """Recolour the rim of the painted area (pixels with a transparent
        4-neighbour) with c: fill a shape in white, then outline in black."""
        rim = [(x, y) for y in range(self.size) for x in range(self.size)
               if self.px[y][x] is not None and None in (
                   self.get(x - 1, y), self.get(x + 1, y),
                   self.get(x, y - 1), self.get(x, y + 1))]
        for x, y in rim:
            self.px[y][x] = c

    def halo(self, c):
        """Paint c around the drawing: every transparent pixel that
        touches a painted one, diagonals included."""
        ring = [(x, y) for y in range(self.size) for x in range(self.size)
                if self.px[y][x] is None and any(
                    self.get(x + i, y + j) for i in (-1, 0, 1) for j in (-1, 0, 1))]
        for x, y in ring:
            self.px[y][x] = c

    def reduced(self, f):
        """Average f x f blocks into one pixel (alpha-weighted)."""
        out = Canvas(self.size // f)
        for y in range(out.size):
            for x in range(out.size):
                acc = [0, 0, 0, 0]
                for yy in range(y * f, y * f + f):
                    for xx in range(x * f, x * f + f):
                        p = self.px[yy][xx]
                        if p:
                            for i in range(3):
                                acc[i] += p[i] * p[3]
                            acc[3] += p[3]
                if acc[3]:
                    out.px[y][x] = tuple(round(v / acc[3]) for v in acc[:3]) + (
                        round(acc[3] / (f * f)),)
        return out


# ---------------------------------------------------------------- file output

VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128),
       (128, 0, 128), (0, 128, 128), (192, 192, 192), (128, 128, 128),
       (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
       (0, 255, 255), (255, 255, 255)]


def dib(cv, bpp):
    """BITMAPINFOHEADER + palette + XOR bitmap + AND mask, rows bottom-up."""
    n = cv.size
    rows = cv.px[::-1]
    xor = bytearray()
    if bpp == 32:
        for row in rows:
            for p in row:
                xor += bytes((p[2], p[1], p[0], p[3])) if p and p[3] else bytes(4)
        palette = b""
    else:
        def index(p):
            if not p:
                return 0
            return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(VGA[i], p)))
        for row in rows:
            idx = [index(p) for p in row]
            xor += bytes((idx[i] << 4) | idx[i + 1] for i in range(0, n, 2))
            xor += bytes(-len(xor) % 4)
        palette = b"".join(bytes((b, g, r, 0)) for r, g, b in VGA)
    mask = bytearray()
    stride = (n + 31) // 32 * 4
    for row in rows:
        bits = bytearray(stride)
        for x, p in enumerate(row):
            if not p or p[3] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    head = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, bpp, 0,
                       len(xor) + len(mask), 0, 0, 16 if bpp == 4 else 0, 0)
    return head + palette + bytes(xor) + bytes(mask)


def write_group(name, kind, images):
    """kind 1 = icon, 2 = cursor; images = [(canvas, bpp, hotspot or None)]."""
    blobs = [dib(cv, bpp) for cv, bpp, _ in images]
    out = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for (cv, bpp, hot), blob in zip(images, blobs):
        a, b = hot if kind == 2 else (1, bpp)
        out += struct.pack("<BBBBHHII", cv.size % 256, cv.size % 256,
                           16 if bpp == 4 else 0, 0, a, b, len(blob), offset)
        offset += len(blob)
    with open(os.path.join(RES, name), "wb") as f:
        f.write(out + b"".join(blobs))


# -------------------------------------------------------------------- cursors
# Pixel coordinates with pixel centres on whole numbers, so polygon vertex
# (15, 1) is pixel 15 of row 1 and rect(8, 3, 13, 18) covers columns 8..12.
# Most shapes are filled white, then outlined.

def turn(pts, c, times):
    """Rotate points a quarter turn clockwise about pixel (c, c), `times` times."""
    for _ in range(times):
        pts = [(2 * c - y, x) for x, y in pts]
    return pts


def arrow(cv, x, y, n):
    """Pointer with its tip on pixel (x, y); n (8 to 12) is the height of the head."""
    pts = [(0, 0), (n, n), (n - 4, n), (n - 2, n + 4), (n - 2, n + 5),
           (n - 3, n + 6), (n - 4, n + 6), (n - 5, n + 5), (n - 7, n + 1), (0, 2 * n - 6)]
    cv.polygon([(x + a, y + b) for a, b in pts], WHITE)


def cur_move():
    cv = Canvas(32, centre=0)
    c = 15
    # the top arm and half of the right one; four turns make the cross
    quarter = [(15, 1), (21, 7), (16, 7), (16, 14), (23, 14), (23, 9)]
    cv.polygon(sum((turn(quarter, c, i) for i in range(4)), []), WHITE)
    cv.outline(BLACK)
    return cv, (15, 15)


def cur_phand():
    cv = Canvas(32, centre=0)
    cv.rect(8, 3, 13, 20, WHITE)                     # index finger
    cv.circle(10, 3, 2.6, WHITE)
    tops = ((12, 12), (16, 13), (20, 15))            # the three bent fingers
    for x, top in tops:
        cv.rect(x, top + 2, x + 5, 22, WHITE)
        cv.circle(x + 2, top + 2, 2.3, WHITE)
    cv.polygon([(8, 17), (3, 12), (1, 14), (1, 16), (7, 25), (9, 28),
                (23, 28), (24, 24), (24, 20), (8, 20)], WHITE)   # thumb, palm
    cv.rect(9, 28, 24, 32, WHITE)                    # cuff
    cv.outline(BLACK)
    for x, top in tops:
        cv.line(x, top + 1, x, 19, BLACK)            # gaps between fingers
    cv.line(4, 14, 8, 18, BLACK)                     # crease of the thumb
    cv.line(9, 28, 23, 28, BLACK)
    return cv, (10, 1)


def cur_light():
    cv = Canvas(32, centre=0)
    cv.circle(15, 10, 8.5, WHITE)                    # glass
    cv.polygon([(10, 15), (20, 15), (18, 22), (12, 22)], WHITE)
    cv.outline(BLACK)
    cv.circle(15, 10, 7.5, YELLOW)
    cv.polygon([(11, 15), (19, 15), (17, 21), (13, 21)], YELLOW)
    cv.circle(12, 8, 1.5, WHITE)                     # highlight
    cv.line(13, 13, 14, 18, GREY)                    # filament
    cv.line(17, 13, 16, 18, GREY)
    cv.line(14, 13, 16, 13, GREY)
    for y in (22, 24, 26):                           # screw base
        cv.rect(12, y, 19, y + 1, BLACK)
        cv.rect(12, y + 1, 19, y + 2, GREY)
    cv.rect(14, 28, 17, 29, BLACK)
    return cv, (15, 10)


def cur_move2():
    cv = Canvas(32, centre=0)
    cv.rect(14, 1, 17, 30, WHITE)
    cv.rect(1, 14, 30, 17, WHITE)
    cv.rect(10, 10, 21, 21, WHITE)
    cv.rect(13, 13, 18, 18, None)
    cv.outline(BLACK)
    cv.set(15, 15, BLACK)
    return cv, (15, 15)


def dotted_rect(cv, x0, y0, x1, y1):
    """Black dots on a white line, so the box shows on any background."""
    corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    for step, c in ((1, WHITE), (2, BLACK)):
        for a, b in zip(corners, corners[1:] + corners[:1]):
            cv.line(*a, *b, c, step)


def cur_box():
    cv = Canvas(32, centre=0)
    arrow(cv, 0, 0, 9)
    cv.outline(BLACK)
    dotted_rect(cv, 10, 12, 30, 30)
    return cv, (0, 0)


def cur_drag():
    cv = Canvas(32, centre=0)
    arrow(cv, 0, 0, 10)
    cv.rect(7, 20, 22, 31, WHITE)
    cv.outline(BLACK)
    cv.line(10, 24, 19, 24, GREY)                    # a few lines of "content"
    cv.line(10, 26, 17, 26, GREY)
    return cv, (0, 0)


def cur_chair1():
    cv = Canvas(32, centre=0)
    cv.polygon([(9, 14), (22, 14), (26, 18), (5, 18)], WHITE)      # seat top
    for a, b in (((9, 2), (22, 2)), ((9, 2), (9, 14)), ((22, 2), (22, 14)),
                 ((9, 8), (22, 8)),                            # back rest
                 ((9, 14), (22, 14)), ((9, 14), (5, 18)), ((22, 14), (26, 18)),
                 ((5, 18), (26, 18)), ((5, 19), (26, 19)),     # seat
                 ((5, 19), (5, 29)), ((26, 19), (26, 29)),     # front legs
                 ((9, 20), (9, 25)), ((22, 20), (22, 25))):    # back legs
        cv.line(*a, *b, BLACK)
    cv.halo(WHITE)
    return cv, (15, 16)


# ---------------------------------------------------------------------- icons
# Design coordinates 0..32 whatever the pixel size.

def ico_app(cv):
    # even coordinates keep the edges sharp at 16x16 too
    cv.rect(4, 6, 32, 30, (0, 0, 0, 90))               # shadow
    cv.rect(2, 4, 30, 28, (48, 48, 48, 255))           # frame
    cv.rect(4, 6, 28, 26, WHITE)                       # client area
    cv.rect(4, 6, 28, 12, (30, 90, 200, 255))          # title bar
    cv.rect(22, 7, 26, 11, (220, 220, 220, 255))       # close box
    cv.rect(6, 14, 14, 24, (200, 220, 245, 255))       # a pane and some text
    for y, w in ((14, 10), (18, 8), (22, 10)):
        cv.rect(16, y, 16 + w, y + 2, (150, 150, 150, 255))


def ico_info(cv):
    cv.circle(16, 16, 15, (10, 60, 150, 255))
    cv.circle(16, 16, 14, (40, 110, 220, 255))
    cv.circle(16, 8, 2.6, WHITE)
    cv.rect(14, 12, 18, 24, WHITE)
    cv.rect(12, 12, 14, 14, WHITE)
    cv.rect(12, 22, 20, 24, WHITE)


def ico_warning(cv):
    cv.polygon([(16, 1), (31.5, 29), (0.5, 29)], (150, 100, 0, 255))
    cv.polygon([(16, 3.5), (29.3, 27.7), (2.7, 27.7)], (255, 210, 0, 255))
    cv.polygon([(14.2, 10), (17.8, 10), (17, 20.5), (15, 20.5)], BLACK)
    cv.circle(16, 24, 1.9, BLACK)


def ico_question(cv):
    cv.circle(16, 16, 15, (0, 100, 20, 255))
    cv.circle(16, 16, 14, (30, 160, 50, 255))
    cv.arc(16, 11.5, 3, 6.5, 170, 80, WHITE)      # the hook, over the top
    cv.polygon([(16.6, 16.5), (20.5, 14.5), (18, 18.5), (18, 21), (14, 21), (14, 18)], WHITE)
    cv.circle(16, 25, 2.2, WHITE)


def icon(draw):
    images = []
    for size in (32, 16):
        cv = Canvas(size * 4, k=size * 4 / 32)
        draw(cv)
        images.append((cv.reduced(4), 32, None))
    return images


def main():
    os.makedirs(RES, exist_ok=True)
    for name, fn in (("move", cur_move), ("phand", cur_phand), ("light", cur_light),
                     ("move2", cur_move2), ("box", cur_box), ("drag", cur_drag),
                     ("chair1", cur_chair1)):
        cv, hot = fn()
        write_group(name + ".cur", 2, [(cv, 4, hot)])
    for name, fn in (("app", ico_app), ("info", ico_info),
                     ("warning", ico_warning), ("question", ico_question)):
        write_group(name + ".ico", 1, icon(fn))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# Writes 20_geraete.sql, the devices, catalogue rows and curve support points of Schutzmodul.mdb, from
# the figures of the public standards listed below. Run it again after changing a figure here; the build
# reads only the SQL files.
#
# Each curve is laid through anchor points (current in A, time in s) taken from the standard, joined by a
# monotone cubic (Fritsch-Carlson) in the log-log plane and sampled at about 0.2 decades of chord length,
# so that the program's natural splines through the samples follow it closely. Anchors are support
# points themselves, so every gate is met exactly.
#
# Where the standard guarantees a time only from a current on (the instantaneous release of a circuit
# breaker, the break times of a residual-current device), the maximum curve is a staircase: level up to
# just below that current, then down to the guaranteed time at that current. Each corner is rounded
# with a small arc (STUFE_R decades) and the support points crowd towards it, so that the program's
# splines turn the corner without ringing. A whole step, arcs included, takes less than 0.005 % of the
# current and begins at it: up to the current itself the curve answers the level above, so no current
# short of the guaranteed one is credited with the shorter time, and 0.005 % above it the guaranteed
# time holds.
import math

IK_MAX = 50000.0      # largest short-circuit current of a building installation the curves reach, A
CHORD = 0.2           # sample spacing along the curve, decades
TURN = 0.05           # largest turning between two samples, radians
FINE = 20000          # evaluation steps per anchor interval
STUFE_R = 5e-6        # radius of the rounded corners of a step, decades
STUFE_W = 1e-5        # width of a step's fall in the current, decades
STUFE_TURN = 0.1      # turning between two support points on a rounded corner, radians
GRADE = 1.5           # growth of the support point spacing away from a rounded corner
STUFE_UNTER = 1 - 1e-6  # a level's time over the guaranteed one (see treppe)

# --- IEC 60269-1 Table 2 (conventional non-fusing / fusing current, conventional time) and the gates of
# IEC 60269-1 Table 3 / IEC 60269-2 and -3 for gG: In: (Imin(10 s), Imax(5 s), Imin(0.1 s), Imax(0.1 s))
GG_GATES = {
    2: (3.7, 9.2, 6.0, 23.0), 4: (7.8, 18.5, 14.0, 47.0), 6: (11.0, 28.0, 26.0, 72.0),
    10: (22.0, 46.5, 47.0, 110.0), 16: (33, 65, 85, 150), 20: (42, 85, 110, 200), 25: (52, 110, 150, 260),
    32: (75, 150, 200, 350), 40: (95, 190, 260, 450), 50: (125, 250, 350, 610), 63: (160, 320, 450, 820),
    80: (215, 425, 610, 1100), 100: (290, 580, 820, 1450), 125: (355, 715, 1100, 1910),
    160: (465, 950, 1450, 2590), 200: (610, 1250, 1910, 3420), 250: (750, 1650, 2590, 4500),
    315: (1050, 2200, 3420, 6000), 400: (1420, 2840, 4500, 8060), 500: (1780, 3800, 6000, 10600),
    630: (2200, 5100, 8060, 14140),
}


def gg_conventional(In):
    if In <= 4:
        return 1.5, 2.1, 3600.0
    if In < 16:
        return 1.5, 1.9, 3600.0
    if In <= 63:
        return 1.25, 1.6, 3600.0
    if In <= 160:
        return 1.25, 1.6, 7200.0
    if In <= 400:
        return 1.25, 1.6, 10800.0
    return 1.25, 1.6, 14400.0


# IEC 60269-1 Table 7, gG: minimum pre-arcing and maximum operating I^2 t at 0.01 s, A^2 s.
GG_I2T = {
    16: (0.3e3, 1.0e3), 20: (0.5e3, 1.8e3), 25: (1.0e3, 3.0e3), 32: (1.8e3, 5.0e3), 40: (3.0e3, 9.0e3),
    50: (5.0e3, 16.0e3), 63: (9.0e3, 27.0e3), 80: (16.0e3, 46.0e3), 100: (27.0e3, 86.0e3),
    125: (46.0e3, 140.0e3), 160: (86.0e3, 250.0e3), 200: (140.0e3, 400.0e3), 250: (250.0e3, 760.0e3),
    315: (400.0e3, 1300.0e3), 400: (760.0e3, 2250.0e3), 500: (1300.0e3, 3800.0e3), 630: (2250.0e3, 7500.0e3),
}


def gg_curves(In):
    imin10, imax5, imin01, imax01 = GG_GATES[In]
    knf, kf, tc = gg_conventional(In)
    tmin = [(knf * In, tc), (imin10, 10.0), (imin01, 0.1)]
    tmax = [(kf * In, tc), (imax5, 5.0), (imax01, 0.1)]
    # Below 0.1 s the curves run to the I^2 t of Table 7 at 0.01 s and keep it (adiabatic melting);
    # ratings the table does not list keep the I^2 t of their 0.1 s gate.
    i2t_min, i2t_max = GG_I2T.get(In, (0.1 * imin01 ** 2, 0.1 * imax01 ** 2))
    for kurve, i2t in ((tmin, i2t_min), (tmax, i2t_max)):
        if In in GG_I2T:
            kurve.append((math.sqrt(i2t / 0.01), 0.01))
        kurve.append((IK_MAX, i2t / IK_MAX ** 2))
    return sample(tmin), sample(tmax)


# --- IEC 60898-1 Table 7: 1.13 In no trip within 1 h, 1.45 In trip within 1 h, 2.55 In trip between 1 s and
# 60 s (120 s above 32 A); instantaneous: no trip within 0.1 s at the lower, trip within 0.1 s at the upper
# current of the band B 3-5 In, C 5-10 In, D 10-20 In. Below the upper current only the thermal release
# is guaranteed, so the maximum curve keeps the 2.55 In time up to it and steps down to 0.1 s there.
MCB_BANDS = {'B': (3.0, 5.0), 'C': (5.0, 10.0), 'D': (10.0, 20.0)}
MCB_RATINGS = [6, 10, 13, 16, 20, 25, 32, 40, 50, 63]


def mcb_curves(char, In):
    klo, khi = MCB_BANDS[char]
    t255 = 60.0 if In <= 32 else 120.0
    # Thermal release beyond 2.55 In: adiabatic, t ~ 1/I^2; the minimum curve stays at 0.1 s or above up to
    # the lower instantaneous current. Instantaneous region: 5 ms and falling slowly on the minimum curve,
    # 0.1 s falling to 95 ms at IK_MAX on the maximum curve (the standard only says "within 0.1 s").
    tlo = max(0.1, 1.0 * (2.55 / klo) ** 2)
    tmin = [(1.13 * In, 3600.0), (2.55 * In, 1.0), (klo * In, tlo), (1.25 * klo * In, 0.005),
            (IK_MAX, 0.005 * (1.25 * klo * In / IK_MAX) ** 0.1)]
    thermisch = sample([(1.45 * In, 3600.0), (2.55 * In, t255), (khi * In, t255)])
    thermisch = [p for p in thermisch if p[0] <= 2.55 * In]
    tmax = treppe(thermisch, [(khi * In, 0.1)], (IK_MAX, 0.095))
    return sample(tmin), tmax


# --- IEC 61008-1 / IEC 61009-1 Table 1, break times at the residual current: general type: IΔn 0.3 s,
# 2 IΔn 0.15 s, 5 IΔn (0.25 A for IΔn <= 30 mA) 0.04 s; type S: maximum 0.5 / 0.2 / 0.15 s, minimum
# (non-actuating) 0.13 / 0.06 / 0.05 s, 0.04 s at 500 A. No operation up to 0.5 IΔn. A break time holds from
# its residual current on and nothing is guaranteed below IΔn: the maximum curve is a staircase.
def rcd_curves(char, idn):
    i5 = 0.25 if idn <= 0.03 else 5 * idn
    if char == 'A':
        tmin = [(0.5 * idn, 3600.0), (0.6 * idn, 0.02), (IK_MAX, 0.01)]
        stufen = [(idn, 0.3), (2 * idn, 0.15), (i5, 0.04)]
    else:
        tmin = [(0.5 * idn, 3600.0), (idn, 0.13), (2 * idn, 0.06), (i5, 0.05), (500.0, 0.04), (IK_MAX, 0.035)]
        stufen = [(idn, 0.5), (2 * idn, 0.2), (i5, 0.15)]
    tmax = treppe([(0.9 * idn, 3600.0)], stufen, (IK_MAX, stufen[-1][1] * STUFE_UNTER))
    return sample(tmin), tmax


# --- DIN VDE 0641-21, characteristic E of the selective main circuit breaker: 1.05 In no trip and 1.2 In
# trip within the conventional time (1 h, 2 h above 63 A); delayed tripping current 5 In, short-time
# delayed tripping current 6.25 In. The times of the delayed region are construction values: the
# minimum curve falls as 1/I^2 from 10 s at 2 In to 5 In, the maximum curve from 120 s at 2 In to 5 In;
# at 6.25 In the maximum curve has come down to 0.3 s.
SLS_RATINGS = [16, 20, 25, 35, 40, 50, 63, 80, 100]


def sls_curves(In):
    tc = 3600.0 if In <= 63 else 7200.0
    tmin = [(1.05 * In, tc), (2.0 * In, 10.0), (5.0 * In, 10.0 * (2.0 / 5.0) ** 2),
            (6.25 * In, 0.02), (IK_MAX, 0.01)]
    tmax = [(1.2 * In, tc), (2.0 * In, 120.0), (5.0 * In, 120.0 * (2.0 / 5.0) ** 2), (6.25 * In, 0.3),
            (IK_MAX, 0.2)]
    return sample(tmin), sample(tmax)


def pchip(xs, ys):
    """Fritsch-Carlson monotone cubic through (xs, ys); returns f(x, i) on interval i."""
    n = len(xs)
    h = [xs[i + 1] - xs[i] for i in range(n - 1)]
    dlt = [(ys[i + 1] - ys[i]) / h[i] for i in range(n - 1)]
    m = [0.0] * n
    m[0], m[-1] = dlt[0], dlt[-1]
    for i in range(1, n - 1):
        if dlt[i - 1] * dlt[i] <= 0:
            m[i] = 0.0
        else:
            w1 = 2 * h[i] + h[i - 1]
            w2 = h[i] + 2 * h[i - 1]
            m[i] = (w1 + w2) / (w1 / dlt[i - 1] + w2 / dlt[i])

    def f(x, i):
        t = (x - xs[i]) / h[i]
        h00 = 2 * t ** 3 - 3 * t ** 2 + 1
        h10 = t ** 3 - 2 * t ** 2 + t
        h01 = -2 * t ** 3 + 3 * t ** 2
        h11 = t ** 3 - t ** 2
        return h00 * ys[i] + h10 * h[i] * m[i] + h01 * ys[i + 1] + h11 * h[i] * m[i + 1]
    return f


def sample(anchors):
    """Support points along the monotone cubic through the anchors: a point after every CHORD decades of
    curve length and, in bends, after every TURN radians of turning, so that the program's splines meet
    no sharp corner between two points."""
    xs = [math.log10(i) for i, _ in anchors]
    ys = [math.log10(t) for _, t in anchors]
    f = pchip(xs, ys)
    pts = [anchors[0]]
    for a in range(len(xs) - 1):
        fine = [xs[a] + (xs[a + 1] - xs[a]) * k / FINE for k in range(FINE + 1)]
        fy = [f(x, a) for x in fine]
        fy[0], fy[-1] = ys[a], ys[a + 1]
        laenge = drehung = 0.0
        richtung = None
        for k in range(1, FINE):
            dx, dy = fine[k] - fine[k - 1], fy[k] - fy[k - 1]
            laenge += math.hypot(dx, dy)
            w = math.atan2(dy, dx)
            if richtung is not None:
                drehung += abs(w - richtung)
            richtung = w
            rest = math.hypot(fine[-1] - fine[k], fy[-1] - fy[k])
            if (laenge >= CHORD and rest >= 0.3 * CHORD) or (drehung >= TURN and rest >= 1e-4):
                pts.append((10 ** fine[k], 10 ** fy[k]))
                laenge = drehung = 0.0
        pts.append(anchors[a + 1])
    return pts


def abgerundet(ecken):
    """Support points along a polyline in the log-log plane, ecken = [(log I, log t, r, h)], whose corners
    with r > 0 are rounded by an arc of radius r; the spacing grows by GRADE from an arc (or from h at a
    corner that is not rounded) up to CHORD."""
    n = len(ecken)
    boegen = []   # per corner: the points of its arc (the corner itself if not rounded), spacing there
    for k, (x, y, r, h) in enumerate(ecken):
        if r == 0 or k in (0, n - 1):
            boegen.append(([(x, y)], h))
            continue
        ax, ay = ecken[k - 1][0] - x, ecken[k - 1][1] - y
        bx, by = ecken[k + 1][0] - x, ecken[k + 1][1] - y
        la, lb = math.hypot(ax, ay), math.hypot(bx, by)
        ax, ay, bx, by = ax / la, ay / la, bx / lb, by / lb
        drehung = math.pi - math.acos(max(-1.0, min(1.0, ax * bx + ay * by)))
        d = r * math.tan(drehung / 2)
        mx, my = ax + bx, ay + by
        lm = math.hypot(mx, my)
        cx = x + mx / lm * r / math.cos(drehung / 2)
        cy = y + my / lm * r / math.cos(drehung / 2)
        a1 = math.atan2(y + ay * d - cy, x + ax * d - cx)
        da = math.atan2(y + by * d - cy, x + bx * d - cx) - a1
        da -= 2 * math.pi * round(da / (2 * math.pi))
        m = max(2, int(math.ceil(abs(da) / STUFE_TURN)))
        boegen.append(([(cx + r * math.cos(a1 + da * j / m), cy + r * math.sin(a1 + da * j / m))
                        for j in range(m + 1)], r * abs(da) / m))
    pts = []
    for k in range(n):
        if k > 0:
            (a, ha), (b, hb) = (boegen[k - 1][0][-1], boegen[k - 1][1]), (boegen[k][0][0], boegen[k][1])
            laenge = math.hypot(b[0] - a[0], b[1] - a[1])
            lagen = []
            for h0, von_b in ((ha, False), (hb, True)):
                s, schritt, seite = 0.0, h0, []
                while h0 > 0 and s + schritt < laenge / 2:
                    s += schritt
                    seite.append(laenge - s if von_b else s)
                    schritt = min(schritt * GRADE, CHORD)
                lagen.append(seite)
            lo = lagen[0][-1] if lagen[0] else 0.0
            hi = lagen[1][-1] if lagen[1] else laenge
            zahl = int(math.ceil((hi - lo) / CHORD))
            mitte = [lo + (hi - lo) * j / zahl for j in range(1, zahl)]
            for s in lagen[0] + mitte + lagen[1][::-1]:
                pts.append((a[0] + (b[0] - a[0]) * s / laenge, a[1] + (b[1] - a[1]) * s / laenge))
        pts.extend(boegen[k][0])
    return [(10 ** x, 10 ** y) for x, y in pts]


def treppe(anfang, stufen, ende):
    """A staircase maximum curve: the points anfang (ending on the first level), then for each (I, t) of
    stufen a fall just above I to t, which holds from there on; then on to the point ende. Each corner's
    arc keeps within STUFE_R of it (the corners turn by less than a right angle), so the upper arc starts
    at I or above and the lower one ends below I * 10^(STUFE_W + 2 STUFE_R). A level lies a
    millionth below its time, so that no rounding of the evaluation answers above it (a check against a
    permitted time equal to it, such as the 0.2 s of a type S device, must hold)."""
    ecken = [(math.log10(i), math.log10(t), 0.0, 0.0) for i, t in anfang]
    if len(ecken) > 1:
        # the level goes on from the curve before it as closely spaced as that ended
        x, y, _, _ = ecken[-2]
        ecken[-1] = ecken[-1][:3] + (math.hypot(ecken[-1][0] - x, ecken[-1][1] - y),)
    stufe = ecken[-1][1]
    for i, t in stufen:
        x = math.log10(i)
        unten = math.log10(t * STUFE_UNTER)
        ecken += [(x + STUFE_R, stufe, STUFE_R, 0.0), (x + STUFE_W + STUFE_R, unten, STUFE_R, 0.0)]
        stufe = unten
    ecken.append((math.log10(ende[0]), math.log10(ende[1]), 0.0, 0.0))
    return abgerundet(ecken)


def num(v):
    # Fifteen digits: the falls of the staircases are two hundred-thousandths of a decade wide, and their
    # support points near the corners differ in the current only from the twelfth digit on.
    return '%.15g' % v


def geordnet(pts):
    """The points as written, dropping any that rounding left not after its predecessor (a level of a
    staircase keeps its time)."""
    out = []
    for i, t in pts:
        i, t = float(num(i)), float(num(t))
        if not out or (i > out[-1][0] and t <= out[-1][1]):
            out.append((i, t))
    return out


devices = []      # (id, bauform, charakteristik, In, tmin points, tmax points)
catalogue = []    # (bauform, charakteristik, In)
FUSE_DESIGNS = {
    'D': [2, 4, 6, 10, 16, 20, 25, 50, 63],
    'D0': [2, 4, 6, 10, 16, 20, 25, 50, 63],
    'NH00': [6, 10, 16, 20, 25, 32, 40, 50, 63, 80, 100, 125, 160],
    'NH1': [80, 100, 125, 160, 200, 250],
    'NH2': [125, 160, 200, 250, 315, 400],
    'NH3': [315, 400, 500, 630],
}
next_id = 1
for design, ratings in FUSE_DESIGNS.items():
    for In in ratings:
        devices.append((next_id, design, 'gL', In) + gg_curves(In))
        catalogue.append((design, 'gL', In))
        next_id += 1
for char in 'BCD':
    for In in MCB_RATINGS:
        devices.append((next_id, 'LS', char, In) + mcb_curves(char, In))
        catalogue.append(('LS', char, In))
        next_id += 1
for char, ratings in (('A', [0.01, 0.03, 0.1, 0.3, 0.5]), ('S', [0.1, 0.3, 0.5])):
    for idn in ratings:
        devices.append((next_id, 'FI', char, idn) + rcd_curves(char, idn))
        catalogue.append(('FI', char, idn))
        next_id += 1
for In in SLS_RATINGS:
    devices.append((next_id, 'SLS', 'E', In) + sls_curves(In))
    catalogue.append(('SLS', 'E', In))
    next_id += 1
# NH fuses of size 0 (IEC 60269-2: up to 160 A; 35 A has no gG gates in IEC 60269-1), which older project
# files use: the gG curves of their ratings. They come last, so that the keys project files hold keep
# naming their devices, and they are no catalogue rows: the inverter import keeps choosing its fuse
# from the other designs.
NH0_RATINGS = [6, 10, 16, 20, 25, 32, 40, 50, 63, 80, 100, 125, 160]
for In in NH0_RATINGS:
    devices.append((next_id, 'NH0', 'gL', In) + gg_curves(In))
    next_id += 1

out = ['-- Generated by stuetzpunkte.py from the standards named there; edit the script, not this file.',
       '-- Devices: gL (= IEC 60269 gG) fuses D, D0 (IEC 60269-3) and NH (IEC 60269-2); circuit breakers B, C, D',
       '-- (IEC 60898-1); residual-current devices (IEC 61008-1 / IEC 61009-1); selective main circuit breakers',
       '-- characteristic E (DIN VDE 0641-21). Fuses below 0.1 s: I2t of IEC 60269-1 Table 7. Support points:',
       '-- anchors of those standards joined in the log-log plane, maxima of breakers and residual-current',
       '-- devices as staircases (see the script). IBEMESSUNG of a residual-current device is its rated',
       '-- residual current.', '']
out.append('INSERT INTO SICHERUNG (ID, BAUFORMKENNUNG, CHARAKTERISTIK, IBEMESSUNG) VALUES')
out.append(',\n'.join("(%d, '%s', '%s', %s)" % (d[0], d[1], d[2], num(d[3])) for d in devices) + ';')
out.append('')
out.append('INSERT INTO KATALOG (BAUFORMKENNUNG, CHARAKTERISTIK, IBEMESSUNG) VALUES')
out.append(',\n'.join("('%s', '%s', %s)" % (b, c, num(i)) for b, c, i in catalogue) + ';')
out.append('')
for d in devices:
    ident, design, char, In, tmin, tmax = d
    rows = []
    for col, punkte in (('min', tmin), ('max', tmax)):
        for i, t in geordnet(punkte):
            rows.append('(%d, %s, %s, %s)' % (ident, num(i), num(t) if col == 'min' else 'NULL',
                                              num(t) if col == 'max' else 'NULL'))
    out.append('-- %s %s %s A' % (design, char, num(In)))
    out.append('INSERT INTO Stuetzpunkt (SicherungID, I, tMin, tMax) VALUES\n' + ',\n'.join(rows) + ';')
open(__file__.replace('stuetzpunkte.py', '20_geraete.sql'), 'w').write('\n'.join(out) + '\n')

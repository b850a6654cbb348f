-- Schutzmodul.mdb: the read-only device database of the protective-device component. Tables and
-- columns as the component reads them; text columns compare without regard to case.

-- Device kinds and the designs offered for each: "F" fuse, "HAK" house connection box (NH fuses),
-- "FLT" fuse switch-disconnector, "LS" circuit breaker (IEC 60898-1), "FI" residual-current device
-- (IEC 61008-1 / IEC 61009-1), "SHLS" selective main circuit breaker (DIN VDE 0641-21).
CREATE TABLE SCHALTGERAETE_BAUFORM (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    GERAETEKENNUNG TEXT NOT NULL COLLATE NOCASE,
    BAUFORM TEXT NOT NULL COLLATE NOCASE
);

-- The same assignment of designs to kinds as the catalogue look-up joins it (column spelled GERATEKENNUNG).
CREATE TABLE SCHALTGERAETEBAUFORM (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    BAUFORMKENNUNG TEXT NOT NULL COLLATE NOCASE,
    GERATEKENNUNG TEXT NOT NULL COLLATE NOCASE
);

-- Devices with time-current curves. Ratings: gL fuses from the IEC 60269-1 series, circuit breakers
-- from IEC 60898-1, residual-current devices by rated residual current (A) after IEC 61008-1.
CREATE TABLE SICHERUNG (
    ID INTEGER PRIMARY KEY,
    BAUFORMKENNUNG TEXT NOT NULL COLLATE NOCASE,
    CHARAKTERISTIK TEXT NOT NULL COLLATE NOCASE,
    IBEMESSUNG REAL NOT NULL CHECK (IBEMESSUNG > 0)
);
CREATE INDEX SICHERUNG_BAUFORM ON SICHERUNG (BAUFORMKENNUNG, CHARAKTERISTIK, IBEMESSUNG);

-- Catalogue entries the import of inverter configurations chooses fuses from (the devices of SICHERUNG but
-- the NH0 fuses).
CREATE TABLE KATALOG (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    BAUFORMKENNUNG TEXT NOT NULL COLLATE NOCASE,
    CHARAKTERISTIK TEXT NOT NULL COLLATE NOCASE,
    IBEMESSUNG REAL NOT NULL CHECK (IBEMESSUNG > 0)
);

-- Support points of the minimum (tMin) and maximum (tMax) time-current curve of each device: current
-- in A, times in s; a Null time means the row is no point of that curve. Figures: IEC 60269-1/-2/-3
-- (gG gates and conventional currents), IEC 60898-1 (thermal and instantaneous bands), IEC 61008-1 /
-- IEC 61009-1 (break times), DIN VDE 0641-21 (characteristic E); see stuetzpunkte.py.
CREATE TABLE Stuetzpunkt (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    SicherungID INTEGER NOT NULL REFERENCES SICHERUNG (ID),
    I REAL NOT NULL CHECK (I > 0),
    tMin REAL CHECK (tMin > 0),
    tMax REAL CHECK (tMax > 0),
    CHECK (tMin IS NOT NULL OR tMax IS NOT NULL)
);
CREATE INDEX Stuetzpunkt_Sicherung ON Stuetzpunkt (SicherungID, I);

-- Trip classes of motor protection switches as the motor-protection dialog offers them, with the
-- tripping time Tp in s at 7.2 times the set current from cold after IEC 60947-4-1 (TMIN < Tp <= TMAX;
-- Null where no figure is recorded here).
CREATE TABLE MOTORSCHUTZ_KLASSE (
    KLASSE TEXT PRIMARY KEY COLLATE NOCASE,
    REIHENFOLGE INTEGER NOT NULL,
    TMIN REAL,
    TMAX REAL
);

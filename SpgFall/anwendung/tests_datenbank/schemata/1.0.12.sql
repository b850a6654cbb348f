-- The schema of project files at version 1.0.12 as it was released. Never change it: files of this
-- version must stay openable. A new schema needs a new version, an upgrade step and its own file here.

CREATE TABLE Modul (
    ModulID     TEXT(20) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Bezeichnung TEXT(50) COLLATE NOCASE,
    Aktiv       SMALLINT NOT NULL DEFAULT 0
);

CREATE TABLE Projekt (
    ProjektID          INTEGER PRIMARY KEY AUTOINCREMENT,
    ModulID            TEXT(20) COLLATE NOCASE,
    Bezeichnung        TEXT(50) COLLATE NOCASE,
    Kommentar          TEXT(250) COLLATE NOCASE,
    Anwender           TEXT(50) COLLATE NOCASE,
    Erstellt           TEXT,
    ZuletztGespeichert TEXT,
    Gewerbebau         SMALLINT NOT NULL DEFAULT 0
);

CREATE INDEX Projekt_ModulID ON Projekt (ModulID);

CREATE TABLE Schutz (
    SchutzID  INTEGER PRIMARY KEY AUTOINCREMENT,
    ProjektID INTEGER
);

CREATE TABLE StrBel (
    StrBelID  INTEGER PRIMARY KEY AUTOINCREMENT,
    ProjektID INTEGER
);

CREATE TABLE BerSpg (
    BerSpgID  INTEGER PRIMARY KEY AUTOINCREMENT,
    ProjektID INTEGER
);

CREATE TABLE Programm (
    Eintrag TEXT COLLATE NOCASE,
    Wert    TEXT COLLATE NOCASE
);

CREATE TABLE SpgFall (
    SpgFallID    INTEGER PRIMARY KEY AUTOINCREMENT,
    ProjektID    INTEGER,
    RootObjectID INTEGER,
    Un           REAL,
    Ub           REAL,
    U_zul        REAL,
    Netz_System  TEXT COLLATE NOCASE,
    TT_RA        REAL,
    Netz_SkQ     REAL,
    Trafo_Ur     REAL,
    Trafo_Sr     REAL,
    Trafo_uk     REAL,
    Trafo_Pk     REAL
);

CREATE INDEX SpgFall_ProjektID ON SpgFall (ProjektID);

CREATE TABLE Objekt (
    SpgFallID INTEGER,
    ObjektID  INTEGER,
    ClassID   SMALLINT,
    Name      TEXT COLLATE NOCASE,
    Nr        INTEGER
);

CREATE INDEX Objekt_SpgFallID ON Objekt (SpgFallID, ObjektID);

CREATE TABLE Verbindung (
    SpgFallID   INTEGER,
    InpObjektID INTEGER,
    InpKlemme   SMALLINT,
    OutObjektID INTEGER,
    OutKlemme   INTEGER
);

CREATE INDEX Verbindung_SpgFallID ON Verbindung (SpgFallID);

CREATE TABLE Verschaltung (
    SpgFallID INTEGER,
    ObjektID  INTEGER,
    InOut     TEXT COLLATE NOCASE,
    Klemme    INTEGER,
    L1        SMALLINT NOT NULL DEFAULT 0,
    L2        SMALLINT NOT NULL DEFAULT 0,
    L3        SMALLINT NOT NULL DEFAULT 0,
    PEN       SMALLINT
);

CREATE INDEX Verschaltung_SpgFallID ON Verschaltung (SpgFallID);

CREATE TABLE ZweigObjekt (
    SpgFallID INTEGER,
    ZweigID   INTEGER,
    ObjektID  INTEGER,
    Position  INTEGER
);

CREATE INDEX ZweigObjekt_SpgFallID ON ZweigObjekt (SpgFallID, ZweigID);

CREATE TABLE Verbraucher (
    SpgFallID     INTEGER,
    objektid      INTEGER,
    Titel         TEXT COLLATE NOCASE,
    VerbraucherID INTEGER,
    SymbolID      INTEGER,
    typLast       SMALLINT NOT NULL DEFAULT 0,
    TypUess       SMALLINT NOT NULL DEFAULT 0,
    STERNPUNKT    SMALLINT NOT NULL DEFAULT 0,
    KONSTLEISTUNG SMALLINT NOT NULL DEFAULT 0,
    Steckdose     SMALLINT NOT NULL DEFAULT 0,
    Cos           REAL,
    AnlaufStrom   REAL,
    AnlaufCos     REAL,
    Anlauf        SMALLINT NOT NULL DEFAULT 0,
    an            SMALLINT NOT NULL DEFAULT 0,
    Anforderung   TEXT COLLATE NOCASE,
    Schutzpegel   REAL,
    PNenn         REAL,
    QNenn         REAL,
    Anzahl        INTEGER
);

CREATE INDEX Verbraucher_Objekt ON Verbraucher (SpgFallID, objektid);

CREATE TABLE Leitung (
    SpgFallID         INTEGER,
    objektid          INTEGER,
    r                 REAL,
    X                 REAL,
    r0                REAL,
    X0                REAL,
    l                 REAL,
    Bauart            TEXT COLLATE NOCASE,
    Querschnitt       REAL,
    Phasen            INTEGER,
    VerlegeArtID      TEXT COLLATE NOCASE,
    AnordnungID       INTEGER,
    AnzahlStromkreise INTEGER,
    TempUmgID         INTEGER,
    Anzahl            INTEGER,
    Strom_zul         REAL
);

CREATE INDEX Leitung_Objekt ON Leitung (SpgFallID, objektid);

CREATE TABLE Zaehler (
    ZaehlerID INTEGER PRIMARY KEY AUTOINCREMENT,
    ProjektID INTEGER,
    SpgFallID INTEGER,
    objektid  INTEGER,
    Typ       INTEGER
);

CREATE INDEX Zaehler_Objekt ON Zaehler (SpgFallID, objektid);

CREATE INDEX Zaehler_ProjektID ON Zaehler (ProjektID);

CREATE TABLE Sicherung (
    SPGFALLID      INTEGER NOT NULL,
    OBJEKTID       INTEGER NOT NULL,
    BAUFORM        TEXT COLLATE NOCASE,
    CHARAKTERISTIK TEXT COLLATE NOCASE,
    SICHERUNGID    INTEGER,
    NENNSTROM      REAL
);

CREATE INDEX Sicherung_Objekt ON Sicherung (SPGFALLID, OBJEKTID);

CREATE TABLE Motorschutz (
    SpgFallID           INTEGER,
    objektid            INTEGER,
    Klasse              TEXT COLLATE NOCASE,
    EinstellBereich_min REAL,
    EinstellBereich_max REAL,
    EinstellWert        REAL
);

CREATE INDEX Motorschutz_Objekt ON Motorschutz (SpgFallID, objektid);

CREATE TABLE Schalter (
    SpgFallID INTEGER,
    objektid  INTEGER
);

CREATE INDEX Schalter_SpgFallID ON Schalter (SpgFallID);

CREATE TABLE HAK (
    SPGFALLID   INTEGER,
    OBJEKTID    INTEGER,
    SICHERUNGID INTEGER,
    IBEMESSUNG  REAL
);

CREATE TABLE SICHERUNGNH (
    SPGFALLID   INTEGER,
    OBJEKTID    INTEGER,
    SICHERUNGID INTEGER,
    IBEMESSUNG  REAL
);

CREATE TABLE SICHERUNGLS (
    SPGFALLID   INTEGER,
    OBJEKTID    INTEGER,
    SICHERUNGID INTEGER,
    IBEMESSUNG  REAL
);

CREATE TABLE FI (
    SPGFALLID INTEGER,
    OBJEKTID  INTEGER,
    STROM     REAL
);

CREATE TABLE Deckblatt (
    Kunde1           TEXT COLLATE NOCASE,
    Kunde2           TEXT COLLATE NOCASE,
    Anlagenbez       TEXT COLLATE NOCASE,
    Hersteller1      TEXT COLLATE NOCASE,
    Hersteller2      TEXT COLLATE NOCASE,
    Hersteller3      TEXT COLLATE NOCASE,
    ProjektName      TEXT COLLATE NOCASE,
    Projektnr        TEXT COLLATE NOCASE,
    InstallationsOrt TEXT COLLATE NOCASE,
    Verantwortlich   TEXT COLLATE NOCASE,
    DatumErstellung  TEXT COLLATE NOCASE,
    DatumBearbeitung TEXT COLLATE NOCASE
);

CREATE TABLE STUECKLISTE (
    ProjektID   INTEGER,
    Ort_Anlage1 TEXT COLLATE NOCASE,
    Ort_Anlage2 TEXT COLLATE NOCASE,
    Bezeichnung TEXT COLLATE NOCASE,
    Daten       TEXT COLLATE NOCASE,
    Menge       TEXT COLLATE NOCASE,
    PositionNr  INTEGER
);

CREATE INDEX STUECKLISTE_ProjektID ON STUECKLISTE (ProjektID);


-- The delivered consumer types.
--
-- IDs 1 to 46 keep the symbol that the schema upgrade of older project files maps to them (old type
-- number = symbol number), so upgraded consumers find their type; ID 30 takes symbol 40. The model flags
-- follow the upgrade's symbol sets: Last for every symbol below 47 and 48, uess for 47, KONSTLEISTUNG for
-- 25, Steckdose for 6, 8, 10, 11, 13, 14, 16 to 22, 29, 35, 36, 42 to 46, STERNPUNKT for 0, 3, 6 to 11,
-- 13, 15 to 22, 26 to 40, 42 to 46.
--
-- Default connected loads: DIN 18015-1 (Table 1, connected loads of household appliances: cooker 8 to
-- 12 kW, hob 7 kW, instantaneous water heater 18 to 24 kW, washing machine 2 to 3.3 kW, tumble dryer 2 to
-- 3.3 kW, dishwasher 2 to 3.3 kW, storage water heater 2 kW) and makers' rating plates. Motor: a 4 kW
-- four-pole standard motor, power factor 0.82, starting current 6 to 8 times the rated current at a
-- power factor of 0.3 to 0.4 (IEC 60034-12, design N). P_Default is the power a consumer draws, so the
-- motor's is its electrical input: 4 kW shaft output at the IE3 efficiency of a four-pole 4 kW motor,
-- 88.6 % (IEC 60034-30-1:2014 Table 3), gives 4000 W / 0.886 = 4515 W (7.95 A at 400 V and cos phi 0.82).
-- No type has "Anlauf" ticked by default: ticked, a commercial plan's calculation loads the motor with its
-- starting current; the user ticks it to check a start.
-- Socket outlets: every type that is plugged in gets the socket flag as its default (among them the
-- dishwasher, microwave, charger and spin dryer). Surge-protective devices:
-- classes after IEC 61643-11 (type 1 "B", type 2 "C", type 1+2 "Kombi"), protection levels of the
-- impulse withstand categories of IEC 60364-4-44 Table 443.2 (4, 2.5, 1.5 kV). Single-phase PV
-- inverters: at most 4.6 kVA (VDE-AR-N 4105); feed-in is a negative active power.

-- Wirings: kind of connection -> the rows a type of that kind gets. Single-phase with neutral, 400 V
-- two-phase without neutral, three-phase with neutral in star, three-phase without neutral. "PEN" only
-- under TN.
CREATE TEMP TABLE Anschlussart (ART TEXT, NETZFORM TEXT, LEITERANZ INTEGER, SCHUTZLEITER TEXT);
INSERT INTO Anschlussart VALUES
    ('1', 'TN', 1, 'N-PE'), ('1', 'TN', 1, 'PEN'), ('1', 'TT', 1, 'N-PE'),
    ('2', 'TN', 2, 'PE'), ('2', 'TT', 2, 'PE'),
    ('3N', 'TN', 3, 'N-PE'), ('3N', 'TN', 3, 'PEN'), ('3N', 'TT', 3, 'N-PE'),
    ('3', 'TN', 3, 'PE'), ('3', 'TT', 3, 'PE');

-- Profiles of field states: ordinary load, motor, surge-protective device, compensation, PV inverter.
CREATE TEMP TABLE Typ (ID INTEGER, NAME TEXT, SYMBOL INTEGER, PROFIL TEXT, P REAL, COSPHI REAL);
INSERT INTO Typ VALUES
    (1, 'Speicherheizgerät', 0, 'last', 6000, 1),
    (2, 'Warmwasserspeicher', 1, 'last', 2000, 1),
    (3, 'Speicherheizgerät mit Direktheizung', 2, 'last', 6000, 1),
    (4, 'Elektrogerät', 30, 'last', 1000, 1),
    (5, 'Durchlauferhitzer', 23, 'last', 21000, 1),
    (6, 'Mikrowellengerät', 43, 'last', 1500, 0.95),
    (7, 'Brandmeldezentrale (BMZ)', 27, 'last', 100, 1),
    (8, 'Ventilator', 12, 'last', 100, 0.8),
    (9, 'Klimagerät', 8, 'last', 1500, 0.85),
    (10, 'Kochplatte', 16, 'last', 1500, 1),
    (11, 'Waschmaschine', 18, 'last', 2300, 0.9),
    (12, 'Leuchte', 3, 'last', 100, 1),
    (13, 'Steckdose, schaltbar', 36, 'last', 1000, 1),
    (14, 'Leuchte mit Schalter', 37, 'last', 100, 1),
    (15, 'Strahler', 38, 'last', 150, 1),
    (16, 'Geschirrspüler', 19, 'last', 2000, 0.95),
    (17, 'Gerät allgemein', 7, 'last', 1000, 1),
    (18, 'Wäschetrockner', 13, 'last', 2800, 0.95),
    (19, 'Wäscheschleuder', 14, 'last', 400, 0.8),
    (20, 'Elektroherd', 9, 'last', 10000, 1),
    (21, 'Kühlschrank', 11, 'last', 150, 0.8),
    (22, 'Kochfeld', 15, 'last', 7000, 1),
    (23, 'Heizstrahler', 20, 'last', 2000, 1),
    (24, 'Kühl-Gefrierkombination', 21, 'last', 250, 0.8),
    (25, 'Motor', 5, 'motor', 4515, 0.82),
    (26, 'Steckdose', 6, 'last', 1000, 1),
    (27, 'Fußbodenheizung', 24, 'last', 6000, 1),
    (28, 'Speicherheizgerät mit Lüfter', 25, 'last', 6000, 1),
    (29, 'Kleinspeicher Warmwasser', 22, 'last', 2000, 1),
    (30, 'Sicherheitsleuchte', 40, 'last', 20, 1),
    (31, 'Rauch- und Wärmeabzug (RWA)', 26, 'last', 200, 1),
    (32, 'Einbruchmeldezentrale (EMZ)', 28, 'last', 100, 1),
    (33, 'Ladegerät', 29, 'last', 500, 0.95),
    (34, 'Kaffeemaschine', 35, 'last', 1000, 1),
    (35, 'Heizkörper, einstufig', 31, 'last', 1000, 1),
    (36, 'Heizkörper, zweistufig', 32, 'last', 2000, 1),
    (37, 'Heizkörper, dreistufig', 33, 'last', 3000, 1),
    (38, 'Heizkörper, vierstufig', 34, 'last', 4000, 1),
    (39, 'Signalleuchte', 39, 'last', 20, 1),
    (40, 'Gefrierschrank', 17, 'last', 200, 0.8),
    (41, 'Staubsauger', 10, 'last', 1600, 0.95),
    (42, 'Waschtrockner', 46, 'last', 2300, 0.9),
    (43, 'Trommeltrockner', 42, 'last', 2800, 0.95),
    (44, 'Leuchtstoffleuchte', 4, 'last', 58, 0.5),
    (45, 'Backofen', 44, 'last', 3500, 1),
    (46, 'Dunstabzugshaube', 45, 'last', 300, 0.9),
    (47, 'Überspannungsschutzgerät', 47, 'uess', 0, 1),
    (48, 'Kompensationsanlage', 48, 'komp', 0, 0),
    (200, 'PV-Wechselrichter einphasig', 49, 'pv', -4600, 1),
    (201, 'PV-Wechselrichter dreiphasig', 49, 'pv', -10000, 1);

-- How installers wire each type.
CREATE TEMP TABLE TypArt (ID INTEGER, ART TEXT);
INSERT INTO TypArt VALUES
    (1, '3N'), (2, '1'), (3, '3'), (4, '1'), (5, '3'), (6, '1'), (7, '1'), (8, '1'), (9, '1'), (10, '1'),
    (11, '1'), (12, '1'), (13, '1'), (14, '1'), (15, '1'), (16, '1'),
    (17, '1'), (17, '2'), (17, '3N'), (17, '3'),
    (18, '1'), (19, '1'), (20, '3N'), (21, '1'), (22, '3N'), (23, '1'), (24, '1'), (25, '3'), (26, '1'),
    (27, '3'), (28, '3'), (29, '1'), (30, '1'), (31, '1'), (32, '1'), (33, '1'), (34, '1'), (35, '1'),
    (36, '1'), (37, '3N'), (38, '3N'), (39, '1'), (40, '1'), (41, '1'), (42, '1'), (43, '1'), (44, '1'),
    (45, '1'), (46, '1'), (47, '3N'), (48, '3'), (200, '1'), (201, '3N');

INSERT INTO VERBRAUCHER (ID, NAME, NETZFORM, LEITERANZ, SCHUTZLEITER, SYMBOL)
SELECT t.ID, t.NAME, a.NETZFORM, a.LEITERANZ, a.SCHUTZLEITER, t.SYMBOL
FROM Typ t JOIN TypArt ta ON ta.ID = t.ID JOIN Anschlussart a ON a.ART = ta.ART
ORDER BY t.ID, a.rowid;

INSERT INTO VERBRAUCHERTAB (ID, P_Default, Q_Default, Cos_Default, Anlaufstrom_Default, ANLAUFCOS_Default,
    SCHUTZPEGEL_Default, ANFORDERUNG_Default, Steckdose_Default, ANLAUF_Default, SCHALTER_Default,
    P_Status, Q_Status, Cos_Status, Steckdose_Status, ANFORDERUNG_Status, SCHUTZPEGEL_Status,
    Anlaufstrom_Status, ANLAUFCOS_Status, ANLAUF_Status, SCHALTER_Status, Symbol,
    KONSTLEISTUNG, STERNPUNKT, Last, uess)
SELECT t.ID, t.P,
    CASE t.PROFIL WHEN 'komp' THEN -25000 ELSE 0 END,
    t.COSPHI,
    CASE t.PROFIL WHEN 'motor' THEN 7 ELSE 1 END,
    CASE t.PROFIL WHEN 'motor' THEN 0.35 ELSE t.COSPHI END,
    CASE t.PROFIL WHEN 'uess' THEN 1.5 ELSE 0 END,
    CASE t.PROFIL WHEN 'uess' THEN 'Kombi' ELSE NULL END,
    CASE WHEN t.PROFIL = 'last' AND t.SYMBOL IN (6, 8, 10, 11, 13, 14, 16, 17, 18, 19, 20, 21, 22, 29, 35, 36, 42, 43,
                                                 44, 45, 46)
         THEN -1 ELSE 0 END,
    0,
    -1,
    CASE WHEN t.PROFIL IN ('uess', 'komp') THEN 0 ELSE 2 END,
    CASE t.PROFIL WHEN 'komp' THEN 2 ELSE 0 END,
    CASE WHEN t.PROFIL IN ('uess', 'komp') THEN 0 ELSE 2 END,
    CASE WHEN t.PROFIL IN ('last', 'motor') THEN 2 ELSE 0 END,
    CASE t.PROFIL WHEN 'uess' THEN 2 ELSE 0 END,
    CASE t.PROFIL WHEN 'uess' THEN 2 ELSE 0 END,
    CASE t.PROFIL WHEN 'motor' THEN 2 ELSE 0 END,
    CASE t.PROFIL WHEN 'motor' THEN 2 ELSE 0 END,
    CASE t.PROFIL WHEN 'motor' THEN 2 ELSE 0 END,
    CASE t.PROFIL WHEN 'uess' THEN 0 ELSE 2 END,
    t.SYMBOL,
    CASE WHEN t.SYMBOL = 25 THEN -1 ELSE 0 END,
    CASE WHEN t.SYMBOL IN (0, 3, 6, 7, 8, 9, 10, 11, 13, 15, 16, 17, 18, 19, 20, 21, 22, 26, 27, 28, 29, 30, 31,
                           32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 43, 44, 45, 46)
           OR t.PROFIL = 'pv' AND t.ID = 201 THEN -1 ELSE 0 END,
    CASE WHEN t.SYMBOL < 47 OR t.SYMBOL IN (48, 49) THEN -1 ELSE 0 END,
    CASE WHEN t.SYMBOL = 47 THEN -1 ELSE 0 END
FROM Typ t ORDER BY t.ID;

DROP TABLE TypArt;
DROP TABLE Typ;
DROP TABLE Anschlussart;

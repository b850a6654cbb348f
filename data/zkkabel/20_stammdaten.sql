-- Cable catalogue: countries, materials, conductor types, operating modes and cable types.

INSERT INTO Land (Land, Bezeichnung, Normen) VALUES
  ('D', 'Deutschland', 'DIN VDE 0298-4, DIN VDE 0100-520, IEC 60364-5-52, IEC 60228');

-- IEC 60228
INSERT INTO Leitermaterial (LeitermaterialID, Bezeichnung) VALUES
  (1, 'Kupfer'),
  (2, 'Aluminium');

-- Permissible conductor temperatures: IEC 60364-5-52 Table 52.1 (PVC 70 °C, XLPE/EPR 90 °C);
-- HD 22.4 (rubber EI 4, 60 °C).
INSERT INTO IsoMaterial (IsoMaterialID, TempLeiter, Inaktiv) VALUES
  (1, 70, 0),
  (2, 90, 0),
  (3, 60, 0);
INSERT INTO IsoMaterialText (IsoMaterialID, Land, Bezeichnung, Erlaeuterung) VALUES
  (1, 'D', 'PVC', 'Polyvinylchlorid, zulässige Leitertemperatur 70 °C'),
  (2, 'D', 'VPE', 'vernetztes Polyethylen (XLPE), zulässige Leitertemperatur 90 °C'),
  (3, 'D', 'Gummi', 'Kautschuk (EI 4), zulässige Leitertemperatur 60 °C');

INSERT INTO Leitungsart (LeitungsartID, Adern) VALUES
  (1, 'einzeln'),
  (2, 'einzeln'),
  (3, 'mehrere');
INSERT INTO LeitungsartText (LeitungsartID, Land, Bezeichnung) VALUES
  (1, 'D', 'Aderleitung'),
  (2, 'D', 'einadriges Kabel'),
  (3, 'D', 'mehradriges Kabel');

INSERT INTO Betriebsart (BetriebsartID, BelasteteLeiter) VALUES
  (2, 2),
  (3, 3);
INSERT INTO BetriebsartText (BetriebsartID, Land, BetriebsartBez) VALUES
  (2, 'D', 'Wechselstrom'),
  (3, 'D', 'Drehstrom');

-- Cable types. Cross-section ranges as the types are made (VDE 0250-204 NYM, VDE 0276-603 NYY, NAYY,
-- N2XY, NA2XY, HD 22.4 H07RN-F, HD 21.3 H07V). A key is the designation up to the cross-section, so that
-- printed texts that put key and cross-section side by side read "NYM-J 3x1,5 mm²". Project files keep
-- the keys of their cables: a change of key needs its mapping where the program loads a cable.
INSERT INTO Bauart (BauartID, BauartBez, BauartU, IsoMaterialID, LeitungsartID, LeitermaterialID, BetriebsartID,
                    Adern, Leiterklasse, Reaktanzgruppe, QMin, QMax, Sortierung) VALUES
  ('NYM-J 3x',   'NYM-J 3x',   '300/500',  1, 3, 1, 2,    3, 1, 'mehradrig',   1.5,  16, 10),
  ('NYM-J 5x',   'NYM-J 5x',   '300/500',  1, 3, 1, 3,    5, 1, 'mehradrig',   1.5,  35, 20),
  ('NYY-J 3x',   'NYY-J 3x',   '600/1000', 1, 3, 1, 2,    3, 2, 'mehradrig',   1.5,  16, 30),
  ('NYY-J 4x',   'NYY-J 4x',   '600/1000', 1, 3, 1, 3,    4, 2, 'mehradrig',   1.5, 240, 40),
  ('NYY-J 5x',   'NYY-J 5x',   '600/1000', 1, 3, 1, 3,    5, 2, 'mehradrig',   1.5,  95, 50),
  ('N2XY-J 3x',  'N2XY-J 3x',  '600/1000', 2, 3, 1, 2,    3, 2, 'mehradrig',   1.5,  16, 60),
  ('N2XY-J 4x',  'N2XY-J 4x',  '600/1000', 2, 3, 1, 3,    4, 2, 'mehradrig',   1.5, 240, 70),
  ('N2XY-J 5x',  'N2XY-J 5x',  '600/1000', 2, 3, 1, 3,    5, 2, 'mehradrig',   1.5,  95, 80),
  ('NAYY-J 4x',  'NAYY-J 4x',  '600/1000', 1, 3, 2, 3,    4, 2, 'mehradrig',    25, 240, 90),
  ('NA2XY-J 4x', 'NA2XY-J 4x', '600/1000', 2, 3, 2, 3,    4, 2, 'mehradrig',    25, 240, 100),
  ('H07RN-F 3G', 'H07RN-F 3G', '450/750',  3, 3, 1, 2,    3, 5, 'mehradrig',   1.5,   6, 110),
  ('H07RN-F 5G', 'H07RN-F 5G', '450/750',  3, 3, 1, 3,    5, 5, 'mehradrig',   1.5,  35, 120),
  ('NYY-O 1x',   'NYY-O 1x',   '600/1000', 1, 2, 1, NULL, 1, 2, 'einadrig',    1.5, 300, 130),
  ('N2XY-O 1x',  'N2XY-O 1x',  '600/1000', 2, 2, 1, NULL, 1, 2, 'einadrig',    1.5, 300, 140),
  ('H07V-U 1x',  'H07V-U 1x',  '450/750',  1, 1, 1, NULL, 1, 1, 'Aderleitung', 1.5,  10, 150),
  ('H07V-K 1x',  'H07V-K 1x',  '450/750',  1, 1, 1, NULL, 1, 5, 'Aderleitung', 1.5, 240, 160);

INSERT INTO BauartText (BauartID, Land, BauartErl) VALUES
  ('NYM-J 3x',   'D', 'Mantelleitung, 3 Adern (L, N, PE), Wechselstrom'),
  ('NYM-J 5x',   'D', 'Mantelleitung, 5 Adern (L1, L2, L3, N, PE), Drehstrom'),
  ('NYY-J 3x',   'D', 'Kabel mit PVC-Mantel, 3 Adern, Wechselstrom'),
  ('NYY-J 4x',   'D', 'Kabel mit PVC-Mantel, 4 Adern (L1, L2, L3, PEN), Drehstrom'),
  ('NYY-J 5x',   'D', 'Kabel mit PVC-Mantel, 5 Adern, Drehstrom'),
  ('N2XY-J 3x',  'D', 'Kabel mit VPE-Isolierung, 3 Adern, Wechselstrom'),
  ('N2XY-J 4x',  'D', 'Kabel mit VPE-Isolierung, 4 Adern, Drehstrom'),
  ('N2XY-J 5x',  'D', 'Kabel mit VPE-Isolierung, 5 Adern, Drehstrom'),
  ('NAYY-J 4x',  'D', 'Kabel mit Aluminiumleitern und PVC-Mantel, 4 Adern, Drehstrom'),
  ('NA2XY-J 4x', 'D', 'Kabel mit Aluminiumleitern und VPE-Isolierung, 4 Adern, Drehstrom'),
  ('H07RN-F 3G', 'D', 'Gummischlauchleitung, 3 Adern, Wechselstrom'),
  ('H07RN-F 5G', 'D', 'Gummischlauchleitung, 5 Adern, Drehstrom'),
  ('NYY-O 1x',   'D', 'einadriges Kabel mit PVC-Mantel'),
  ('N2XY-O 1x',  'D', 'einadriges Kabel mit VPE-Isolierung'),
  ('H07V-U 1x',  'D', 'PVC-Aderleitung, eindrähtig'),
  ('H07V-K 1x',  'D', 'PVC-Aderleitung, feindrähtig');

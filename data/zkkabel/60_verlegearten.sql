-- Cable catalogue: reference installation methods, installation methods and the cable types of imported
-- inverter data. Methods and their scope: IEC 60364-5-52:2009 Tables B.52.1 and A.52.3.

INSERT INTO RefVA (RefVAID, RefVABild, RefVABild2, InErde) VALUES
  ('A1', 'RefVA_A1.png', NULL,           0),
  ('A2', 'RefVA_A2.png', NULL,           0),
  ('B1', 'RefVA_B1.png', NULL,           0),
  ('B2', 'RefVA_B2.png', NULL,           0),
  ('C',  'RefVA_C.png',  'RefVA_C2.png', 0),
  ('D',  'RefVA_D.png',  NULL,          -1),
  ('E',  'RefVA_E.png',  NULL,           0),
  ('F',  'RefVA_F.png',  NULL,           0),
  ('G',  'RefVA_G.png',  NULL,           0);

INSERT INTO RefVAText (RefVAID, Land, RefVAErl, RefVAErl2) VALUES
  ('A1', 'D', 'Verlegung in wärmegedämmten Wänden',
              'Aderleitungen oder einadrige Kabel im Elektroinstallationsrohr oder mehradriges Kabel direkt in einer wärmegedämmten Wand'),
  ('A2', 'D', 'Verlegung in wärmegedämmten Wänden',
              'Mehradriges Kabel oder mehradrige Mantelleitung im Elektroinstallationsrohr in einer wärmegedämmten Wand'),
  ('B1', 'D', 'Verlegung in Elektroinstallationsrohren',
              'Aderleitungen oder einadrige Kabel im Elektroinstallationsrohr auf einer Wand'),
  ('B2', 'D', 'Verlegung in Elektroinstallationsrohren',
              'Mehradriges Kabel oder mehradrige Mantelleitung im Elektroinstallationsrohr auf einer Wand'),
  ('C',  'D', 'Direkte Verlegung',
              'Ein- oder mehradrige Kabel oder Mantelleitungen auf oder in einer Wand'),
  ('D',  'D', 'Verlegung in Erde',
              'Mehradriges Kabel im Kabelschutzrohr in Erde; Umgebungstemperatur ist die Erdbodentemperatur'),
  ('E',  'D', 'Verlegung frei in Luft',
              'Mehradriges Kabel mit mindestens 0,3-fachem Durchmesser Abstand zur Wand'),
  ('F',  'D', 'Verlegung frei in Luft',
              'Einadrige Kabel, sich berührend, mit mindestens einfachem Durchmesser Abstand zur Wand'),
  ('G',  'D', 'Verlegung frei in Luft',
              'Einadrige Kabel, waagerecht mit mindestens einfachem Durchmesser Abstand untereinander');

-- Conductor types per method (1 Aderleitung, 2 einadriges Kabel, 3 mehradriges Kabel). A1 holds for a
-- multi-core cable direct in a thermally insulated wall as well (Table A.52.3, item 3).
INSERT INTO RefVALeitungsart (RefVAID, LeitungsartID) VALUES
  ('A1', 1), ('A1', 2), ('A1', 3), ('A2', 3), ('B1', 1), ('B1', 2), ('B2', 3), ('C', 2), ('C', 3),
  ('D', 3), ('E', 3), ('F', 2), ('G', 2);

-- Installation methods: examples of Table A.52.3 with the reference method whose figures they take.
INSERT INTO Verlegeart (VerlegeartID, RefVAID) VALUES
  ('1', 'A1'), ('2', 'A2'), ('3', 'A1'), ('4', 'B1'), ('5', 'B2'), ('6', 'B1'), ('7', 'B1'),
  ('8', 'B2'), ('20', 'C'), ('21', 'C'), ('30', 'C'), ('31', 'E'), ('32', 'E'), ('33', 'F'),
  ('34', 'E'), ('36', 'G'), ('52', 'C'), ('70', 'D');
INSERT INTO VerlegeartText (VerlegeartID, Land, VerlegeartErl, VerlegeartErl2) VALUES
  ('1',  'D', 'Aderleitungen im Rohr in wärmegedämmter Wand', 'Aderleitungen oder einadrige Kabel im Elektroinstallationsrohr in einer wärmegedämmten Wand'),
  ('2',  'D', 'Mehradriges Kabel im Rohr in wärmegedämmter Wand', 'Mehradriges Kabel im Elektroinstallationsrohr in einer wärmegedämmten Wand'),
  ('3',  'D', 'Mehradriges Kabel direkt in wärmegedämmter Wand', 'Mehradriges Kabel oder Mantelleitung direkt in einer wärmegedämmten Wand'),
  ('4',  'D', 'Aderleitungen im Rohr auf der Wand', 'Aderleitungen oder einadrige Kabel im Elektroinstallationsrohr auf einer Holz- oder Mauerwerkswand'),
  ('5',  'D', 'Mehradriges Kabel im Rohr auf der Wand', 'Mehradriges Kabel im Elektroinstallationsrohr auf einer Holz- oder Mauerwerkswand'),
  ('6',  'D', 'Aderleitungen im Kanal auf der Wand, waagerecht', 'Aderleitungen oder einadrige Kabel im Installationskanal auf einer Wand, waagerecht geführt'),
  ('7',  'D', 'Aderleitungen im Kanal auf der Wand, senkrecht', 'Aderleitungen oder einadrige Kabel im Installationskanal auf einer Wand, senkrecht geführt'),
  ('8',  'D', 'Mehradriges Kabel im Kanal auf der Wand', 'Mehradriges Kabel im Installationskanal auf einer Wand'),
  ('20', 'D', 'Kabel auf der Wand', 'Ein- oder mehradrige Kabel auf einer Holz- oder Mauerwerkswand befestigt'),
  ('21', 'D', 'Kabel unter der Decke', 'Ein- oder mehradrige Kabel direkt unter einer Holz- oder Mauerwerksdecke befestigt'),
  ('30', 'D', 'Kabel auf ungelochter Kabelwanne', 'Ein- oder mehradrige Kabel auf ungelochter Kabelwanne, waagerecht oder senkrecht'),
  ('31', 'D', 'Mehradrige Kabel auf gelochter Kabelwanne', 'Mehradrige Kabel auf gelochter Kabelwanne, waagerecht oder senkrecht'),
  ('32', 'D', 'Mehradrige Kabel auf Konsolen oder Gitterrinne', 'Mehradrige Kabel auf Konsolen oder auf Gitterrinne'),
  ('33', 'D', 'Einadrige Kabel frei in Luft, sich berührend', 'Einadrige Kabel, sich berührend, mit Abstand zur Wand frei in Luft'),
  ('34', 'D', 'Mehradrige Kabel auf Kabelpritsche', 'Mehradrige Kabel auf Kabelpritsche'),
  ('36', 'D', 'Einadrige Kabel waagerecht mit Abstand frei in Luft', 'Einadrige Kabel waagerecht mit Abstand untereinander, auf Isolatoren oder Abstandhaltern'),
  ('52', 'D', 'Mantelleitung im Mauerwerk', 'Ummantelte ein- oder mehradrige Kabel direkt im Mauerwerk ohne zusätzlichen mechanischen Schutz'),
  ('70', 'D', 'Mehradriges Kabel im Rohr in Erde', 'Mehradriges Kabel im Kabelschutzrohr oder Kabelkanal in Erde');

-- Inverter import: cable type name, number of cores and cross-section range of the imported file to a
-- catalogue cable type (the same ranges as the types are made in).
INSERT INTO PARVION2ZKKABEL (Typ, Adern, Qmin, Qmax, BauartID) VALUES
  ('NYM-J',   3, 1.5,  16, 'NYM-J 3x'),
  ('NYM-J',   5, 1.5,  35, 'NYM-J 5x'),
  ('NYY-J',   3, 1.5,  16, 'NYY-J 3x'),
  ('NYY-J',   4, 1.5, 240, 'NYY-J 4x'),
  ('NYY-J',   5, 1.5,  95, 'NYY-J 5x'),
  ('N2XY-J',  3, 1.5,  16, 'N2XY-J 3x'),
  ('N2XY-J',  4, 1.5, 240, 'N2XY-J 4x'),
  ('N2XY-J',  5, 1.5,  95, 'N2XY-J 5x'),
  ('NAYY-J',  4,  25, 240, 'NAYY-J 4x'),
  ('NA2XY-J', 4,  25, 240, 'NA2XY-J 4x'),
  ('H07RN-F', 3, 1.5,   6, 'H07RN-F 3G'),
  ('H07RN-F', 5, 1.5,  35, 'H07RN-F 5G'),
  ('NYY-O',   1, 1.5, 300, 'NYY-O 1x'),
  ('N2XY-O',  1, 1.5, 300, 'N2XY-O 1x'),
  ('H07V-U',  1, 1.5,  10, 'H07V-U 1x'),
  ('H07V-K',  1, 1.5, 240, 'H07V-K 1x');

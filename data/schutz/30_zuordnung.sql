-- Designs per device kind. NH fuse sizes after IEC 60269-2 (NH00 and NH0 to 160 A, NH1 to 250 A, NH2 to
-- 400 A, NH3 to 630 A), D (DIAZED) and D0 (NEOZED) after IEC 60269-3; house connection boxes and fuse
-- switch-disconnectors take NH fuses (switch-disconnectors also D0).
INSERT INTO SCHALTGERAETE_BAUFORM (GERAETEKENNUNG, BAUFORM) VALUES
('F', 'D'), ('F', 'D0'), ('F', 'NH00'), ('F', 'NH0'), ('F', 'NH1'), ('F', 'NH2'), ('F', 'NH3'),
('HAK', 'NH00'), ('HAK', 'NH0'), ('HAK', 'NH1'), ('HAK', 'NH2'), ('HAK', 'NH3'),
('FLT', 'D0'), ('FLT', 'NH00'), ('FLT', 'NH0'), ('FLT', 'NH1'), ('FLT', 'NH2'), ('FLT', 'NH3'),
('LS', 'LS'),
('FI', 'FI'),
('SHLS', 'SLS');

INSERT INTO SCHALTGERAETEBAUFORM (GERATEKENNUNG, BAUFORMKENNUNG)
SELECT GERAETEKENNUNG, BAUFORM FROM SCHALTGERAETE_BAUFORM;

-- IEC 60947-4-1, trip classes 5, 10A, 10, 20, 30; class 40 without recorded times.
INSERT INTO MOTORSCHUTZ_KLASSE (KLASSE, REIHENFOLGE, TMIN, TMAX) VALUES
('5', 1, 0.5, 5), ('10A', 2, 2, 10), ('10', 3, 4, 10), ('20', 4, 6, 20), ('30', 5, 9, 30), ('40', 6, NULL, NULL);

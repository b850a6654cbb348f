// Page tree of a plan and the print run over it.
#include "SpgFall/druck/DruckLauf.h"

#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/Druckgang.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/RuntimeError.h"

#include <exception>

namespace {

struct SeitenZweig {
    int32_t lngZweigID = -1;
    int32_t lngEbene = -1;
    int32_t lngVonKnoten = -1;
    int32_t lngNachKnoten = -1;
};

int32_t ersterAbgang(const NetzObjekt& o)
{
    std::vector<int32_t> out, klemmen;
    if (!o || !o->Get_ConnectionsOUT(out, klemmen) || out.empty())
        return -1;
    return out[0];
}

// The branch record of an ObjectFound event, when the branch gets pages.
bool erfasse(clsNetz& netz, int32_t lngID, SeitenZweig& z)
{
    const NetzObjekt zweig = netz.FindObject(lngID);
    if (!zweig)
        return false;
    int32_t lngIN = -1, lngKlemme = -1;
    zweig->Get_ConnectionIN(lngIN, lngKlemme);
    std::vector<int32_t> out, klemmen;
    zweig->Get_ConnectionsOUT(out, klemmen);
    if (out.empty())
        return false;
    const NetzObjekt ende = netz.FindObject(out[0]);
    bool speistZweig = false;
    if (ende) {
        std::vector<int32_t> abg, kl;
        ende->Get_ConnectionsOUT(abg, kl);
        for (int32_t a : abg) {
            if (a <= 0)
                continue;
            const NetzObjekt o = netz.FindObject(a);
            if (o && o->ClassID() == klasse::Zweig) {
                speistZweig = true;
                break;
            }
        }
    }
    z.lngZweigID = lngID;
    z.lngVonKnoten = lngIN;
    if (speistZweig)
        z.lngNachKnoten = ende->ID();
    else if (lngIN == 2)
        z.lngNachKnoten = -1;
    else
        return false;
    return true;
}

void fuegeZweigEin(clsNetz& netz, SeitenListe& seiten, const SeitenZweig& z, int parent)
{
    const QString b = QString::number(z.lngZweigID);
    const NetzObjekt ende = netz.FindObject(ersterAbgang(netz.FindObject(z.lngZweigID)));
    SeitenKnoten kopf;
    kopf.strText = ende ? ende->Name() : QString();
    kopf.strKey = QStringLiteral("Z") + b;
    kopf.strTag = QStringLiteral("X");
    kopf.parent = parent;
    const int k = int(seiten.size());
    seiten.push_back(kopf);
    seiten.push_back({QStringLiteral("P"), QStringLiteral("G") + b, QStringLiteral("G") + b, k, false});
    seiten.push_back({QStringLiteral("T"), QStringLiteral("T") + b, QStringLiteral("T") + b, k, false});
}

int findeKey(const SeitenListe& seiten, const QString& key)
{
    for (size_t i = 0; i < seiten.size(); ++i)
        if (seiten[i].strKey == key)
            return int(i);
    return -1;
}

} // namespace

SeitenListe BaueSeitenbaum(clsNetz& netz)
{
    SeitenListe seiten{
        {QStringLiteral("Deckblatt"), QString(), QStringLiteral("Deck"), -1, false},
        {QStringLiteral("Stücklisten (nach Anlagen)"), QString(), QStringLiteral("Stk0"), -1, false},
        {QStringLiteral("Stücklisten (Gesamt)"), QString(), QStringLiteral("Stk1"), -1, false},
    };
    std::vector<SeitenZweig> zweige;
    // Records only during this walk: walks other windows start reach no list.
    const int h = netz.addObjectFoundHandler([&](int32_t lngID, int16_t intClassID, int32_t) {
        SeitenZweig z;
        if (intClassID == klasse::Zweig && erfasse(netz, lngID, z))
            zweige.push_back(z);
    });
    struct Abmelden {
        clsNetz& n;
        int h;
        ~Abmelden() { n.removeObjectFoundHandler(h); }
    } abmelden{netz, h};
    if (!netz.ObjectRoot())
        return seiten;
    netz.CollectSubtree(netz.ObjectRoot());

    const int32_t erster = ersterAbgang(netz.ObjectRoot());
    for (SeitenZweig& z : zweige)
        if (z.lngVonKnoten == erster) {
            z.lngEbene = 0;
            fuegeZweigEin(netz, seiten, z, -1);
        }
    for (int32_t i = 0;; ++i) {
        bool weiter = false;
        for (const SeitenZweig& j : zweige) {
            if (j.lngEbene != i || j.lngNachKnoten == -1)
                continue;
            weiter = true;
            for (SeitenZweig& k : zweige)
                if (k.lngVonKnoten == j.lngNachKnoten && k.lngEbene == -1) {
                    k.lngEbene = i + 1;
                    fuegeZweigEin(netz, seiten, k, findeKey(seiten, QStringLiteral("Z") + QString::number(j.lngZweigID)));
                }
        }
        if (!weiter)
            break;
    }
    return seiten;
}

void KlickeKnoten(SeitenListe& seiten, int index)
{
    if (index < 0 || index >= int(seiten.size()) || !seiten[size_t(index)].IstSeite())
        return;
    seiten[size_t(index)].blnChecked = !seiten[size_t(index)].blnChecked;
}

void WaehleSeiten(SeitenListe& seiten, int intOpt, const QString& strPageID)
{
    for (SeitenKnoten& s : seiten) {
        if (!s.IstSeite())
            continue;
        if (intOpt == 0)
            s.blnChecked = true;
        else if (intOpt == 1)
            s.blnChecked = false;
        else if (intOpt == 2)
            s.blnChecked = s.strTag == strPageID;
    }
}

QString TeilbaumName(const QString& strKey, int i)
{
    return strKey + QLatin1Char('_') + QString::number(i);
}

int DruckeSeiten(const SeitenListe& seiten, ISeitenDrucker& drucker, QString* fehler)
{
    const int n = int(seiten.size());
    auto getickt = [&](int i) { return seiten[size_t(i)].IstSeite() && seiten[size_t(i)].blnChecked; };
    try {
        int letzte = -1;
        for (int i = 0; i < n; ++i)
            if (getickt(i))
                letzte = i;
        int N = 1;
        int ergebnis = -1;
        for (int i = 0; i <= letzte; ++i) {
            drucker.Nachrichten();
            if (!getickt(i))
                continue;
            const SeitenKnoten& s = seiten[size_t(i)];
            if (i > 0) {
                const SeitenKnoten& vor = seiten[size_t(i - 1)];
                // Plan page and tables page of one branch share one number.
                if (s.parent >= 0 && vor.parent >= 0 && seiten[size_t(s.parent)].strKey == seiten[size_t(vor.parent)].strKey &&
                    getickt(i - 1))
                    --N;
            }
            const QString tag = s.strTag;
            bool erzeugt = true;
            if (tag.contains(QLatin1String("Deck"))) {
                ergebnis = drucker.DruckeDeckblatt();
                N = 0;
            } else if (tag.startsWith(QLatin1String("Stk"))) {
                ergebnis = drucker.DruckeStueckliste(tag.mid(3), N);
                N = 0;
            } else if (s.parent >= 0 && seiten[size_t(s.parent)].strKey.contains(QLatin1Char('Z'))) {
                const int32_t zweig = seiten[size_t(s.parent)].strKey.mid(1).toInt();
                int32_t S = -1, K = -1;
                drucker.ZweigAnschluss(zweig, S, K);
                QStringList teile;
                for (int p = s.parent; p >= 0; p = seiten[size_t(p)].parent)
                    teile.prepend(seiten[size_t(p)].strText);
                const QString pfad = teile.join(QStringLiteral(" / "));
                drucker.setPrintRun(true);
                // A failing page must not leave the model in print mode.
                struct PrintRunEnde {
                    ISeitenDrucker& d;
                    ~PrintRunEnde()
                    {
                        try {
                            d.setPrintRun(false);
                        } catch (...) {
                        }
                    }
                } ende{drucker};
                if (s.strKey.contains(QLatin1Char('G'))) {
                    drucker.setPrintModus(Druckgang::PrintZeichnen);
                    const int32_t oben = K == 1 ? -20 : -90;
                    int blatt = 0;
                    while (!drucker.PrintNetzTeil(S, K, 0, oben)) {
                        drucker.DruckeTeilbaum(TeilbaumName(s.strKey, blatt),
                                               QStringLiteral("Plan %1.%2 %3").arg(N).arg(blatt + 1).arg(pfad), 1);
                        ++blatt;
                    }
                    const QString nummer = blatt > 0 ? QStringLiteral("%1.%2").arg(N).arg(blatt + 1) : QString::number(N);
                    ergebnis = drucker.DruckeTeilbaum(TeilbaumName(s.strKey, blatt),
                                                      QStringLiteral("Plan ") + nummer + QLatin1Char(' ') + pfad, 1);
                } else if (s.strKey.contains(QLatin1Char('T'))) {
                    drucker.TabellenVorbereiten();
                    drucker.setPrintModus(Druckgang::PrintMelden);
                    drucker.PrintNetzTeil(S, K, 0, -20);
                    drucker.TabellenAbschliessen();
                    ergebnis = drucker.DruckeTabellen(pfad, N);
                }
            } else {
                erzeugt = false;
            }
            if (erzeugt)
                ++N;
        }
        return ergebnis != -1 ? 1 : 0;
    } catch (const kp::RuntimeError& e) {
        if (fehler)
            *fehler = e.Description;
        return -1;
    } catch (const std::exception& e) {
        if (fehler)
            *fehler = QString::fromLocal8Bit(e.what());
        return -1;
    }
}

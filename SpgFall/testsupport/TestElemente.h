// Minimal stand-ins for the branch and the consumer, so that the model's connection rules, walks and
// subtree deletion can be tested with a whole tree. They follow the connection and assignment rules
// of those classes and nothing else.
#pragma once

#include "SpgFall/elemente/NetzElement.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modZkNetz.h"

#include <memory>

// What both stand-ins share: the class id, the incoming connection by the plan's rules and the conductor
// assignment of terminal 1.
template <int16_t Klasse, int32_t KlemmeLeer>
class TestGlied : public NetzElement {
public:
    int16_t ClassID() const override { return Klasse; }
    bool ConnectIN(int32_t id, int32_t klemme) override
    {
        if (!PruefeVerbindung(Net().GetObjectByID(id)->ClassID(), Klasse))
            return false;
        m_in = id;
        m_inKlemme = klemme;
        return true;
    }
    bool DisconnectIN(int32_t id) override
    {
        if (m_in != id)
            return false;
        m_in = -1;
        return true;
    }
    bool Get_ConnectionIN(int32_t& id, int32_t& klemme) override
    {
        id = m_in;
        klemme = m_inKlemme;
        return true;
    }
    bool Set_Verschaltung(int16_t p, const LeiterFlags& l, int32_t klemme) override
    {
        if (klemme != 1)
            return false;
        m_pen = p;
        m_l = l;
        return true;
    }
    bool Get_Verschaltung(int16_t& p, LeiterFlags& l, int32_t klemme) override
    {
        if (klemme != 1)
            return false;
        p = m_pen;
        l[1] = m_l[1];
        l[2] = m_l[2];
        l[3] = m_l[3];
        return true;
    }

protected:
    void ErzeugeSymbol() override {}

private:
    int32_t m_in = -1, m_inKlemme = KlemmeLeer;
    int16_t m_pen = 0;
    LeiterFlags m_l{};
};

class TestZweig : public TestGlied<klasse::Zweig, 0> {
public:
    bool IsGridPosition(float, float, int32_t* = nullptr) override { return false; }
    bool ConnectOUT(int32_t id, int32_t klemme) override
    {
        if (klemme != 1)
            return false;
        if (!PruefeVerbindung(klasse::Zweig, Net().GetObjectByID(id)->ClassID()))
            return false;
        m_out = id;
        m_outFlag = 1;
        return true;
    }
    bool DisconnectOUT(int32_t id) override
    {
        if (m_out != id)
            return false;
        m_out = -1;
        return true;
    }
    bool Get_ConnectionsOUT(std::vector<int32_t>& out, std::vector<int32_t>& flags) override
    {
        out.assign(1, m_out);
        flags.assign(1, m_outFlag);
        return true;
    }
    int32_t Get_ZweigObjects(std::vector<int32_t>& ids) override
    {
        ids = m_slots;
        return 0;
    }
    int32_t Set_ZweigObjects(const std::vector<int32_t>& ids) override
    {
        m_slots.assign(ids.size(), -1);
        int32_t n = 0;
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] > 0) {
                m_slots[i] = ids[i];
                ++n;
                Net().GetObjectByID(ids[i])->setZweigID(m_lngID);
            }
        }
        return n;
    }

private:
    int32_t m_out = -1, m_outFlag = 0;
    std::vector<int32_t> m_slots = std::vector<int32_t>(6, -1);
};

class TestVerbraucher : public TestGlied<klasse::Verbraucher, -1> {
public:
    bool ConnectOUT(int32_t, int32_t) override { return false; }
    bool DisconnectOUT(int32_t) override { return false; }
    bool Get_Steckdose() const override { return steckdose; }
    bool steckdose = false;
};

// Puts a stand-in into the plan as the factory would (next free ID, Net, running number).
template <class T>
int32_t fuegeEin(clsNetz& netz, int32_t lngID)
{
    auto o = std::make_shared<T>();
    o->setID(lngID);
    o->setNet(&netz);
    o->setName(QStringLiteral(" "));
    return netz.InsertObject(NetzObjekt(o));
}

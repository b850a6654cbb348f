// A node's list of record indexes (its branches or its consumers). Most nodes have a few outlets: up to four
// indexes are kept in the list itself, so that building the records of a large plan costs no allocation per
// node and a node's list is read from the node's own record. Longer lists live on the heap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

class IndexListe {
public:
    using value_type = int32_t;
    using iterator = int32_t*;
    using const_iterator = const int32_t*;

    IndexListe() noexcept {}
    IndexListe(std::initializer_list<int32_t> werte)
    {
        reserve(werte.size());
        for (const int32_t w : werte)
            push_back(w);
    }
    IndexListe(const IndexListe& o) { kopieren(o); }
    IndexListe(IndexListe&& o) noexcept { uebernehmen(o); }
    IndexListe& operator=(const IndexListe& o)
    {
        if (this != &o)
            kopieren(o);
        return *this;
    }
    IndexListe& operator=(IndexListe&& o) noexcept
    {
        if (this != &o) {
            freigeben();
            uebernehmen(o);
        }
        return *this;
    }
    ~IndexListe() { freigeben(); }

    void push_back(int32_t w)
    {
        if (m_n == m_kap)
            reserve(static_cast<size_t>(m_kap) * 2);
        data()[m_n++] = w;
    }
    // Empties the list; a list on the heap keeps its capacity for the next build.
    void clear() noexcept { m_n = 0; }
    void reserve(size_t n)
    {
        if (n <= static_cast<size_t>(m_kap))
            return;
        int32_t* neu = new int32_t[n];
        std::copy(begin(), end(), neu);
        if (aussen())
            delete[] m_aussen;
        m_aussen = neu;
        m_kap = static_cast<int32_t>(n);
    }

    size_t size() const noexcept { return static_cast<size_t>(m_n); }
    bool empty() const noexcept { return m_n == 0; }
    int32_t* data() noexcept { return aussen() ? m_aussen : m_innen; }
    const int32_t* data() const noexcept { return aussen() ? m_aussen : m_innen; }
    int32_t& operator[](size_t i) noexcept { return data()[i]; }
    int32_t operator[](size_t i) const noexcept { return data()[i]; }
    iterator begin() noexcept { return data(); }
    iterator end() noexcept { return data() + m_n; }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + m_n; }

    friend bool operator==(const IndexListe& a, const IndexListe& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr int32_t nInnen = 4;

    bool aussen() const noexcept { return m_kap > nInnen; }
    void freigeben() noexcept
    {
        if (aussen())
            delete[] m_aussen;
        m_kap = nInnen;
        m_n = 0;
    }
    void kopieren(const IndexListe& o)
    {
        m_n = 0;
        reserve(o.size());
        std::copy(o.begin(), o.end(), data());
        m_n = o.m_n;
    }
    void uebernehmen(IndexListe& o) noexcept
    {
        m_n = o.m_n;
        m_kap = o.m_kap;
        if (o.aussen())
            m_aussen = o.m_aussen;
        else
            std::copy(o.m_innen, o.m_innen + o.m_n, m_innen);
        o.m_kap = nInnen;
        o.m_n = 0;
    }

    int32_t m_n = 0;
    int32_t m_kap = nInnen;
    union {
        int32_t m_innen[nInnen] = {};
        int32_t* m_aussen;
    };
};

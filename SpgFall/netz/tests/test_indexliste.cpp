// Tests of a node's index list: it must hold what a plain vector holds for any length, across the step
// from the indexes kept in place to the heap, through copies, moves and reuse after clearing.
#include "SpgFall/netz/IndexListe.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<int32_t> alsVektor(const IndexListe& l) { return {l.begin(), l.end()}; }

IndexListe gefuellt(int32_t n, int32_t erster)
{
    IndexListe l;
    for (int32_t i = 0; i < n; ++i)
        l.push_back(erster + i);
    return l;
}

std::vector<int32_t> erwartet(int32_t n, int32_t erster)
{
    std::vector<int32_t> v;
    for (int32_t i = 0; i < n; ++i)
        v.push_back(erster + i);
    return v;
}

} // namespace

TEST(IndexListe, HaeltJedeLaengeDurchKopieVerschiebungUndLeeren)
{
    // In place, just full, the first step to the heap, several growths.
    for (const int32_t n : {0, 1, 4, 5, 9, 40}) {
        SCOPED_TRACE(n);
        IndexListe l = gefuellt(n, 100);
        EXPECT_EQ(alsVektor(l), erwartet(n, 100));
        EXPECT_EQ(l.size(), static_cast<size_t>(n));

        IndexListe kopie(l);
        IndexListe zugewiesen = gefuellt(7, 1); // a list on the heap takes a copy of any length
        zugewiesen = l;
        kopie.push_back(-1); // the copy owns its indexes
        EXPECT_EQ(alsVektor(l), erwartet(n, 100));
        EXPECT_EQ(alsVektor(zugewiesen), erwartet(n, 100));

        IndexListe verschoben(std::move(l));
        EXPECT_EQ(alsVektor(verschoben), erwartet(n, 100));
        EXPECT_TRUE(l.empty());
        l.push_back(3); // a moved-from list is usable
        EXPECT_EQ(alsVektor(l), std::vector<int32_t>{3});

        IndexListe ziel = gefuellt(6, 0);
        ziel = std::move(verschoben);
        EXPECT_EQ(alsVektor(ziel), erwartet(n, 100));

        // Cleared and filled again, as the records of the next build are.
        ziel.clear();
        EXPECT_TRUE(ziel.empty());
        for (int32_t i = 0; i < n + 2; ++i)
            ziel.push_back(7 + i);
        EXPECT_EQ(alsVektor(ziel), erwartet(n + 2, 7));
    }
}

TEST(IndexListe, VergleichtNachInhalt)
{
    EXPECT_EQ(gefuellt(6, 2), (IndexListe{2, 3, 4, 5, 6, 7}));
    EXPECT_NE(gefuellt(2, 2), (IndexListe{2}));
    EXPECT_NE(gefuellt(5, 2), gefuellt(5, 3));
}
